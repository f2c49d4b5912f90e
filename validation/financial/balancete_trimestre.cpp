/*
 * Copies one operator's quarter from the database into a vector, with a hash from account code to
 * position beside it, and answers balance questions from memory. Carregar comes first: before it
 * every account counts as absent and every balance as zero.
 */
#include "validation/financial/balancete_trimestre.h"

#include "entities/quadros/quadro_valor.h"
#include "periods/balance/balancete_entity.h"

#include <QSet>

void TBalanceteTrimestre::Carregar(const QString &operadora, const QString &trimestre)
{
    m_contas.clear();
    m_indice.clear();
    // Reset before the query and set again only after the last row, so a read that throws leaves
    // Carregado() false.
    m_carregado = false;
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        QStringLiteral("select id_conta, descricao, saldo_anterior, debito, credito, saldo_final from balancete "
                       "where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by id_conta"),
        operadora,
        trimestre);
    q->Open(QStringLiteral("ler o balancete do trimestre"));
    for (; !q->Eof(); q->Next()) {
        TContaBalancete c;
        c.Conta = q->FieldValue(0).toString();
        c.Descricao = q->FieldValue(1).toString();
        c.SaldoAnterior = QuadroValor::FromField(q->FieldValue(2));
        c.Debito = QuadroValor::FromField(q->FieldValue(3));
        c.Credito = QuadroValor::FromField(q->FieldValue(4));
        c.SaldoFinal = QuadroValor::FromField(q->FieldValue(5));
        // The size before push_back is the position the row is about to take: the third row gets
        // 2.
        m_indice.insert(c.Conta, static_cast<int>(m_contas.size()));
        m_contas.push_back(std::move(c));
    }
    m_carregado = true;
}

// The pointer leads into the vector, so the next Carregar makes it invalid.
const TContaBalancete *TBalanceteTrimestre::Conta(const QString &conta) const
{
    const auto it = m_indice.constFind(conta);
    return it == m_indice.constEnd() ? nullptr : &m_contas[static_cast<size_t>(*it)];
}

TKVCurrency TBalanceteTrimestre::SaldoFinal(const QString &conta) const
{
    const TContaBalancete *c = Conta(conta);
    return c ? c->SaldoFinal : TKVCurrency();
}

TKVCurrency TBalanceteTrimestre::SaldoAnterior(const QString &conta) const
{
    const TContaBalancete *c = Conta(conta);
    return c ? c->SaldoAnterior : TKVCurrency();
}

// Absent codes add 0, so callers can list every possible variant of an account.
TKVCurrency TBalanceteTrimestre::SomaSaldoFinal(const QStringList &contas) const
{
    TKVCurrency total;
    QSet<QString> somadas;
    for (const QString &conta : contas)
        if (!somadas.contains(conta)) {
            somadas.insert(conta);
            total += SaldoFinal(conta);
        }
    return total;
}
