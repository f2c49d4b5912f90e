/*
 * Joins three fixed digits and a typed one into a 4-digit account, checks it and inserts it in the
 * current quarter. Conta rebuilds the code from the fields at each call, and Gravar relies on
 * Verificar having passed.
 */
#include "periods/accounts/conta_balancete4.h"

#include "framework/data/kv_data.h"
#include "periods/quarterly/balancete_trimestral.h"

using namespace Qt::StringLiterals;
namespace R = ContaBalanceteRegras;

void TContaBalancete4Inclusao::Iniciar(const QString &contaSelecionada)
{
    const QString conta = contaSelecionada.trimmed();
    id_conta = conta.left(3);
    // Takes all that follows the third digit, so selecting 31112 leaves "12" here and Verificar
    // refuses the 5-digit result until it is shortened.
    digito_alteravel = conta.mid(3);
}

QString TContaBalancete4Inclusao::Conta() const
{
    return QString(id_conta).remove(u' ') + QString(digito_alteravel).remove(u' ');
}

TKVCurrency TContaBalancete4Inclusao::saldo_final() const
{
    return R::SaldoFinal(Conta(), saldo_anterior, debito, credito);
}

QString TContaBalancete4Inclusao::Verificar() const
{
    const QString conta = Conta();
    if (conta.isEmpty())
        return u"Não foi informada a conta."_s;
    if (conta.startsWith(u'1') || conta.startsWith(u'2'))
        return u"Não pode incluir contas nos grupos 1 e 2."_s;
    if (conta.size() != 4)
        return u"Somente contas de 4 digítos podem ser incluídas."_s;
    if (R::ExisteNoBalancete(conta))
        return R::MsgJaExiste(conta);
    // The exact code must be in the chart; no variant ending in 0 is accepted in its place.
    if (!R::ExisteNoPlano(conta))
        return u"A conta não existe no Plano de Contas Padrão da ANS"_s;
    if (QString(descricao).remove(u' ').isEmpty())
        return u"Não foi informada a descrição da conta."_s;
    return QString();
}

void TContaBalancete4Inclusao::Gravar() const
{
    TKVTransaction tx;
    R::Inserir(Conta(), descricao, {saldo_anterior, debito, credito, saldo_final()});
    // Runs after the insert and before the commit, so the row and the synthetic accounts are saved
    // together.
    BalanceteTrimestral::AtualizarContasSinteticas(Conta(), {}, {}, {}, {});
    tx.Commit();
}
