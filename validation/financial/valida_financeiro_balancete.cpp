// The checks of the trial balance on its own, against the chart of the period and
// against the previous quarter.
#include "validation/financial/valida_financeiro_balancete.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "periods/balance/balancete_entity.h"

#include <QHash>

namespace {

const QString kQuebraBalancete = QStringLiteral("\r\n");
const QString kBalancete = QStringLiteral("Balancete");
const QString kErroBalancete = QStringLiteral("Erro");
const QString kAvisoBalancete = QStringLiteral("Aviso");

QString entreAspas(const QString &texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

// What the sign check needs of a chart account. Sinal is compared with "+" and "-"; any other
// content leaves the account without a sign requirement.
struct TContaDoPlanoValidado {
    QString Sinal;
    QString Descricao;
};

// The accounts of the chart in force in the quarter, by code.
QHash<QString, TContaDoPlanoValidado> lerPlanoDoTrimestre(const QString &trimestre)
{
    // The quarter leads to a chart identifier and that to the accounts. They are read once into a
    // hash, so the three passes of ValidarSinaisPlanoContas look codes up in memory instead of
    // querying for each account.
    const QString planoID = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(trimestre);
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(
        "select id_conta, sinal, descricao from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID"));
    q->SetParam(QStringLiteral("pPlanoContaID"), planoID);
    q->Open(QStringLiteral("ler o plano de contas do trimestre"));
    QHash<QString, TContaDoPlanoValidado> plano;
    // Fields are taken by position, 0 code, 1 sign, 2 description, so the order of the select list
    // above must not change alone. The sign is trimmed because it is later compared exactly.
    // Should a code come twice, the last row read replaces the earlier one.
    for (; !q->Eof(); q->Next())
        plano.insert(q->FieldValue(0).toString(), {q->FieldValue(1).toString().trimmed(), q->FieldValue(2).toString()});
    return plano;
}

bool sinalDivergente(const QString &sinal, const TKVCurrency &valor)
{
    return (sinal == QLatin1String("+") && valor < TKVCurrency()) ||
           (sinal == QLatin1String("-") && valor > TKVCurrency());
}

const QString kObservacaoPatrimonio = QStringLiteral(
    "Observar se a empresa não encontra-se com Patrimônio Liquído negativo ou Prejuízos Acumulados");

} // namespace

// Looks for the exact codes "1" to "4", so detail accounts such as 11 do not make up for a missing
// group. The result is true even when groups are missing; the outcome is in the findings, not in
// the return value.
bool TValidaBalancete::ValidarGruposBalancete()
{
    static const char *const grupos[][2] = {{"1", "Ativo"}, {"2", "Passivo"}, {"3", "Receitas"}, {"4", "Despesas"}};
    for (const auto &grupo : grupos)
        if (!m_contexto.Balancete.Conta(QString::fromLatin1(grupo[0])))
            AdicionarErro(kErroBalancete,
                          kBalancete,
                          QStringLiteral("A conta \"%1\" %2, não foi encontrada.")
                              .arg(QString::fromLatin1(grupo[0]), QString::fromLatin1(grupo[1])));
    return true;
}

// Requires all four amounts to be zero. An account that opens and closes at zero but had 50.00 of
// debit and 50.00 of credit did move, and is not reported.
void TValidaBalancete::ValidarContasSemMovimento()
{
    for (const TContaBalancete &c : m_contexto.Balancete.Contas())
        if (c.SaldoAnterior.IsZero() && c.Debito.IsZero() && c.Credito.IsZero() && c.SaldoFinal.IsZero())
            AdicionarErro(kAvisoBalancete,
                          kBalancete,
                          QStringLiteral("A conta está com Saldo 0, verifique se o Saldo está correto.") +
                              kQuebraBalancete + QStringLiteral("Conta: ") + c.Conta + QStringLiteral("  ") +
                              c.Descricao,
                          c.Conta);
}

