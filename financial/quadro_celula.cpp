/*
 * Builds and runs the update, count and delete statements for one operator's quarter in a table
 * named by the caller. Table and column names are joined into the SQL text because a parameter can
 * carry only a value; amounts and keys are bound. GravarExistente adds a row-count check on top of
 * Gravar. No function here opens a transaction, so a caller that combines several writes must hold
 * one itself.
 */
#include "financial/quadro_celula.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace QuadroCelula {

int Gravar(const TLinha &linha, const QString &coluna, const TKVCurrency &valor, const QString &purpose)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"update "_s + linha.tabela + u" set "_s + coluna + u" = :pvalor"_s
           << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and "_s + linha.colunaChave +
                  u" = :pchave"_s;
    q->SetParam(u"pvalor"_s, valor.ToDecimalText(2));
    TZQLib::AtribuiOperadoraTrimestre(*q, linha.operadora, linha.trimestre);
    q->SetParam(u"pchave"_s, linha.chave);
    q->ExecSQL(purpose);
    return q->RowsAffected();
}

void GravarExistente(const TLinha &linha,
                     const QString &coluna,
                     const TKVCurrency &valor,
                     const QString &purpose,
                     const QString &ausente)
{
    // The update has already run when the count is checked. With 0 rows nothing changed, but with
    // 2 both hold the amount, and only the caller's uncommitted transaction can undo that.
    if (Gravar(linha, coluna, valor, purpose) != 1)
        throw EKVError(ausente);
}

bool TemTrimestre(const QString &tabela, const QString &operadora, const QString &trimestre, const QString &purpose)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select count(*) as qtde from "_s + tabela +
                                        u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    q->Open(purpose);
    // A count without grouping returns one row even for an empty table, so no Eof test is needed.
    return q->FieldByName(u"qtde"_s).toInt() > 0;
}

void ExcluirTrimestre(const QString &tabela, const QString &operadora, const QString &trimestre, const QString &purpose)
{
    TKVQueryPtr q = KVData::CreateQuery(u"delete from "_s + tabela +
                                        u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    q->ExecSQL(purpose);
}

} // namespace QuadroCelula
