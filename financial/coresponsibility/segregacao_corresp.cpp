/*
 * Keeps the SegregacaoCorresp lines of an operator and quarter: two lines with values and their
 * total. Carregar reads them and, when there are none, has CreateTemplate write them and reads
 * again, so loading can change the database. Gravar changes one column of an existing line and
 * recomputes that column's total in the same transaction. It does not create lines, so the quarter
 * must have been loaded or created first.
 */
#include "financial/coresponsibility/segregacao_corresp.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTabelaSegregacao = u"SegregacaoCorresp"_s;

// The left join keeps lines that have no description for the year; the year test stands in the
// join condition because in WHERE it would drop them. The line with code -1 takes its text from
// pTotal instead of the joined table.
TKVQueryPtr linhasSegregacao(const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select s.SegregacaoCorrespID, s.codigo, s.DespesaESAvisado, s.PEONA, "_s
        u"case when s.codigo = -1 then cast(:pTotal as varchar(255)) else m.Descricao end as descricao "_s
        u"from SegregacaoCorresp s left join MovimentacaoDIOPS m on s.codigo = m.codigo and m.ano = :pAno "_s
        u"where s.ID_operadora = :pID_Operadora and s.ID_Trimestre = :pID_Trimestre "_s
        u"order by s.SegregacaoCorrespID"_s);
    q->SetParam(u"pTotal"_s, TSegregacaoCorresp::DescricaoTotal());
    // The quarter begins with its year: 201802 gives 2018.
    q->SetParam(u"pAno"_s, trimestre.left(4));
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    q->Open(u"ler a segregação de corresponsabilidade"_s);
    return q;
}

} // namespace

QString TSegregacaoCorresp::DescricaoTotal() { return u"Total de Eventos Indenizáveis Líquidos/Sinistros retidos"_s; }

// Values already entered for the quarter are lost, since its lines are deleted and written again
// with zeros. Both steps share one transaction so that the quarter is not left with part of its
// lines.
void TSegregacaoCorresp::CreateTemplate(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVTransaction transaction;
    QuadroCelula::ExcluirTrimestre(u"SegregacaoCorresp"_s,
                                   ID_Operadora,
                                   ID_Trimestre,
                                   u"excluir a segregação de corresponsabilidade do trimestre"_s);

    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into SegregacaoCorresp (SegregacaoCorrespID, ID_Operadora, ID_Trimestre, codigo, DespesaESAvisado, PEONA) "_s
        u"values (:pID, :pID_Operadora, :pID_Trimestre, :pCodigo, 0, 0)"_s);
    // One starting number is fetched and counted on from there: 41 would give 41, 42 and 43.
    // linhasSegregacao sorts by this number, so the list in the loop also sets the order in which
    // the lines appear.
    qint64 id = KVData::GetNextId(kTabelaSegregacao, u"SegregacaoCorrespID"_s);
    for (const int codigo : {CodigoBeneficiarioOperadora, CodigoCorresponsabilidade, CodigoTotal}) {
        ins->SetParam(u"pID"_s, id++);
        TZQLib::AtribuiOperadoraTrimestre(*ins, ID_Operadora, ID_Trimestre);
        ins->SetParam(u"pCodigo"_s, codigo);
        ins->ExecSQL(u"incluir a linha %1 da segregação de corresponsabilidade"_s.arg(codigo));
    }
    transaction.Commit();
}

QList<TSegregacaoCorresp::TLinha> TSegregacaoCorresp::Carregar(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVQueryPtr q = linhasSegregacao(ID_Operadora, ID_Trimestre);
    if (q->Eof()) {
        q->Close();
        CreateTemplate(ID_Operadora, ID_Trimestre);
        // Read again because CreateTemplate returns nothing: the new identifiers and the joined
        // descriptions have to come from the database.
        q = linhasSegregacao(ID_Operadora, ID_Trimestre);
    }
    QList<TLinha> linhas;
    // The description is the fifth selected column but the third member, hence index 4 ahead of 2
    // and 3.
    for (; !q->Eof(); q->Next())
        linhas.append({q->FieldValue(0).toLongLong(),
                       q->FieldValue(1).toInt(),
                       q->FieldValue(4).toString(),
                       QuadroValor::FromField(q->FieldValue(2)),
                       QuadroValor::FromField(q->FieldValue(3))});
    return linhas;
}

void TSegregacaoCorresp::Gravar(const QString &ID_Operadora,
                                const QString &ID_Trimestre,
                                int Codigo,
                                const QString &Coluna,
                                const TKVCurrency &Valor)
{
    // The column name is joined into the text of the sum below, where a parameter cannot stand for
    // it, so it has to be one of these two.
    const QString coluna = QuadroValor::ColunaPermitida(Coluna, {u"DespesaESAvisado"_s, u"PEONA"_s}, kTabelaSegregacao);
    if (!Editavel(Codigo))
        throw EKVError(u"A linha %1 da segregação de corresponsabilidade não pode ser alterada."_s.arg(Codigo));
    TKVTransaction transaction;
    const QString finalidade = u"gravar a segregação de corresponsabilidade"_s;
    // A result of 0 means that the quarter has no line with this code; the exception then leaves
    // before the total is touched and before Commit.
    if (QuadroCelula::Gravar(
            {kTabelaSegregacao, ID_Operadora, ID_Trimestre, u"codigo"_s, Codigo}, coluna, Valor, finalidade) == 0)
        throw EKVError(u"A linha %1 da segregação de corresponsabilidade não existe no trimestre %2."_s.arg(
            QString::number(Codigo), ID_Trimestre));
    // The total line is left out of its own sum: with lines of 100 and 50 and an old total of 120,
    // including it would give 270 instead of 150. The -1 in the text must agree with CodigoTotal.
    TKVQueryPtr soma = KVData::CreateQuery(u"select sum("_s + coluna +
                                           u") from SegregacaoCorresp where ID_Operadora = :pID_Operadora"_s
                                           u" and ID_Trimestre = :pID_Trimestre and codigo <> -1"_s);
    TZQLib::AtribuiOperadoraTrimestre(*soma, ID_Operadora, ID_Trimestre);
    soma->Open(u"somar a segregação de corresponsabilidade"_s);
    const TKVCurrency total = QuadroValor::FromField(soma->FieldValue(0));
    soma->Close();
    // Just the total of the edited column is rewritten; the other column's lines did not change
    // here.
    QuadroCelula::Gravar({kTabelaSegregacao, ID_Operadora, ID_Trimestre, u"codigo"_s, CodigoTotal},
                         coluna,
                         total,
                         u"gravar o total da segregação de corresponsabilidade"_s);
    transaction.Commit();
}
