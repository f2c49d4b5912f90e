/*
 * Turns the account selected in a dialog into editable pieces, joins them back into one code,
 * checks it and writes it to the current quarter. Iniciar fills the public fields, the dialog
 * changes them, and Compor drops choices that have lost the digit before them. The full code is
 * not stored: id_conta_completa rebuilds it at each call, so Verificar, saldo_final and Gravar
 * follow the fields as they stand. Gravar repeats none of the checks, so Verificar must have
 * returned an empty text first.
 */
#include "periods/accounts/conta_balancete.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/conta_produto_entity.h"
#include "periods/quarterly/balancete_trimestral.h"

using namespace Qt::StringLiterals;
namespace R = ContaBalanceteRegras;

namespace {

// Works on a copy because remove changes the string in place.
QString semBrancos(const QString &texto) { return QString(texto).remove(u' '); }

// The description of the quarter's account; empty when it has none.
QString descricaoNoBalancete(const QString &conta)
{
    TLinhaBalancete linha;
    return BalanceteTrimestral::Ler(conta, linha) ? linha.Descricao : QString();
}

const QStringList kSubcontasPredefinidas = {u"31192116"_s, u"31192216"_s, u"31196116"_s, u"31196216"_s};

} // namespace

void TContaBalanceteInclusao::Iniciar(const QString &contaSelecionada)
{
    const QString conta = contaSelecionada.trimmed();
    id_conta = conta.left(8);
    digito9 = conta.mid(8, 1);
    // Positions past the end give empty strings, so a 9-digit selection leaves these three empty
    // and no entry is chosen. From 3111210111306 they are "1", "3" and "06", after id_conta
    // 31112101 and digito9 "1".
    const QString d10 = conta.mid(9, 1), d11 = conta.mid(10, 1), d1213 = conta.mid(11, 2);
    const QStringList l10 = ItensDigito10(), l11 = ItensDigito11(QuadroValor::TrimestreAtual()),
                      l1213 = ItensDigito12e13();
    const int i10 = IndiceDoDigito(l10, d10), i11 = IndiceDoDigito(l11, d11), i1213 = IndiceDoDigito(l1213, d1213);
    item10 = i10 >= 0 ? l10.at(i10) : QString();
    item11 = i11 >= 0 ? l11.at(i11) : QString();
    item12e13 = i1213 >= 0 ? l1213.at(i1213) : QString();
    descricao9 = conta.size() >= 9 ? descricaoNoBalancete(conta.left(9)) : QString();
}

QStringList TContaBalanceteInclusao::ItensDigito9()
{
    QStringList itens;
    for (int d = 0; d <= 9; ++d)
        itens << QString::number(d);
    return itens;
}

QStringList TContaBalanceteInclusao::ItensDigito10()
{
    QStringList itens;
    TContaProduto::ObterDescricao10Digitos(itens);
    // The blank entry lets the user leave the digit out; digitoDe turns it into an empty string.
    itens.prepend(QString());
    return itens;
}

QStringList TContaBalanceteInclusao::ItensDigito11(const QString &trimestre)
{
    QStringList itens;
    TContaProduto::ObterDescricao11Digitos(trimestre, itens);
    return itens;
}

QStringList TContaBalanceteInclusao::ItensDigito12e13()
{
    QStringList itens;
    TContaProduto::ObterDescricao12e13Digitos(itens);
    itens.prepend(QString());
    return itens;
}

int TContaBalanceteInclusao::IndiceDoDigito(const QStringList &itens, const QString &digitos)
{
    // Every string starts with an empty one, so without this test a missing digit would select the
    // first entry.
    if (digitos.isEmpty())
        return -1;
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).startsWith(digitos))
            return i;
    return -1;
}

QString TContaBalanceteInclusao::digitoDe(const QString &item, int tamanho)
{
    // With tamanho 2, "06 - text" gives "06", while "6 - text" gives "6 " and then "6", which
    // makes the full code one digit short.
    return item.trimmed().isEmpty() ? QString() : semBrancos(item.left(tamanho));
}

QString TContaBalanceteInclusao::descricaoDe(const QString &item)
{
    // Cuts at the first hyphen, so later hyphens stay in the description: "1 - a-b" gives "a-b".
    // An entry without a hyphen has no description.
    const qsizetype traco = item.indexOf(u'-');
    return traco < 0 ? QString() : item.mid(traco + 1).trimmed().left(100);
}

void TContaBalanceteInclusao::Compor()
{
    if (digito10().isEmpty()) {
        item11.clear();
        item12e13.clear();
    }
    if (digito11().isEmpty())
        item12e13.clear();
}