// Takes the closing balances of the previous quarter, translates each old account code through the
// correspondence table and compares the amount with the opening balance of the new account. It
// walks the old accounts, so a new account to which no old one leads is not looked at here.
void TValidaBalancete::ValidarIN09xIN24()
{
    // Repeats the condition of step 31, since the messages below name the two quarters outright
    // and would be false for any other.
    if (m_contexto.IdTrimestre != QLatin1String("200901"))
        return;
    const QString quadro = QStringLiteral("IN-09 x IN-24");
    // Built on first need and kept in the shared context. A table given through
    // SetCorrespondenciaIN09xIN24 is already there and is left in place.
    if (!m_contexto.Correspondencia)
        m_contexto.Correspondencia = std::make_unique<TTBIN09xIN24>();
    TBalanceteTrimestre anterior;
    anterior.Carregar(m_contexto.IdOperadora, TCompetenciaTrimestral::GetAnterior(m_contexto.IdTrimestre));
    bool avisouIndisponivel = false;
    for (const TContaBalancete &antiga : anterior.Contas()) {
        // Restricts the comparison to the asset and liability groups. The result groups open the
        // first quarter at zero, as ValidarTrimestreAnterior requires, so their old closing
        // balances have no counterpart.
        if (!antiga.Conta.startsWith(QLatin1Char('1')) && !antiga.Conta.startsWith(QLatin1Char('2')))
            continue;
        // Tested inside the loop, so the warning appears when the previous quarter has at least
        // one account to compare; with none, nothing was missed. The flag holds it to a single
        // finding, and the remaining accounts are passed over.
        if (!m_contexto.Correspondencia->Disponivel()) {
            // Without the correspondence every account would read as missing.
            if (!avisouIndisponivel)
                AdicionarErro(
                    kAvisoBalancete,
                    quadro,
                    QStringLiteral(
                        "A tabela De-Para IN-09 x IN-24 não está disponível nesta instalação: "
                        "os saldos finais de 2008/04 não foram comparados com os saldos iniciais de 2009/01.") +
                        kQuebraBalancete +
                        QStringLiteral(
                            "O arquivo XML poderá ser gerado e enviado, porém a ANS pode entender como erro."));
            avisouIndisponivel = true;
            continue;
        }
        QString contaIN24;
        // Localizar reports through its result whether the code has a match and puts the new code
        // in contaIN24, which is meaningful just when it succeeds. An account without a match is
        // reported and gets no comparison of amounts.
        if (!m_contexto.Correspondencia->Localizar(antiga.Conta, contaIN24)) {
            AdicionarErro(
                kAvisoBalancete,
                quadro,
                QStringLiteral("A Conta ") + entreAspas(antiga.Conta) +
                    QStringLiteral(" da IN-09 não possui uma correlação na tabela De-Para IN-24.") + kQuebraBalancete +
                    QStringLiteral("O arquivo XML poderá ser gerado e enviado, porém a ANS pode entender como erro.") +
                    kQuebraBalancete + QStringLiteral("Estamos aguardando uma definição por parte da ANS."));
            continue;
        }
        // A new account absent from the trial balance counts as an opening balance of zero. An old
        // balance of 0.00 then agrees, while 200.00 is reported with the new account code left
        // blank; nova has to be tested again there, since it is null.
        const TContaBalancete *nova = m_contexto.Balancete.Conta(contaIN24);
        const TKVCurrency inicial = nova ? nova->SaldoAnterior : TKVCurrency();
        if (ValoresIguais(antiga.SaldoFinal, inicial))
            continue;
        AdicionarErro(
            kAvisoBalancete,
            quadro,
            QStringLiteral("O Saldo Inicial da Conta na IN-24 não confere com o Saldo Final da Conta na IN-09.") +
                kQuebraBalancete + kQuebraBalancete + QStringLiteral("IN-09 2008/04. Conta: ") + antiga.Conta +
                QStringLiteral("   ") + QStringLiteral("               Saldo: ") + FormatarValor(antiga.SaldoFinal) +
                kQuebraBalancete + QStringLiteral("IN-24 2009/01. Conta: ") + (nova ? nova->Conta : QString()) +
                QStringLiteral("   ") + QStringLiteral("               Saldo: ") + FormatarValor(inicial));
    }
}

