/*
 * Keeps the amounts of a monthly trial balance consistent while single accounts are changed or
 * deleted. The hierarchy lies in the codes themselves: the parents of an account are prefixes of
 * its code, and Superiores lists them. Gravar and Excluir follow the same path: read the old row,
 * store the new amounts, then let AtualizarSuperiores add the difference to the parents. That
 * order matters, because the difference is taken between the row as stored by then and the old
 * copy. PodeIncluir and PodeExcluir only answer whether an action is allowed and change nothing.
 */
#include "monthly/balance/balancete_mensal_edicao.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "monthly/period/competencia_mensal_dao.h"

using namespace Qt::StringLiterals;

// The first character of the code decides the sign. With opening 100.00, debit 30.00 and credit
// 50.00, account 211 closes at 100 - 30 + 50 = 120.00, while account 121 closes at 100 + 30 - 50 =
// 80.00.
TKVCurrency TBalanceteMensalEdicao::SaldoFinal(const QString &Conta,
                                               const TKVCurrency &SaldoInicial,
                                               const TKVCurrency &Debito,
                                               const TKVCurrency &Credito)
{
    const bool credora = Conta.startsWith(u'2') || Conta.startsWith(u'3');
    return (credora ? SaldoInicial - Debito + Credito : SaldoInicial + Debito - Credito).RoundTo(2);
}

// Both ends of the range are included and only the first character of the code is compared, so '1'
// to '3' brings the whole of groups 1, 2 and 3, parents and children alike.
QList<TBalanceteMensalLinha> TBalanceteMensalEdicao::Ler(QChar primeiro, QChar ultimo)
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT quantidade_digito, conta, descricao, saldo_inicial, debito, credito, saldo_final FROM balancete_mensal"
        " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND LEFT(conta, 1) BETWEEN :pprimeiro AND :pultimo"
        " ORDER BY conta"_s,
        m_id);
    q->SetParam(u"pprimeiro"_s, QString(primeiro));
    q->SetParam(u"pultimo"_s, QString(ultimo));
    q->Open(u"ler o balancete mensal"_s);
    QList<TBalanceteMensalLinha> out;
    for (; !q->Eof(); q->Next()) {
        TBalanceteMensalLinha l;
        l.Conta.Competencia_mensal_id = m_id;
        l.Conta.Conta = q->FieldByName(u"conta"_s).toString().trimmed();
        // The length of the code stands in when quantidade_digito is null. It is taken from the
        // code trimmed just above, so padding blanks are not counted as digits.
        l.Digitos = q->FieldByName(u"quantidade_digito"_s).isNull() ? static_cast<int>(l.Conta.Conta.size())
                                                                    : q->FieldByName(u"quantidade_digito"_s).toInt();
        l.Conta.Descricao = q->FieldByName(u"descricao"_s).toString();
        l.Conta.Saldo_Inicial = QuadroValor::FromField(q->FieldByName(u"saldo_inicial"_s));
        l.Conta.Debito = QuadroValor::FromField(q->FieldByName(u"debito"_s));
        l.Conta.Credito = QuadroValor::FromField(q->FieldByName(u"credito"_s));
        l.Conta.Saldo_Final = QuadroValor::FromField(q->FieldByName(u"saldo_final"_s));
        out.append(l);
    }
    return out;
}

// For 411111011 the result is 41111101, 4111110, 411111, 41111, 4111, 411, 41 and 4. For 191111011
// it stops at 19, so account 1 is left out. A code of one character has no parents and gives an
// empty list.
QStringList TBalanceteMensalEdicao::Superiores(const QString &Conta)
{
    QStringList out;
    for (int n = static_cast<int>(Conta.size()) - 1; n >= 1; --n) {
        // Length 12 is reached only from a code of 13 or more characters; for one of nine the loop
        // starts at 8 and this test plays no part.
        if (n == 12 && !Conta.startsWith(u"4615"_s))
            continue;
        const QString prefixo = Conta.left(n);
        out << prefixo;
        // The test comes after the prefix was added, so 19 or 29 itself still receives the change
        // and only the single-digit group above it does not.
        if (prefixo == u"19"_s || prefixo == u"29"_s)
            break;
    }
    return out;
}

