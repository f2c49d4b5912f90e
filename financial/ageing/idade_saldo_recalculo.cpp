/*
 * Rewrites the computed cells of one side of the ageing quadro in a single transaction, by one of
 * three routes picked from version and side. The oldest chart only sums a range of rows into the
 * balance row. Later receivables are zeroed, given their sign and totalled by row before the DAL
 * totals them, while later payables go straight to their DAL. Every route works on stored values,
 * so the edited cell has to be written before the recalculation runs.
 */
#include "financial/ageing/idade_saldo_recalculo.h"

#include "financial/ageing/idade_saldo_ativo_in24_entity.h"
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"
#include "financial/ageing/idade_saldo_soma.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace IdadeSaldoRecalculo {

namespace {

const QString &tabelaReceber()
{
    static const QString t = IdadeSaldoTabelas::NomeTabela(TIdadeSaldoGeracao::IN24, TIdadeSaldoLado::Receber);
    return t;
}

// One update of the receivables of the quarter, on the rows with dias from de to ate.
void atualizarFaixa(const QStringList &atribuicoes, const QString &operadora, const QString &trimestre, int de, int ate)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"update "_s + tabelaReceber() + u" set "_s + atribuicoes.join(u", "_s)
        << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and dias between :pdias_inicial and :pdias_final"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    q->SetParam(u"pdias_inicial"_s, de);
    q->SetParam(u"pdias_final"_s, ate);
    q->ExecSQL(u"recalcular a idade de saldos a receber"_s);
}

QStringList zerar(const QStringList &colunas)
{
    QStringList a;
    for (const QString &c : colunas)
        a << c + u" = 0"_s;
    return a;
}

// The order matters, because the row total adds the stored cells. In row 801, individual_pre 100
// and taxa_adm 20 first become -100 and -20, so the total is -120; summing before the sign step
// would leave 120. Cells zeroed here drop out of the total in the same way.
void recalcularReceber(TIdadeSaldoVersao versao, const QString &operadora, const QString &trimestre)
{
    // The deduction rows take no beneficiaries' participation nor credits; the
    // present-value adjustment takes none of the plan columns.
    atualizarFaixa(zerar({u"participacao_beneficiario"_s, u"credito_operadoras"_s, u"outros_creditos"_s}),
                   operadora,
                   trimestre,
                   801,
                   802);
    atualizarFaixa(zerar({u"individual_pre"_s,
                          u"individual_pos"_s,
                          u"coletivo_pre"_s,
                          u"coletivo_pos"_s,
                          u"convenio_receber"_s,
                          u"taxa_adm"_s}),
                   operadora,
                   trimestre,
                   815,
                   815);
    QStringList sinal;
    // Amounts already negative pass through unchanged, so repeating this after every saved cell is
    // harmless: 50 becomes -50 and stays -50. A null fails the comparison and is written back as
    // null.
    for (const QString &c : ColunasDeducao(versao))
        sinal << u"%1 = case when %1 > 0 then -%1 else %1 end"_s.arg(c);
    atualizarFaixa(sinal, operadora, trimestre, 801, IdadeSaldoTabelas::DiasUltimaDeducao);
    IdadeSaldoSoma::SomarNaLinha(tabelaReceber(), {{u"total"_s, ColunasTotalReceber(versao)}}, {operadora, trimestre});
    // Comes last so that it works on corrected signs and fresh row totals.
    TIdade_Saldo_Ativo_IN24DAL().Totalizar(operadora, trimestre);
}

} // namespace

QStringList ColunasTotalReceber(TIdadeSaldoVersao versao)
{
    QStringList c{u"individual_pre"_s,
                  u"individual_pos"_s,
                  u"coletivo_pre"_s,
                  u"coletivo_pos"_s,
                  u"convenio_receber"_s,
                  u"taxa_adm"_s,
                  u"participacao_beneficiario"_s,
                  u"credito_operadoras"_s,
                  u"outros_creditos"_s};
    if (versao == TIdadeSaldoVersao::RN290)
        c << u"credito_operadoras_pre"_s << u"credito_operadoras_pos"_s;
    return c;
}

QStringList ColunasDeducao(TIdadeSaldoVersao versao)
{
    // Starts from the total's own columns, so a column added there also gets the sign rule. The
    // column appended here takes the sign but stays out of the row total.
    QStringList c = ColunasTotalReceber(versao);
    c << u"outros_creditos_nao_planos"_s;
    return c;
}

void Recalcular(TIdadeSaldoVersao versao, TIdadeSaldoLado lado, const QString &operadora, const QString &trimestre)
{
    TKVTransaction transaction;
    // The target row 9999 lies outside the summed range 0 to 366, so a second run does not add the
    // old balance to itself.
    if (versao == TIdadeSaldoVersao::IN09) {
        IdadeSaldoSoma::SomarFaixa(IdadeSaldoTabelas::NomeTabela(TIdadeSaldoGeracao::IN09, lado),
                                   IdadeSaldoTabelas::ColunasValor(TIdadeSaldoGeracao::IN09, lado),
                                   {operadora, trimestre},
                                   IdadeSaldoTabelas::DiasInicial,
                                   IdadeSaldoTabelas::DiasUltimoVencimento,
                                   IdadeSaldoTabelas::DiasSaldo);
    } else if (lado == TIdadeSaldoLado::Receber) {
        recalcularReceber(versao, operadora, trimestre);
    } else {
        TIdade_Saldo_Passivo_IN24DAL().Totalizar(operadora, trimestre);
    }
    // An exception in any step above skips this commit.
    transaction.Commit();
}

} // namespace IdadeSaldoRecalculo