// Compares balances with the sign the chart expects, in three passes over the accounts: opening
// balances, which give warnings; closing balances, which give errors; and closing balances of
// detailed result accounts, judged by the sign of their standard account. Separate passes keep the
// findings grouped by kind instead of by account.
void TValidaBalancete::ValidarSinaisPlanoContas()
{
    // Without the chart's accounts no sign can be checked: one warning says so.
    const QString semPlano = TPlanoContaEstruturaDAL().InstalarSeVazio(
        TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(m_contexto.IdTrimestre));
    // The returned text is the reason the chart is unavailable, and an empty one means it can be
    // used. The reason is appended to the warning, and returning here avoids passes that would
    // find no account in the chart and so report nothing.
    if (!semPlano.isEmpty()) {
        AdicionarErro(kAvisoBalancete,
                      kBalancete,
                      QStringLiteral("Os sinais das contas não puderam ser conferidos com o Plano de Contas Padrão da "
                                     "ANS. ") +
                          semPlano);
        return;
    }
    // Read after InstalarSeVazio has answered with no message, so the accounts are in place when
    // the hash is filled.
    const QHash<QString, TContaDoPlanoValidado> plano = lerPlanoDoTrimestre(m_contexto.IdTrimestre);
    // Adds the note on negative net worth or accumulated losses to accounts starting with 25,
    // where an unexpected sign can have that explanation; other accounts get an empty text.
    const auto observacao = [](const QString &conta) {
        return conta.startsWith(QLatin1String("25")) ? kQuebraBalancete + kObservacaoPatrimonio : QString();
    };
    for (const TContaBalancete &c : m_contexto.Balancete.Contas()) {
        const auto it = plano.constFind(c.Conta);
        // An account the chart does not list has no expected sign and is passed over without a
        // finding. The order of the two conditions matters, because the iterator may not be read
        // at the end.
        if (it == plano.constEnd() || !sinalDivergente(it->Sinal, c.SaldoAnterior))
            continue;
        AdicionarErro(
            kAvisoBalancete,
            kBalancete,
            QStringLiteral("O Saldo Inicial da Conta ") + c.Conta + QStringLiteral(" (") + c.Descricao +
                QStringLiteral(") ") + kQuebraBalancete + QStringLiteral("deveria ser ") + entreAspas(it->Sinal) +
                QStringLiteral(",  está divergente. A ANS poderá validar isto futuramente.") + observacao(c.Conta) +
                kQuebraBalancete + QStringLiteral("Valor Balancete = ") + FormatarValor(c.SaldoAnterior),
            c.Conta);
    }
    // The same comparison on the closing balance, now an error rather than a warning.
    for (const TContaBalancete &c : m_contexto.Balancete.Contas()) {
        const auto it = plano.constFind(c.Conta);
        if (it == plano.constEnd() || !sinalDivergente(it->Sinal, c.SaldoFinal))
            continue;
        AdicionarErro(kErroBalancete,
                      kBalancete,
                      QStringLiteral("O Saldo Final da Conta ") + c.Conta + QStringLiteral(" (") + c.Descricao +
                          QStringLiteral(") ") + kQuebraBalancete +
                          QStringLiteral("que deveria ser obrigatoriamente ") + entreAspas(it->Sinal) +
                          QStringLiteral(",  está divergente.") + observacao(c.Conta) + kQuebraBalancete +
                          QStringLiteral("Valor Balancete = ") + FormatarValor(c.SaldoFinal),
                      c.Conta);
    }
    // Handles accounts of groups 3 and 4 with nine characters or more, whose own code may not be
    // in the chart. Their sign is borrowed from the standard account: the first eight digits
    // followed by 0. For 311111012 and for 31111101234 that is 311111010.
    for (const TContaBalancete &c : m_contexto.Balancete.Contas()) {
        // A zero balance cannot diverge, so such accounts are dropped before any text work.
        if (c.SaldoFinal.IsZero() || c.Conta.size() < 9 ||
            !(c.Conta.startsWith(QLatin1Char('3')) || c.Conta.startsWith(QLatin1Char('4'))))
            continue;
        const QString conta = c.Conta.trimmed();
        // Nine digits ending in 0 is already the standard account, which the pass above checked;
        // going on would report it twice. A longer code continues even if its ninth digit is 0.
        if (conta.size() == 9 && conta.at(8) == QLatin1Char('0'))
            continue;
        // From 200901 on, accounts under 4615 are exempt from the borrowed sign. The two earlier
        // passes still apply to those the chart lists itself.
        if (m_contexto.IdTrimestre >= QLatin1String("200901") && conta.startsWith(QLatin1String("4615")))
            continue;
        const auto it = plano.constFind(conta.left(8) + QLatin1Char('0'));
        if (it == plano.constEnd() || !sinalDivergente(it->Sinal, c.SaldoFinal))
            continue;
        // The message gives the code from the trial balance but the description and sign of the
        // standard account, because that is where the requirement comes from.
        AdicionarErro(kErroBalancete,
                      kBalancete,
                      QStringLiteral("O Saldo Final da Conta ") + conta + QStringLiteral(" (") + it->Descricao +
                          QStringLiteral(") ") + kQuebraBalancete +
                          QStringLiteral("que deveria ser obrigatoriamente ") + entreAspas(it->Sinal) +
                          QStringLiteral(",  está divergente.") + kQuebraBalancete +
                          QStringLiteral("Valor Balancete = ") + FormatarValor(c.SaldoFinal),
                      conta);
    }
}