// Call it after the account's new amounts are stored, with anterior holding the amounts from
// before: the current ones are read again from the table. An opening that went from 100.00 to
// 130.00 adds 30.00 to the opening of each parent.
QString TBalanceteMensalEdicao::AtualizarSuperiores(const QString &Conta, const TBalanceteMensalEntity &anterior)
{
    TBalanceteMensalEntity atual;
    if (!TBalanceteMensalDAO().Ler(m_id, Conta, atual))
        return u"Recálculo de Saldo. Houve uma falha interna no aplicativo. A conta "_s + Conta +
               u" não foi encontrada."_s;
    const QStringList superiores = Superiores(Conta);
    if (superiores.isEmpty())
        return {};
    // One numbered marker per parent, :pc0, :pc1 and so on, lets a single UPDATE reach them all
    // with bound values. The loop that binds them below must use the same numbering. Parents
    // without a row in the period are passed over.
    QStringList marcas;
    for (int i = 0; i < superiores.size(); ++i)
        marcas << u":pc%1"_s.arg(i);
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"UPDATE balancete_mensal SET saldo_inicial = saldo_inicial + :psi, debito = debito + :pdb,"
        " credito = credito + :pcr, saldo_final = saldo_final + :psf"
        " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND conta IN ("_s +
            marcas.join(u", "_s) + u")"_s,
        m_id);
    q->SetParam(u"psi"_s, (atual.Saldo_Inicial - anterior.Saldo_Inicial).ToDecimalText(2));
    q->SetParam(u"pdb"_s, (atual.Debito - anterior.Debito).ToDecimalText(2));
    q->SetParam(u"pcr"_s, (atual.Credito - anterior.Credito).ToDecimalText(2));
    // The parents' closing balance is moved by the difference and not calculated again. That
    // agrees with SaldoFinal because a parent shares the first character of the account, and so
    // the same sign rule.
    q->SetParam(u"psf"_s, (atual.Saldo_Final - anterior.Saldo_Final).ToDecimalText(2));
    for (int i = 0; i < superiores.size(); ++i)
        q->SetParam(u"pc%1"_s.arg(i), superiores[i]);
    q->ExecSQL(u"atualizar as contas superiores de %1"_s.arg(Conta));
    return {};
}

// Refuses before writing anything: the code must have nine characters and no 13-character accounts
// below it, since the amounts of such an account come from those below. Only then are the old row
// read, the new one stored and the parents adjusted.
QString TBalanceteMensalEdicao::Gravar(const QString &ContaDigitada,
                                       const TKVCurrency &SaldoInicial,
                                       const TKVCurrency &Debito,
                                       const TKVCurrency &Credito)
{
    const QString conta = ContaDigitada.trimmed();
    if (conta.size() != 9)
        return u"Esta conta não permite lançamento, somente as contas Analíticas de 9 dígitos"_s;
    TBalanceteMensalDAO dao;
    if (dao.TemSuperiorDe13(m_id, conta))
        return u"Não pode lançar nesta conta "_s + conta + u" pois ela possui conta de nível superior."_s;
    TBalanceteMensalEntity anterior;
    TKVTransaction tx;
    if (!dao.Ler(m_id, conta, anterior))
        return u"Recálculo de Saldo. Houve uma falha interna no aplicativo. A conta "_s + conta +
               u" não foi encontrada."_s;
    // Drops the sign before rounding, so a debit typed as -50.25 is stored as 50.25. The opening
    // balance does not go through here, because it may be negative.
    const auto positivo = [](const TKVCurrency &v) { return (v < TKVCurrency() ? -v : v).RoundTo(2); };
    // Starting from the old row keeps the period id and the account code, which Update uses to
    // find the row; anterior itself must stay unchanged for AtualizarSuperiores.
    TBalanceteMensalEntity novo = anterior;
    novo.Saldo_Inicial = SaldoInicial.RoundTo(2);
    novo.Debito = positivo(Debito);
    novo.Credito = positivo(Credito);
    // Uses the amounts already rounded and made positive, so the closing balance agrees with what
    // is stored beside it.
    novo.Saldo_Final = SaldoFinal(conta, novo.Saldo_Inicial, novo.Debito, novo.Credito);
    dao.Update(novo);
    const QString falha = AtualizarSuperiores(conta, anterior);
    tx.Commit();
    return falha;
}