QString TContaBalanceteInclusao::digito10() const { return digitoDe(item10, 1); }
QString TContaBalanceteInclusao::digito11() const { return digitoDe(item11, 1); }
QString TContaBalanceteInclusao::digito12e13() const { return digitoDe(item12e13, 2); }
QString TContaBalanceteInclusao::descricao10() const { return descricaoDe(item10); }
QString TContaBalanceteInclusao::descricao11() const { return descricaoDe(item11); }
QString TContaBalanceteInclusao::descricao12e13() const { return descricaoDe(item12e13); }

QString TContaBalanceteInclusao::id_conta_completa() const
{
    // A piece that is not chosen shortens the code instead of leaving a gap. The sizes 8+1 and
    // 8+1+1+1+2 give the 9 and 13 digits that Verificar accepts.
    return semBrancos(id_conta) + semBrancos(digito9) + digito10() + digito11() + digito12e13();
}

TKVCurrency TContaBalanceteInclusao::saldo_final() const
{
    return R::SaldoFinal(id_conta_completa(), saldo_anterior, debito, credito);
}

QString TContaBalanceteInclusao::Verificar() const
{
    const QString conta = id_conta_completa();
    if (conta.isEmpty())
        return u"Não foi informada a conta."_s;
    if (conta.startsWith(u'1') || conta.startsWith(u'2'))
        return u"Não pode incluir contas nos grupos 1 e 2."_s;
    // Must come before the tests below, which read conta.at(8) and need at least nine digits.
    if (conta.size() != 9 && conta.size() != 13)
        return u"Somente contas de 9 e 13 digítos podem ser incluídas."_s;
    if (QuadroValor::TrimestreAtual() >= u"200901"_s && kSubcontasPredefinidas.contains(conta.left(8)) &&
        conta.at(8) != u'1' && conta.at(8) != u'2')
        return u"As subcontas 31192116, 31192216, 31196116 e 31196216 devem adotar a\r\ncodificação predefinida pela "
               u"ANS, ou seja, não poderá alterar o 9 digito."_s;
    // The group settles the length: product groups take 13 digits here and the others take 9.
    const bool produto = R::EGrupoProduto(conta);
    if (conta.size() == 9 && produto)
        return u"Para o grupo \""_s + conta.left(3) + u"\" as contas Analíticas devem possuem 13 Digítos."_s;
    if (conta.size() == 13 && !produto)
        return R::MsgGrupoSem13Digitos(conta);
    if (R::ExisteNoBalancete(conta))
        return R::MsgJaExiste(conta);
    // In groups 3 and 4 the 9th digit may differ from the chart's, provided the chart has the same
    // eight digits followed by 0: 311121013 passes if 311121010 exists. A 13-digit code is not
    // looked up in the chart; its digits from the 10th are checked instead.
    if (conta.size() == 9 && !R::ExisteNoPlano(conta) &&
        !((conta.startsWith(u'3') || conta.startsWith(u'4')) && R::ExisteNoPlano(conta.left(8) + u'0')))
        return u"A conta não existe no Plano de Contas Padrão da ANS !"_s;
    if (conta.size() == 13) {
        const QString erros = R::ErrosDigitosProduto(conta);
        if (!erros.isEmpty())
            return erros;
    }
    // Required for 13 digits too, since Gravar uses it when it has to create the 9-digit parent.
    if (semBrancos(descricao9).isEmpty())
        return u"Não foi informada a descrição da conta."_s;
    return QString();
}

void TContaBalanceteInclusao::Gravar() const
{
    const QString conta = id_conta_completa();
    TKVTransaction tx;
    if (conta.size() == 13) {
        // For 3111210111306 the parents are 311121011, 3111210111 and 31112101113. They go in from
        // shortest to longest with default amounts, and those already in the quarter keep their
        // row and description.
        const std::pair<int, QString> pais[] = {{9, descricao9}, {10, descricao10()}, {11, descricao11()}};
        for (const auto &[tamanho, descricao] : pais)
            if (!R::ExisteNoBalancete(conta.left(tamanho)))
                R::Inserir(conta.left(tamanho), descricao);
    }
    // With 13 digits the text comes from the 12-13 entry, because descricao9 belongs to the
    // 9-digit parent.
    R::Inserir(
        conta, conta.size() == 13 ? descricao12e13() : descricao9, {saldo_anterior, debito, credito, saldo_final()});
    // Its synthetic accounts take its values in the same transaction.
    BalanceteTrimestral::AtualizarContasSinteticas(conta, {}, {}, {}, {});
    tx.Commit();
}