// Announces what ValidarTrimestreAnterior does in these quarters, which is to compare just
// accounts 1 and 2. A quarter matches at most one row, so there is one warning at most. A row
// added here also needs its quarter in trimestreDeMudancaDePlano, or step 23 will not run for it.
void TValidaBalancete::AvisarMudancaPlano()
{
    static const char *const mudancas[][2] = {{"200901", "IN 09/24"},
                                              {"201001", "IN 24/36"},
                                              {"201101", "IN 36/46"},
                                              {"201201", "RN-290"},
                                              {"201301", "RN-322"}};
    for (const auto &m : mudancas)
        if (m_contexto.IdTrimestre == QLatin1String(m[0]))
            AdicionarErro(kAvisoBalancete,
                          kBalancete,
                          QStringLiteral("O Saldo Anterior não será comparado automaticamente devido as mudanças da ") +
                              QString::fromLatin1(m[1]) + QStringLiteral(". Somente totais do Grupo 1 e 2."));
}

// Checks that opening balances continue the closing balances of the previous quarter. Each account
// passes a series of filters in which the first match decides: quarters compared by group, result
// groups in a first quarter, then the account itself if it existed before, and last the case of an
// account that did not.
void TValidaBalancete::ValidarTrimestreAnterior()
{
    TBalanceteTrimestre anterior;
    anterior.Carregar(m_contexto.IdOperadora, TCompetenciaTrimestral::GetAnterior(m_contexto.IdTrimestre));
    // The method goes on without a previous quarter, because the rules for the first quarter and
    // for group 7 need none. The comparison finds no account to match, and the test for missing
    // accounts further down is switched off by the same condition.
    if (anterior.Vazio())
        AdicionarErro(
            kAvisoBalancete,
            kBalancete,
            QStringLiteral(
                "Não foi possível comparar Saldo Anterior, pois não existe Balancete do Trimestre Anterior."));
    const bool soGrupos = m_contexto.IdTrimestre == QLatin1String("200901") ||
                          m_contexto.IdTrimestre == QLatin1String("201001") ||
                          m_contexto.IdTrimestre == QLatin1String("201101") ||
                          m_contexto.IdTrimestre == QLatin1String("201201") ||
                          m_contexto.IdTrimestre == QLatin1String("201301");
    // The characters from position 4 are the quarter number: "201901" gives "01".
    const bool primeiroTrimestre = m_contexto.IdTrimestre.mid(4, 2) == QLatin1String("01");
    for (const TContaBalancete &c : m_contexto.Balancete.Contas()) {
        if (soGrupos && c.Conta != QLatin1String("1") && c.Conta != QLatin1String("2"))
            continue;
        // An empty code gives a null character that matches no group, which avoids reading the
        // first character of an empty string.
        const QChar grupo = c.Conta.isEmpty() ? QChar() : c.Conta.at(0);
        // These groups start the year at zero, so in a first quarter the rule is about the opening
        // balance itself and not about the previous closing one. The continue applies with or
        // without a finding: comparing with a fourth-quarter closing balance would report accounts
        // that correctly restarted.
        if (primeiroTrimestre && (grupo == QLatin1Char('3') || grupo == QLatin1Char('4') || grupo == QLatin1Char('6') ||
                                  grupo == QLatin1Char('7'))) {
            if (c.SaldoAnterior > TKVCurrency())
                AdicionarErro(kErroBalancete,
                              kBalancete,
                              QStringLiteral("O saldo Inicial da conta ") + entreAspas(c.Conta) +
                                  QStringLiteral(" é maior que 0.") + kQuebraBalancete +
                                  QStringLiteral("Para o 1o Trimestre, as contas do grupo 3, 4, 6 e 7 devem ser 0.") +
                                  kQuebraBalancete + QStringLiteral("Saldo Inicial = ") +
                                  FormatarValor(c.SaldoAnterior),
                              c.Conta);
            continue;
        }
        // Concerns the total account "7" and not its subaccounts. It is not reached in a first
        // quarter, where the block above has already dealt with the group. The account then still
        // goes through the comparison below.
        if (c.Conta == QLatin1String("7") && (!c.SaldoAnterior.IsZero() || !c.SaldoFinal.IsZero()))
            AdicionarErro(kErroBalancete,
                          kBalancete,
                          QStringLiteral("Os saldos Anterior e Final do Grupo 7 devem ser sempre 0.") +
                              kQuebraBalancete + QStringLiteral("Anterior = ") + FormatarValor(c.SaldoAnterior) +
                              kQuebraBalancete + QStringLiteral("Final = ") + FormatarValor(c.SaldoFinal),
                          c.Conta);
        // In 201901 just codes of up to three characters are compared: 131 is, 1311 is not. The
        // filter stands after the first-quarter block, so longer accounts of groups 3, 4, 6 and 7
        // have still had their zero opening checked.
        if (m_contexto.IdTrimestre == QLatin1String("201901") && c.Conta.size() > 3)
            continue;
        if (const TContaBalancete *p = anterior.Conta(c.Conta)) {
            // The link between the quarters: what an account closed with must be what it opens
            // with. An account that closed at 800.00 and opens at 750.00 is reported with both
            // amounts.
            if (!ValoresIguais(c.SaldoAnterior, p->SaldoFinal))
                AdicionarErro(kErroBalancete,
                              kBalancete,
                              QStringLiteral("O saldo Inicial da conta ") + entreAspas(c.Conta) +
                                  QStringLiteral(" diverge do Saldo Anterior") + kQuebraBalancete +
                                  QStringLiteral("Inicial = ") + FormatarValor(c.SaldoAnterior) + kQuebraBalancete +
                                  QStringLiteral("Anterior  = ") + FormatarValor(p->SaldoFinal),
                              c.Conta);
            continue;
        }
        // Reached when the account is not in the previous quarter. In 200903, codes under 4615
        // with more than nine characters may be new and still have an opening balance, so they are
        // not reported as missing.
        if (m_contexto.IdTrimestre == QLatin1String("200903") && c.Conta.startsWith(QLatin1String("4615")) &&
            c.Conta.size() > 9)
            continue;
        // Without a previous quarter every account would look new, and the single warning at the
        // top already covers that. A new account opening at zero is normal and passes.
        if (!anterior.Vazio() && c.SaldoAnterior > TKVCurrency())
            AdicionarErro(kErroBalancete,
                          kBalancete,
                          QStringLiteral("Conta com Saldo Inicial ") + entreAspas(FormatarValor(c.SaldoAnterior)) +
                              QStringLiteral(" porém não existe no Trimestre Anterior.") + kQuebraBalancete +
                              QStringLiteral("Conta = ") + c.Conta + kQuebraBalancete + QStringLiteral("Descrição = ") +
                              c.Descricao,
                          c.Conta);
    }
}