// The checks on the code come first and the database is asked only when they pass. 31111101 gets
// as far as the cooperative check, 21111101 is refused for its group and 311111011 for its length.
QString TBalanceteMensalEdicao::PodeIncluir(const QString &ContaAtual)
{
    const QString conta = ContaAtual.trimmed();
    if (!conta.startsWith(u'3') && !conta.startsWith(u'4'))
        return u"O Grupo \""_s + conta.left(1) + u"\" não permite inclusão de contas, somente os grupos 3 e 4."_s;
    if (conta.size() != 8)
        return u"Posicione na conta de 8 dígitos a partir da qual irá incluir."_s;
    if (!TCompetenciaMensalDAO().ECooperativa(m_id))
        return u"Esta opção é utilizada somente por Cooperativas."_s;
    return {};
}

QString TBalanceteMensalEdicao::PodeExcluir(const QString &ContaAtual)
{
    const QString conta = ContaAtual.trimmed();
    if (conta.size() != 8 && conta.size() != 9)
        return u"Somente contas com 8 ou 9 digítos podem ser excluídas !"_s;
    // The sibling required shares the first six digits for an 8-digit account and the first eight
    // for a 9-digit one. Deleting 411111011 needs another 9-digit account under 41111101, such as
    // 411111012; deleting 41111101 needs another 8-digit one under 411111. The last account of its
    // level therefore stays.
    const int comum = conta.size() == 8 ? 6 : 8;
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT COUNT(conta) AS quantidade FROM balancete_mensal"
        " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND CHAR_LENGTH(conta) = :ptamanho"
        " AND conta STARTING WITH :pprefixo AND conta <> :pconta"_s,
        m_id);
    q->SetParam(u"ptamanho"_s, static_cast<int>(conta.size()));
    q->SetParam(u"pprefixo"_s, conta.left(comum));
    q->SetParam(u"pconta"_s, conta);
    q->Open(u"procurar as contas de mesmo nível"_s);
    if (q->FieldByName(u"quantidade"_s).toInt() == 0)
        return u"Você deverá cadastrar uma conta de nível idêntico para poder excluir esta Conta."_s;
    return {};
}

QString TBalanceteMensalEdicao::PerguntaExcluir(const QString &Conta, const QString &Descricao)
{
    return u"Deseja excluir a conta do Balancete ?"_s + u"\r\n\r\n"_s + u"Conta: "_s + Conta + u"\r\n"_s +
           u"Descrição: "_s + Descricao;
}

// Does not ask PodeExcluir itself; the caller does so first. An account without a row is passed
// over, and the transaction is still committed.
void TBalanceteMensalEdicao::Excluir(const QString &ContaAtual)
{
    const QString conta = ContaAtual.trimmed();
    TBalanceteMensalDAO dao;
    TKVTransaction tx;
    // The 9-digit accounts go without adjusting any parent, because their amounts were already
    // carried into the 8-digit account. Taking that account's amounts off its parents below covers
    // them once; doing it here too would subtract them twice.
    if (conta.size() == 8) {
        TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
            u"DELETE FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"
            " AND CHAR_LENGTH(conta) = 9 AND LEFT(conta, 8) = :pconta"_s,
            m_id);
        q->SetParam(u"pconta"_s, conta);
        q->ExecSQL(u"excluir as contas abaixo de %1"_s.arg(conta));
    }
    TBalanceteMensalEntity anterior;
    if (dao.Ler(m_id, conta, anterior)) {
        // The row is zeroed before it is deleted because AtualizarSuperiores reads it again and
        // needs it to exist. With a stored debit of 100.00 the difference is 0 - 100.00, so each
        // parent loses 100.00; the row itself is removed only after that.
        TBalanceteMensalEntity zerada = anterior;
        zerada.Saldo_Inicial = zerada.Debito = zerada.Credito = zerada.Saldo_Final = TKVCurrency();
        dao.Update(zerada);
        AtualizarSuperiores(conta, anterior);
        TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
            u"DELETE FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id AND conta = :pconta"_s,
            m_id);
        q->SetParam(u"pconta"_s, conta);
        q->ExecSQL(u"excluir a conta %1"_s.arg(conta));
    }
    tx.Commit();
}
