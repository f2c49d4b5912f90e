/*
 * Loads the rows that a monthly validation compares into memory, aligned with the period's trial
 * balance. Ler comes first: it fills the row list and an index from trimmed account to position,
 * and the later readings use that index to put each value in the slot of its account. Rows of
 * accounts outside the trial balance are dropped, except that the chart reading also keeps first
 * signs for a requested set. Amounts that are NULL travel as empty optionals, so they stay
 * distinct from zero.
 */
#include "monthly/validation/valida_mensal_leitura.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

namespace {

// NULL is tested before the conversion, so FromField only meets stored amounts and a missing one
// cannot turn into a number.
std::optional<TKVCurrency> valorLido(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return QuadroValor::FromField(v);
}

TKVQueryPtr leitura(const QString &sql)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    // Texts and decimals only: read from the engine's buffers.
    q->LeituraDireta = true;
    return q;
}

// Relies on the caller's SELECT giving the account in column 0 and the closing balance in column
// 1. If two rows trim to the same account, the later one overwrites the earlier.
TSaldosFinaisLidos saldosFinais(TKVQuery &q, const QString &finalidade, const TBalanceteMensalLido &balancete)
{
    q.Open(finalidade);
    // Each slot starts empty, so an account the other trial balance lacks ends up the same as one
    // whose balance is NULL.
    TSaldosFinaisLidos saldos(size_t(balancete.Contas().size()));
    for (; !q.Eof(); q.Next()) {
        const std::optional<TKVCurrency> valor = valorLido(q.FieldValue(1));
        if (const qsizetype i = balancete.Posicao(ValidaMensalLeitura::ChaveConta(q.FieldValue(0).toString())); i >= 0)
            saldos[size_t(i)] = valor;
    }
    return saldos;
}

} // namespace

namespace ValidaMensalLeitura {

QString ChaveConta(const QString &conta)
{
    // Only trailing spaces go: "1101  " shrinks from 6 characters to 4 and gives "1101". Leading
    // spaces and tabs stay, and a text of blanks becomes empty.
    qsizetype n = conta.size();
    while (n > 0 && conta.at(n - 1) == u' ')
        --n;
    return conta.left(n);
}

TSaldosFinaisLidos SaldosFinaisDoMes(const QString &CompetenciaMensalID, const TBalanceteMensalLido &balancete)
{
    TKVQueryPtr q = leitura(u"SELECT conta, saldo_final FROM balancete_mensal"
                            " WHERE competencia_mensal_id = :pcompetencia_mensal_id"_s);
    q->SetParam(u"pcompetencia_mensal_id"_s, CompetenciaMensalID);
    return saldosFinais(*q, u"ler os saldos finais do mês anterior"_s, balancete);
}

TSaldosFinaisLidos
SaldosFinaisDoTrimestre(const QString &id_operadora, const QString &id_trimestre, const TBalanceteMensalLido &balancete)
{
    TKVQueryPtr q = leitura(u"SELECT id_conta, saldo_final FROM balancete"
                            " WHERE id_operadora = :pid_operadora AND id_trimestre = :pid_trimestre"_s);
    q->SetParam(u"pid_operadora"_s, id_operadora);
    q->SetParam(u"pid_trimestre"_s, id_trimestre);
    return saldosFinais(*q, u"ler os saldos finais do balancete trimestral"_s, balancete);
}

TSinaisLidos
SinaisDoPlano(const QString &PlanoContaID, const TBalanceteMensalLido &balancete, const QSet<QString> &primeirosDe)
{
    TKVQueryPtr q = leitura(u"SELECT id_conta, sinal FROM PlanoContaEstrutura WHERE PlanoContaID = :pPlanoContaID"_s);
    q->SetParam(u"pPlanoContaID"_s, PlanoContaID);
    q->Open(u"ler os sinais do plano de contas"_s);
    TSinaisLidos sinais;
    sinais.DasContas.resize(size_t(balancete.Contas().size()));
    for (; !q->Eof(); q->Next()) {
        const QString conta = ChaveConta(q->FieldValue(0).toString());
        const qsizetype i = balancete.Posicao(conta);
        // True only until a sign is stored for the account. When a chart lists one account twice,
        // DasContas collects both signs while Primeiros keeps the one read first.
        const bool primeiro = primeirosDe.contains(conta) && !sinais.Primeiros.contains(conta);
        if (i < 0 && !primeiro)
            continue;
        const QString sinal = q->FieldValue(1).toString();
        if (i >= 0)
            sinais.DasContas[size_t(i)].append(sinal);
        if (primeiro)
            sinais.Primeiros.insert(conta, sinal);
    }
    return sinais;
}

} // namespace ValidaMensalLeitura

TBalanceteMensalLido TBalanceteMensalLido::Ler(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = leitura(u"SELECT conta, descricao, saldo_inicial, debito, credito, saldo_final"
                            " FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"
                            " ORDER BY conta"_s);
    q->SetParam(u"pcompetencia_mensal_id"_s, CompetenciaMensalID);
    q->Open(u"ler o balancete mensal"_s);
    TBalanceteMensalLido lido;
    for (; !q->Eof(); q->Next()) {
        // The column numbers follow the SELECT, and the values follow the field order of
        // TContaMensalLida; a change to one needs the same change in the others.
        lido.m_contas.append({q->FieldValue(0).toString(),
                              q->FieldValue(1).toString(),
                              valorLido(q->FieldValue(2)),
                              valorLido(q->FieldValue(3)),
                              valorLido(q->FieldValue(4)),
                              valorLido(q->FieldValue(5))});
        // Points at the row just appended. Should two rows share a trimmed account, both stay in
        // the list but the index finds the later one.
        lido.m_indice.insert(ValidaMensalLeitura::ChaveConta(lido.m_contas.back().Conta), lido.m_contas.size() - 1);
    }
    return lido;
}

// The pointer refers into m_contas, so it must not outlive this object.
const TContaMensalLida *TBalanceteMensalLido::Conta(const QString &conta) const
{
    const auto i = m_indice.constFind(ValidaMensalLeitura::ChaveConta(conta));
    return i == m_indice.cend() ? nullptr : &m_contas.at(*i);
}