// Accepts plain equality of assets and liabilities in any quarter. Otherwise the fourth quarter
// fails at once, while the other three get a second chance with the result of the period still in
// groups 3, 4 and 61.
void TValidaBalancete::ValidarEquacaoBalancete()
{
    const TKVCurrency ativo = m_contexto.Balancete.SaldoFinal(QStringLiteral("1"));
    const TKVCurrency passivo = m_contexto.Balancete.SaldoFinal(QStringLiteral("2"));
    if (ValoresIguais(ativo, passivo))
        return;
    // Returning here keeps the wider formula from being tried in the fourth quarter, where just
    // the plain equality counts.
    if (m_contexto.IdTrimestre.mid(4, 2) == QLatin1String("04")) {
        AdicionarErro(kErroBalancete,
                      kBalancete,
                      QStringLiteral("O saldo Final do Ativo deve ser igual ao Saldo Final do Passivo no 4T.") +
                          kQuebraBalancete + QStringLiteral("Saldo Final Ativo : ") + FormatarValor(ativo) +
                          kQuebraBalancete + QStringLiteral("Saldo Final Passivo:") + FormatarValor(passivo));
        return;
    }
    // Names the absent account next to the difference in amounts, which by itself would not show
    // the cause. The check goes on, so both findings may appear.
    if (!m_contexto.Balancete.Conta(QStringLiteral("1")))
        AdicionarErro(kErroBalancete, kBalancete, QStringLiteral("A conta \"1\" Ativo, não foi encontrada."));
    // Adds the result not yet carried to the liabilities. With 2 at 900.00, 3 at 500.00, 4 at
    // 380.00 and 61 at 20.00, the expected assets are 900 + 500 - 380 - 20 = 1,000.00.
    const TKVCurrency esperado = passivo + m_contexto.Balancete.SaldoFinal(QStringLiteral("3")) -
                                 m_contexto.Balancete.SaldoFinal(QStringLiteral("4")) -
                                 m_contexto.Balancete.SaldoFinal(QStringLiteral("61"));
    if (!ValoresIguais(ativo, esperado))
        AdicionarErro(kErroBalancete,
                      kBalancete,
                      QStringLiteral("A validação do Balancete não está correta (1 = 2 + 3 - 4 - 61).") +
                          kQuebraBalancete + QStringLiteral("Total Ativo : ") + FormatarValor(ativo) +
                          kQuebraBalancete + QStringLiteral("Passivo + Receita - Despesa - Resultado: ") +
                          FormatarValor(esperado));
}

