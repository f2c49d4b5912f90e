/*
 * Splits an existing account into a fixed and a changeable part, checks the code they form and
 * renames the row. id_conta_anterior keeps the code as it was at Iniciar; it sets the allowed
 * length and is the key by which Gravar finds the row, so it must stay unchanged while the user
 * types.
 */
#include "periods/accounts/conta_balancete_edita.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/accounts/conta_balancete_regras.h"
#include "periods/balance/balancete_entity.h"

using namespace Qt::StringLiterals;
namespace R = ContaBalanceteRegras;

void TContaBalanceteEdicao::Iniciar(const QString &contaSelecionada, const QString &descricaoAtual)
{
    const QString conta = QString(contaSelecionada).remove(u' ');
    // 3111210111306 splits into 31112101113 and "06", and 311121011 into 31112101 and "1". Any
    // other length is wholly fixed, which leaves only the description to edit.
    const int fixo = conta.size() == 9 ? 8 : conta.size() == 13 ? 11 : int(conta.size());
    id_conta = conta.left(fixo);
    digito_alteravel = conta.mid(fixo);
    id_conta_anterior = conta;
    descricao = descricaoAtual;
}

int TContaBalanceteEdicao::DigitosAlteraveis() const
{
    // Counts from the earlier code, so the answer stays the same while digito_alteravel is being
    // typed.
    return id_conta_anterior.size() == 9 ? 1 : id_conta_anterior.size() == 13 ? 2 : 0;
}

QString TContaBalanceteEdicao::NovaConta() const { return QString(id_conta + digito_alteravel).remove(u' '); }

QString TContaBalanceteEdicao::Verificar() const
{
    const QString conta = NovaConta();
    // The length may not change, since it marks the account's level and decides which rows Gravar
    // moves.
    if (conta.size() != id_conta_anterior.size())
        return u"A conta deve ter 9 ou 13 digítos."_s;
    if (conta.size() > 9 && R::EGrupoProduto(conta)) {
        const QString erros = R::ErrosDigitosProduto(conta);
        if (!erros.isEmpty())
            return erros;
    }
    if (QString(descricao).remove(u' ').isEmpty())
        return u"Informe a descrição."_s;
    // An unchanged code is its own row in the quarter, so it is let through; otherwise a change of
    // description alone would be refused.
    if (conta != id_conta_anterior && R::ExisteNoBalancete(conta))
        return u"A conta "_s + conta + u" já existe no Balancete"_s;
    return QString();
}

void TContaBalanceteEdicao::Gravar() const
{
    const QString conta = NovaConta();
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
    TKVTransaction tx;
    TKVQueryPtr upd = TBalanceteDAL::Consulta(
        u"update balancete set id_conta = :pid_conta, descricao = :pdescricao where id_operadora = :pid_operadora "
        u"and id_trimestre = :pid_trimestre and id_conta = :pid_conta_anterior"_s,
        operadora,
        trimestre);
    upd->SetParam(u"pid_conta"_s, conta);
    upd->SetParam(u"pdescricao"_s, descricao);
    upd->SetParam(u"pid_conta_anterior"_s, id_conta_anterior);
    upd->ExecSQL(u"alterar a conta do balancete"_s);
    // Moving 311121011 to 311121012 turns 3111210111306 into 3111210121306: substring counts from
    // 1, so position 10 starts the kept "1306". Accounts of other lengths change their own row
    // only.
    if (conta.size() == 9 && conta != id_conta_anterior) {
        // The 10- to 13-digit accounts below take the new 9 digits.
        TKVQueryPtr filhas = TBalanceteDAL::Consulta(
            u"update balancete set id_conta = cast(:pnova as varchar(20)) || substring(id_conta from 10) where "
            u"id_operadora = :pid_operadora "
            u"and id_trimestre = :pid_trimestre and char_length(id_conta) > 9 and left(id_conta, 9) = :pantiga"_s,
            operadora,
            trimestre);
        filhas->SetParam(u"pnova"_s, conta);
        filhas->SetParam(u"pantiga"_s, id_conta_anterior);
        filhas->ExecSQL(u"mover as contas de produto da conta alterada"_s);
    }
    tx.Commit();
}
