/*
 * Creates an 8-digit account under a chosen 7th digit, or changes that digit in an existing one,
 * together with the accounts below it. Acao, set by Iniciar, selects the checks in Verificar and
 * the branch in Gravar. Inclusion copies the chart's 9-digit accounts from the branch whose 7th
 * digit is 0; editing renames the quarter's rows and shifts their amounts between the two 7-digit
 * accounts. Verificar must pass before Gravar, which does not test the digits again.
 */
#include "periods/accounts/conta_balancete_rn322.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/accounts/conta_balancete_regras.h"
#include "periods/balance/balancete_entity.h"
#include "periods/quarterly/balancete_trimestral.h"

using namespace Qt::StringLiterals;
namespace R = ContaBalanceteRegras;

namespace {

// Adds the amounts to a row when sinal is 1 and takes them away when it is -1. The coalesce
// matters because null plus a number is null in SQL, which would lose the amount.
void somarNaContaRN322(const QString &conta, const TLinhaBalancete &valores, int sinal)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"update balancete set saldo_anterior = coalesce(saldo_anterior, 0) + :psa, debito = coalesce(debito, 0) + "
        u":pd, "
        u"credito = coalesce(credito, 0) + :pc, saldo_final = coalesce(saldo_final, 0) + :psf where id_operadora = "
        u":pid_operadora and id_trimestre = :pid_trimestre and id_conta = :pid_conta"_s,
        QuadroValor::OperadoraAtual(),
        QuadroValor::TrimestreAtual());
    q->SetParam(u"psa"_s, (valores.SaldoAnterior * sinal).ToDecimalText(2));
    q->SetParam(u"pd"_s, (valores.Debito * sinal).ToDecimalText(2));
    q->SetParam(u"pc"_s, (valores.Credito * sinal).ToDecimalText(2));
    q->SetParam(u"psf"_s, (valores.SaldoFinal * sinal).ToDecimalText(2));
    q->SetParam(u"pid_conta"_s, conta);
    q->ExecSQL(u"atualizar a conta sintética "_s + conta);
}

// An opening balance of 100 is added as -100 to de and as 100 to para, so the two together keep
// their total.
void moverValoresRN322(const QString &de, const QString &para, const TLinhaBalancete &valores)
{
    somarNaContaRN322(de, valores, -1);
    somarNaContaRN322(para, valores, 1);
}

} // namespace

void TContaBalanceteRN322::Iniciar(TAcao acao, const QString &contaSelecionada, const QString &descricaoAtual)
{
    Acao = acao;
    const QString conta = contaSelecionada.trimmed();
    id_conta = conta.left(6);
    // Index 7 is the 8th digit. The 7th, at index 6, is skipped here and filled below for editing;
    // on inclusion it stays empty until the user chooses it.
    digito8 = conta.mid(7, 1);
    id_conta_original = conta;
    descricao = descricaoAtual;
    digito7 = acao == TAcao::Editar ? conta.mid(6, 1) : QString();
}

QStringList TContaBalanceteRN322::ItensDigito7()
{
    QStringList itens;
    // Starts at 1 because 0 marks the chart's standard account, which ContaPadrao builds.
    for (int d = 1; d <= 9; ++d)
        itens << QString::number(d);
    return itens;
}

QStringList TContaBalanceteRN322::Atos()
{
    return {u"Ato Cooperativo Principal"_s, u"Ato Cooperativo Auxiliar"_s, u"Ato Não Cooperado"_s};
}

QString TContaBalanceteRN322::id_conta_completa() const { return QString(id_conta + digito7 + digito8).remove(u' '); }

QString TContaBalanceteRN322::ContaPadrao() const
{
    const QString conta = id_conta_completa();
    // 31112131 gives 31112101: only the 7th digit is replaced, and the 8th is kept.
    return conta.left(6) + u'0' + conta.mid(7, 1);
}

QString TContaBalanceteRN322::Verificar() const
{
    const bool incluir = Acao == TAcao::Incluir;
    // Tested before the code is used, because without this digit the 8th would slide into its
    // place.
    if (digito7.trimmed().isEmpty())
        return u"Informe o 7 dígito."_s;
    const QString conta = id_conta_completa();
    if (conta.isEmpty())
        return u"Não foi informada a conta."_s;
    if (incluir && ato.trimmed().isEmpty())
        return u"Não foi informada a descrição."_s;
    // Must precede the lookup in the quarter, where an unchanged code would find its own row and
    // be reported as a duplicate.
    if (!incluir && digito7 == DigitoOriginal())
        return u"Informe um valor diferente do atual para o 7o digito."_s;
    if (conta.size() != 8)
        return u"Somente contas de 8 digítos podem ser incluídas."_s;
    if (incluir && !R::EGrupoProduto(conta))
        return R::MsgGrupoSem13Digitos(conta);
    if (R::ExisteNoBalancete(conta))
        return R::MsgJaExiste(conta);
    // In groups 3 and 4 it is enough that the chart has the standard account, so 31112131 passes
    // when 31112101 exists.
    if (!R::ExisteNoPlano(conta) &&
        !((conta.startsWith(u'3') || conta.startsWith(u'4')) && R::ExisteNoPlano(ContaPadrao())))
        return u"A conta não existe no Plano de Contas Padrão da ANS ! "_s + ContaPadrao();
    return QString();
}

void TContaBalanceteRN322::Gravar() const
{
    const QString conta = id_conta_completa();
    TKVTransaction tx;
    if (Acao == TAcao::Incluir) {
        const QString sufixo = u" - "_s + ato;
        R::Inserir(conta, descricao + sufixo);
        QStringList contas, descricoes;
        R::ContasDoPlano(ContaPadrao(), 9, contas, descricoes);
        // Puts the chosen digit in place of the 0: with digito7 "3", chart account 311121011
        // becomes 311121311. Each row takes the chart's description followed by the act.
        for (int i = 0; i < contas.size(); ++i)
            R::Inserir(contas.at(i).left(6) + digito7 + contas.at(i).mid(7, 2), descricoes.at(i) + sufixo);
        BalanceteTrimestral::AtualizarContasSinteticas(conta, {}, {}, {}, {});
    } else {
        // The amounts leave the branch of the old 7th digit for that of the new one:
        // the old 7-digit account loses them and the new one takes them.
        TLinhaBalancete antes;
        // Read before the update, since afterwards no row has the original code and its amounts
        // could not be found by it.
        const bool lida = BalanceteTrimestral::Ler(id_conta_original, antes);
        // Matching on the first eight digits renames the account and those below it in one
        // statement. With new digit 2, 31112131 becomes 31112121 and 311121311 becomes 311121211.
        TKVQueryPtr upd = TBalanceteDAL::Consulta(
            u"update balancete set id_conta = left(id_conta, 6) || cast(:pdigito7 as varchar(1)) || "
            u"substring(id_conta from 8) where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
            u"and left(id_conta, 8) = :pid_conta_original"_s,
            QuadroValor::OperadoraAtual(),
            QuadroValor::TrimestreAtual());
        upd->SetParam(u"pdigito7"_s, digito7);
        upd->SetParam(u"pid_conta_original"_s, id_conta_original);
        upd->ExecSQL(u"alterar o 7º dígito da conta"_s);
        // Only the 7-digit level needs correcting: accounts of six digits or fewer are above both
        // branches, so their totals stay the same. When the original row was not found there are
        // no amounts to move.
        if (lida)
            moverValoresRN322(id_conta_original.left(7), conta.left(7), antes);
    }
    tx.Commit();
}