// Looks at the group totals "3" and "4", not at their subaccounts, and zero fails as well as a
// negative amount. A group that is missing altogether gives nothing here; ValidarGruposBalancete
// reports that.
void TValidaBalancete::ValidarGrupos3e4Positivos()
{
    for (const TContaBalancete &c : m_contexto.Balancete.Contas())
        if ((c.Conta == QLatin1String("3") || c.Conta == QLatin1String("4")) && c.SaldoFinal <= TKVCurrency())
            AdicionarErro(kErroBalancete,
                          kBalancete,
                          QStringLiteral("As contas 3,4 devem ter Saldo Final maior que 0") + kQuebraBalancete +
                              QStringLiteral("Conta: ") + c.Conta,
                          c.Conta);
}

// Requires under each nine-digit account of 311, 411, 412 and 413 a chain of accounts with 10, 11
// and 13 digits. For 311111011 a complete chain would be 3111110111, 31111101111 and
// 3111110111101, each code beginning with the one before it.
void TValidaBalancete::ValidarSubniveisResultado()
{
    // Runs parallel to niveis: entry n is the text for a chain that breaks at length niveis[n].
    // The first names all three lengths, because nothing below a missing level is looked for.
    static const char *const faltas[] = {
        "nível superior de 10, 11 e 13", "nível superior de 11 e 13", "Analítica de 13"};
    static const int niveis[] = {10, 11, 13};
    for (const TContaBalancete &c : m_contexto.Balancete.Contas()) {
        if (c.Conta.size() != 9 ||
            !(c.Conta.startsWith(QLatin1String("311")) || c.Conta.startsWith(QLatin1String("411")) ||
              c.Conta.startsWith(QLatin1String("412")) || c.Conta.startsWith(QLatin1String("413"))))
            continue;
        // The prefix the next level must begin with. It starts as the nine-digit account and grows
        // with each level found.
        QString k = c.Conta;
        for (int n = 0; n < 3; ++n) {
            const TContaBalancete *achada = nullptr;
            // Takes the first account, in the order of Contas(), with the prefix and the wanted
            // length. The search then follows that branch alone, so the order of the accounts
            // decides which branch is examined.
            for (const TContaBalancete &s : m_contexto.Balancete.Contas())
                if (s.Conta.startsWith(k) && s.Conta.trimmed().size() == niveis[n]) {
                    achada = &s;
                    break;
                }
            if (!achada) {
                AdicionarErro(kErroBalancete,
                              kBalancete,
                              QStringLiteral("A Conta não possui ") + QString::fromUtf8(faltas[n]) +
                                  QStringLiteral(" digítos") + kQuebraBalancete + QStringLiteral("Conta: ") + c.Conta,
                              c.Conta);
                // One finding per nine-digit account: once a level is missing there is no prefix
                // from which to look for the deeper ones.
                break;
            }
            // Narrows the search to the account just found, so that the next level must belong to
            // it and not merely to the nine-digit account.
            k = achada->Conta;
        }
    }
}

