/*
 * Sets the money columns of one or both sides of a quarter to 0, with one update per side.
 * Computed totals are cleared like other cells, so no recalculation follows. Operator, quarter and
 * chosen sides live in the object, and the overload with arguments replaces the stored pair for
 * later calls too.
 */
#include "financial/ageing/zera_idade_saldo.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ageing/idade_saldo_tabelas.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace {

void limpar(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado, const QString &operadora, const QString &trimestre)
{
    QStringList atribuicoes;
    for (const QString &c : IdadeSaldoTabelas::ColunasValor(geracao, lado))
        atribuicoes << c + u" = 0"_s;
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"update "_s + IdadeSaldoTabelas::NomeTabela(geracao, lado) + u" set "_s + atribuicoes.join(u", "_s)
           << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    q->ExecSQL(u"zerar os valores da idade de saldos"_s);
}

} // namespace

TZeraIdadeSaldo::TZeraIdadeSaldo()
    : m_operadoraID(QuadroValor::OperadoraAtual()), m_trimestre(QuadroValor::TrimestreAtual())
{
}

bool TZeraIdadeSaldo::Zerar()
{
    TIdadeSaldoGeracao geracao;
    // A code of neither generation has no table to clear and still returns true, so the result
    // does not tell whether anything changed.
    if (!IdadeSaldoTabelas::GeracaoDoTrimestre(m_trimestre, geracao))
        return true;
    TKVTransaction transaction;
    // Each test only excludes the opposite single side, so tisTodos passes both.
    if (m_tipoIdadeSaldo != TTipoIdadeSaldo::tisReceber)
        limpar(geracao, TIdadeSaldoLado::Pagar, m_operadoraID, m_trimestre);
    if (m_tipoIdadeSaldo != TTipoIdadeSaldo::tisPagar)
        limpar(geracao, TIdadeSaldoLado::Receber, m_operadoraID, m_trimestre);
    transaction.Commit();
    return true;
}

bool TZeraIdadeSaldo::Zerar(const QString &OperadoraID, const QString &Trimestre)
{
    m_operadoraID = OperadoraID;
    m_trimestre = Trimestre;
    return Zerar();
}