// Works out the result of the period from the trial balance and uses it twice: against the amount
// entered in the profit and loss section, and to warn when it is zero.
void TValidaBalancete::ValidarResultadoPeriodo()
{
    TKVQueryPtr q = Consulta(QStringLiteral("select valor from lucro_prejuizo where id_operadora = :pid_operadora and "
                                            "id_trimestre = :pid_trimestre and id_identificador = :pid_identificador"));
    q->SetParam(QStringLiteral("pid_identificador"), QStringLiteral("RESULTADO_PERIODO"));
    q->Open(QStringLiteral("ler o resultado do período informado"));
    // A section without the RESULTADO_PERIODO row counts as zero, so leaving it out passes when
    // the calculated result is zero too and diverges otherwise.
    const TKVCurrency informado = q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
    // What the quarter itself contributed: closing less opening balance. Using the closing balance
    // alone would bring in the earlier quarters of the year.
    const auto movimento = [this](const char *conta) {
        const QString c = QString::fromLatin1(conta);
        return m_contexto.Balancete.SaldoFinal(c) - m_contexto.Balancete.SaldoAnterior(c);
    };
    // If 3 goes from 200.00 to 700.00, 4 from 150.00 to 530.00 and 61 from 0.00 to 20.00, the
    // result is 500 - 380 - 20 = 100.00.
    const TKVCurrency calculado = movimento("3") - movimento("4") - movimento("61");
    // The entered amount is compared up to 201504; from 201601 on it is still read but has no
    // effect. The zero warning below has no such limit.
    if (m_contexto.IdTrimestre <= QLatin1String("201504") && !ValoresIguais(informado, calculado))
        AdicionarErro(kErroBalancete,
                      QStringLiteral("Lucros ou Prejuízos"),
                      QStringLiteral("O Resultado do período Informado diverge do Calculado.") + kQuebraBalancete +
                          QStringLiteral("Informado: ") + FormatarValor(informado) + kQuebraBalancete +
                          QStringLiteral("Calculado: ") + FormatarValor(calculado) + kQuebraBalancete +
                          QStringLiteral("A fórmula é: 3 - 4 - 61 (Saldo Final - Saldo Inicial, para cada grupo)"));
    if (calculado.IsZero())
        AdicionarErro(kAvisoBalancete,
                      QStringLiteral("Resultado do Período"),
                      QStringLiteral("O Resultado do período (3 - 4 - 61) tem que ser diferente de 0.") +
                          kQuebraBalancete + QStringLiteral("Calculado: ") + FormatarValor(calculado));
}

// Accounts 19 and 29 must mirror each other both at the opening and at the closing. The two tests
// are independent, so a pair can give two findings.
void TValidaBalancete::ValidarContasCompensacao()
{
    const TContaBalancete *ativo = m_contexto.Balancete.Conta(QStringLiteral("19"));
    const TContaBalancete *passivo = m_contexto.Balancete.Conta(QStringLiteral("29"));
    // The comparison needs both sides. If either account is absent nothing is reported, not even
    // when the other one has a balance.
    if (!ativo || !passivo)
        return;
    // Compared exactly, not through their texts.
    if (ativo->SaldoAnterior != passivo->SaldoAnterior)
        AdicionarErro(
            kErroBalancete,
            kBalancete,
            QStringLiteral("O Saldo Inicial da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29).") +
                kQuebraBalancete + QStringLiteral("Saldo Inicial (19): ") + FormatarValor(ativo->SaldoAnterior) +
                kQuebraBalancete + QStringLiteral("Saldo Inicial (29): ") + FormatarValor(passivo->SaldoAnterior));
    if (ativo->SaldoFinal != passivo->SaldoFinal)
        AdicionarErro(
            kErroBalancete,
            kBalancete,
            QStringLiteral("O Saldo Final da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29).") +
                kQuebraBalancete + QStringLiteral("Saldo Final (19): ") + FormatarValor(ativo->SaldoFinal) +
                kQuebraBalancete + QStringLiteral("Saldo Final (29): ") + FormatarValor(passivo->SaldoFinal));
}

// Gathers the offending accounts first and reports them in one finding, because the long
// explanation would otherwise be repeated for each. With several accounts involved, the finding
// carries no row key.
void TValidaBalancete::ValidarGrupo46151900()
{
    QString contas;
    for (const TContaBalancete &c : m_contexto.Balancete.Contas()) {
        const QString conta = c.Conta.trimmed();
        // Selects nine-digit codes under 46151 whose ninth digit is not 0: 461519001 is listed,
        // 461519000 is not. Codes of another length are not judged. The length is tested before
        // the ninth character is read, which keeps the access within the text.
        if (c.Conta.startsWith(QLatin1String("46151")) && conta.size() == 9 && conta.at(8) != QLatin1Char('0'))
            contas += c.Conta + QLatin1Char(' ');
    }
    if (contas.isEmpty())
        return;
    AdicionarErro(
        kErroBalancete,
        QStringLiteral("Grupo 46151900"),
        QStringLiteral(
            "Conforme regras recentes da ANS as contas do grupo 46151900 não podem mais ter o 9o digito alterado.") +
            kQuebraBalancete +
            QStringLiteral("Você tem que corrigir sua estrutura do Balancete, onde deverá constar somente códigos "
                           "padrões deste grupo.") +
            kQuebraBalancete +
            QStringLiteral("A rotina de importação do DIOPS Foltra ainda não está contemplando esta alteração.") +
            kQuebraBalancete + QStringLiteral("Contas com Erro: ") + contas);
}
