/*
 * Checks one month's trial balance rule by rule and turns what it finds into errors and warnings.
 * Executar keeps the core service it is given, and the rules reach the period data, the accounts
 * and the writing of findings through that pointer, so none of them can run before it is set. The
 * two comparisons with earlier periods only choose the other period and the texts, then share
 * compararSaldos. Balances may be NULL, and the small helpers at the top fix what that means: a
 * NULL fails the comparisons, yet prints as 0. Sign checking is the longest rule, because it needs
 * the chart of accounts installed and read before it can walk the accounts.
 */
#include "monthly/validation/valida_mensal_balancete_service.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "framework/data/kv_data_connection.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/validation/valida_mensal_core_service.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// With no mask given this is two decimals with thousands marks, so 1234.5 gives 1.234,50.
// ativoPassivo also compares these texts, so a change of format here changes which balances count
// as equal.
QString fmtBalancete(const TKVCurrency &valor) { return TValidaMensalCoreService::FormatNumber(valor); }

// An amount as the statements gave it to the messages: NULL as 0.
TKVCurrency valorDe(const std::optional<TKVCurrency> &valor) { return valor.value_or(TKVCurrency()); }

// The comparisons of the engine, where NULL meets none of them.
bool diferenteDeZero(const std::optional<TKVCurrency> &v) { return v && !v->IsZero(); }
// Not the opposite of diferenteDeZero: for NULL both are false, so neither may be replaced by the
// negation of the other.
bool igualAZero(const std::optional<TKVCurrency> &v) { return v && v->IsZero(); }
bool negativo(const std::optional<TKVCurrency> &v) { return v && *v < TKVCurrency(); }
bool positivo(const std::optional<TKVCurrency> &v) { return v && *v > TKVCurrency(); }

// The row's account as the findings name it: "code - description".
QString contaDe(const TContaMensalLida &c) { return c.Conta + u" - "_s + c.Descricao; }

// The account is one of those codes, as the engine compares texts (blanks after it ignored).
bool contaEntre(const TContaMensalLida &c, std::initializer_list<QLatin1StringView> contas)
{
    // The whole code has to match, not its beginning: "3" finds the group account 3 but not 31 or
    // 311.
    const QString chave = ValidaMensalLeitura::ChaveConta(c.Conta);
    return std::any_of(contas.begin(), contas.end(), [&](QLatin1StringView conta) { return chave == conta; });
}

// "\n" is the two-character marker that the finding writer turns into a line break.
const QString QuebraAchadoBalancete = u"\\n"_s;
// A real line break, unlike the marker above: the finding writer looks for the backslash and the
// n, so this one passes through unchanged.
const QString CrLfBalancete = u"\r\n"_s;
const QString AspasBalancete = u"\""_s;

} // namespace

// The id is the six-character registration followed by yyyymm, which is why the quarterly
// comparison can cut the operator out of it with left(6).
QString TValidaMensalBalanceteService::id() const { return m_validaCore->CompetenciaInfo().m_competenciaMensalID; }

const TBalanceteMensalLido &TValidaMensalBalanceteService::balancete() const { return m_validaCore->Balancete(); }

// The title is stored as the finding's description and the detail as its detail. The finding is
// written and counted during the call, so a rule calls this only once its decision is final.
void TValidaMensalBalanceteService::erro(const QString &codigo, const QString &titulo, const QString &detalhe)
{
    m_validaCore->AdicionarErro(Quadro, codigo, titulo, detalhe);
}

void TValidaMensalBalanceteService::aviso(const QString &codigo, const QString &titulo, const QString &detalhe)
{
    m_validaCore->AdicionarAviso(Quadro, codigo, titulo, detalhe);
}

void TValidaMensalBalanceteService::Executar(TValidaMensalCoreService &ValidaCore)
{
    // Borrowed, not owned. The period must already be loaded into the service, since the rules
    // read its data at once and the trial balance is fetched by the id kept there.
    m_validaCore = &ValidaCore;
    saldosMesAnterior();
    saldosTrimestreAnterior();
    contasZeradas();
    resultadoAbertoEmJaneiro();
    receitaDespesaPositivas();
    conta1319();
    ativoPassivo();
    sinaisDoPlano();
    resultadoDoPeriodo();
    contasDeCompensacao();
    contasDeGrupo();
}

void TValidaMensalBalanceteService::saldosMesAnterior()
{
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    const QString &cur = info.m_competenciaMasked;
    const QString &prev = info.m_competenciaAnteriorMasked;
    // Tested before the existence of the previous month, so the first period gets BLC001 alone and
    // never BLC002. The return leaves only this method: the quarterly comparison still runs after
    // it.
    if (info.m_competencia == TCompetenciaMensalDAO::PrimeiraCompetencia()) {
        aviso(u"BLC001"_s,
              u"Competência Inicial do DIOPS Mensal"_s,
              u"A Competência "_s + cur +
                  u" é a primeira a ser entregue do DIOPS Mensal, portanto não haverá validação com os Saldos Finais e "
                  "Iniciais da Competência Mensal anterior "_s +
                  prev + u"."_s + QuebraAchadoBalancete +
                  u"OBS: Se existir a Competência Trimestral 2023T4, a validação entre Saldos Iniciais e Finais será "
                  "feita através dela."_s);
        return;
    }
    // The absence is reported once for the period, and not again for each account with an opening
    // balance.
    if (!info.m_existeCompetenciaAnterior) {
        aviso(u"BLC002"_s,
              u"Competência Mensal Anterior não Cadastrada"_s,
              u"A Competência Mensal anterior "_s + prev +
                  u" não está cadastrada, portanto não é possível comparar os Saldos Finais e Iniciais entre as "
                  "Competências Mensais"_s);
        return;
    }
    // The braces fill TComparacao in the order of its fields. All of them are strings, so two
    // swapped values would compile and only show up as wrong codes or texts in the findings.
    compararSaldos(ValidaMensalLeitura::SaldosFinaisDoMes(info.m_competenciaIDAnterior, balancete()),
                   {u"BLC003"_s,
                    u"Conta não existe na Competência Mensal Anterior"_s,
                    u"Competência Anterior "_s,
                    u"BLC004"_s,
                    u"Conta com Saldo Final e Inicial divergentes entre Competências Mensais"_s,
                    u"Mensal"_s,
                    prev});
}

void TValidaMensalBalanceteService::saldosTrimestreAnterior()
{
    // Only a month that opens a quarter goes on. For 202401 the other side is 202304, which here
    // means the fourth quarter of 2023 and not April, and the messages show it as 2023T4.
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    if (!info.m_validarCompetenciaTrimestral)
        return;
    const QString &qtr = info.m_competenciaTrimestralAnteriorMasked;
    if (!info.m_existeCompetenciaTrimestralAnterior) {
        aviso(u"BLC005"_s,
              u"Competência Trimestral Anterior não cadastrada"_s,
              u"A Competência Trimestral anterior "_s + qtr +
                  u" não está cadastrada, portanto não é possível comparar os Saldos Finais e Iniciais entre "
                  "Competências Mensal x Trimestral"_s);
        return;
    }
    // The quarterly trial balance of the operator whose registration begins the period id.
    compararSaldos(
        ValidaMensalLeitura::SaldosFinaisDoTrimestre(id().left(6), info.m_competenciaTrimestralAnterior, balancete()),
        {u"BLC006"_s,
         u"Conta não existe na Competência Trimestral Anterior"_s,
         u"Competência Trimestral Anterior "_s,
         u"BLC007"_s,
         u"Conta com Saldo Final e Inicial divergentes entre Competência Mensal x Trimestral"_s,
         u"Trimestral"_s,
         qtr});
}

// Expects one entry in anteriores for each account of the trial balance, in the same order,
// because the two are matched by position and not by code. A list built from another reading or
// another order would compare unrelated accounts.
void TValidaMensalBalanceteService::compararSaldos(const TSaldosFinaisLidos &anteriores, const TComparacao &c)
{
    const QString &cur = m_validaCore->CompetenciaInfo().m_competenciaMasked;
    // The accounts whose opening balance is not 0 and has no closing balance before, or
    // another one.
    const QList<TContaMensalLida> &contas = balancete().Contas();
    for (qsizetype i = 0; i < contas.size(); ++i) {
        const TContaMensalLida &conta = contas.at(i);
        // Also what makes the dereference of the opening balance below valid, since a NULL never
        // passes this test.
        if (!diferenteDeZero(conta.SaldoInicial))
            continue;
        const std::optional<TKVCurrency> &saldoFinal = anteriores[size_t(i)];
        const TKVCurrency inicial = *conta.SaldoInicial;
        // No value and a value of 0 are different cases. With an opening balance of 100, an
        // account without an earlier closing balance is reported as missing, while one that closed
        // at 0 is reported as divergent.
        if (!saldoFinal)
            erro(c.codigoAusente,
                 c.tituloAusente,
                 u"A Conta "_s + contaDe(conta) + u" não existe na "_s + c.anterior + c.rotulo + QuebraAchadoBalancete +
                     u"Saldo inicial: "_s + fmtBalancete(inicial));
        else if (*saldoFinal != inicial)
            erro(c.codigoDivergente,
                 c.tituloDivergente,
                 u"A conta "_s + contaDe(conta) +
                     u" está com Saldo Final e Inicial divergentes entre as Competências Mensal x "_s + c.tipo +
                     u": "_s + QuebraAchadoBalancete + c.rotulo + u" (saldo final)="_s + fmtBalancete(*saldoFinal) +
                     QuebraAchadoBalancete + cur + u" (saldo inicial)="_s + fmtBalancete(inicial));
    }
}

void TValidaMensalBalanceteService::contasZeradas()
{
    // All four amounts must be stored zeros. An account with debit 100 and credit 100 had movement
    // and is left out although both balances are 0, and a NULL in any of the four also keeps it
    // out.
    for (const TContaMensalLida &c : balancete().Contas())
        if (igualAZero(c.SaldoInicial) && igualAZero(c.Debito) && igualAZero(c.Credito) && igualAZero(c.SaldoFinal))
            aviso(u"BLC008"_s,
                  u"Conta com saldo 0"_s,
                  u"A Conta "_s + contaDe(c) + u" está com saldo 0, verifique se o Saldo está correto."_s);
}

void TValidaMensalBalanceteService::resultadoAbertoEmJaneiro()
{
    // The month is compared as two-character text, as cut from the id; "1" would not count as
    // January.
    if (m_validaCore->CompetenciaInfo().m_mes != u"01"_s)
        return;
    // The group accounts themselves, not their sub-accounts.
    for (const TContaMensalLida &c : balancete().Contas())
        if (contaEntre(c, {"3"_L1, "4"_L1, "6"_L1, "7"_L1}) && diferenteDeZero(c.SaldoInicial))
            erro(u"BLC009"_s,
                 u"Conta com saldo inicial diferente de 0"_s,
                 u"O saldo Inicial da conta "_s + contaDe(c) + u" está diferente de 0."_s + QuebraAchadoBalancete +
                     u"Para o mês 1, as contas do grupo 3, 4, 6 e 7 devem ter saldo inicial igual a 0."_s +
                     QuebraAchadoBalancete + u"Saldo Inicial = "_s + fmtBalancete(*c.SaldoInicial));
}

void TValidaMensalBalanceteService::receitaDespesaPositivas()
{
    // Zero and negative closing balances both fail; a NULL one does not. The loop sees only
    // accounts that exist, so a missing 3 or 4 passes here and is left to contasDeGrupo.
    for (const TContaMensalLida &c : balancete().Contas())
        if (contaEntre(c, {"3"_L1, "4"_L1}) && c.SaldoFinal && *c.SaldoFinal <= TKVCurrency())
            erro(u"BLC010"_s,
                 u"As contas 3 e 4 devem ter Saldo Final maior que 0"_s,
                 u"O saldo final da conta "_s + contaDe(c) + u" está igual a 0."_s + QuebraAchadoBalancete +
                     u"Saldo Final = "_s + fmtBalancete(*c.SaldoFinal));
}

void TValidaMensalBalanceteService::conta1319()
{
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    if (info.m_eCooperativa)
        return;
    // One balance other than 0 is enough, so an account that opened at 500 and closed at 0 is
    // still reported. A NULL on the other side appears as 0 in the message.
    const TContaMensalLida *c = balancete().Conta(u"1319"_s);
    if (!c || !(diferenteDeZero(c->SaldoInicial) || diferenteDeZero(c->SaldoFinal)))
        return;
    erro(u"BLC010"_s,
         u"Movimento indevido na conta 1319"_s,
         u"Você tem movimento na conta "_s + contaDe(*c) +
             u" que é exclusiva para Cooperativas. Sua Modalidade na Competência está definida como "_s +
             info.m_modalidadeId + u"."_s + QuebraAchadoBalancete + u"Saldo Inicial = "_s +
             fmtBalancete(valorDe(c->SaldoInicial)) + QuebraAchadoBalancete + u"Saldo Final = "_s +
             fmtBalancete(valorDe(c->SaldoFinal)));
}

void TValidaMensalBalanceteService::ativoPassivo()
{
    // A missing account, or one without a closing balance, counts as 0.
    const auto saldo = [this](const QString &conta) {
        // Treating the absence as 0 lets the equation be evaluated on an incomplete trial balance;
        // the missing group accounts themselves are reported by contasDeGrupo.
        const TContaMensalLida *c = balancete().Conta(conta);
        return c ? valorDe(c->SaldoFinal) : TKVCurrency();
    };
    const TKVCurrency ativo = saldo(u"1"_s);
    const TKVCurrency passivo = saldo(u"2"_s);
    // Compared as printed, so that balances equal to the cent are equal.
    if (fmtBalancete(ativo) == fmtBalancete(passivo))
        return;
    // In December assets and liabilities must match by themselves. In the other months a
    // difference is still accepted when the result accounts explain it, as worked out below.
    if (m_validaCore->CompetenciaInfo().m_mes == u"12"_s) {
        erro(u"BLC012"_s,
             u"Saldo Final do Ativo deve ser igual ao Saldo Final do Passivo no Mês 12"_s,
             u"O Saldo final do Ativo está divergente do Saldo Final do Passivo."_s + QuebraAchadoBalancete +
                 u"Saldo final Ativo  = "_s + fmtBalancete(ativo) + QuebraAchadoBalancete +
                 u"Saldo final Passivo = "_s + fmtBalancete(passivo));
        return;
    }
    const TKVCurrency receita = saldo(u"3"_s);
    const TKVCurrency despesa = saldo(u"4"_s);
    const TKVCurrency resultado = saldo(u"61"_s);
    // With liabilities 900, revenue 500, expenses 380 and account 61 at 20, this gives 900 + 500 -
    // 380 - 20 = 1000, so assets of 1000 pass although they differ from the liabilities.
    const TKVCurrency r = passivo + receita - despesa - resultado;
    if (fmtBalancete(ativo) == fmtBalancete(r))
        return;
    erro(u"BLC013"_s,
         u"A validação do Balancete não está correta (1 = 2 + 3 - 4 - 61)"_s,
         u"O Saldo final do Ativo está divergente do Saldo Final do Passivo."_s + QuebraAchadoBalancete +
             u"Total Ativo (1) = "_s + fmtBalancete(ativo) + QuebraAchadoBalancete + u"Total Passivo (2) = "_s +
             fmtBalancete(passivo) + QuebraAchadoBalancete + u"Total Receita (3) = "_s + fmtBalancete(receita) +
             QuebraAchadoBalancete + u"Total Despesa (4) = "_s + fmtBalancete(despesa) + QuebraAchadoBalancete +
             u"Total (61) = "_s + fmtBalancete(resultado) + QuebraAchadoBalancete +
             u"Passivo + Receita - Despesa - Resultado = "_s + fmtBalancete(r));
}

// Works in stages: make sure the chart is there, collect the accounts that pass 3 will look up,
// read all the signs in one call, then run the three passes over the accounts already in memory.
void TValidaMensalBalanceteService::sinaisDoPlano()
{
    const QString plano = m_validaCore->CompetenciaInfo().m_planoContaID;
    // Without the chart's accounts no sign can be checked: one warning says so. An
    // installation that fails undoes only its own writes, not the run's before it.
    QString semPlano;
    {
        // The savepoint is optional because it is taken only inside an open transaction. The inner
        // block matters too: it ends the savepoint before the warning below is written, so undoing
        // a failed installation cannot take that warning with it.
        std::optional<TKVSavepoint> ponto;
        if (TKVDBConnection::GetInstance()->GetConnection()->InTransaction())
            ponto.emplace();
        // An empty text means the chart can be used. Any other text is the reason it cannot, and
        // it is appended to the warning; the savepoint is released only in the first case.
        semPlano = TPlanoContaEstruturaDAL().InstalarSeVazio(plano);
        if (ponto && semPlano.isEmpty())
            ponto->Release();
    }
    if (!semPlano.isEmpty()) {
        aviso(u"BLC014"_s,
              u"Plano de Contas não instalado"_s,
              u"Os sinais das contas não puderam ser conferidos com o Plano de Contas Padrão da ANS. "_s + semPlano);
        return;
    }
    // The account whose sign pass 3 compares a row with: empty when the row is not compared.
    const auto contaDoPasso3 = [](const TContaMensalLida &linha) {
        // The balance test comes first and carries a promise: a row for which this returns an
        // account has a closing balance, and pass 3 dereferences it without asking again.
        if (!diferenteDeZero(linha.SaldoFinal) || linha.Conta.size() < 9 ||
            (!linha.Conta.startsWith(u'3') && !linha.Conta.startsWith(u'4')))
            return QString();
        const QString conta = linha.Conta.trimmed();
        // A nine-character account ending in 0 would be compared with itself, which pass 2 already
        // does. Accounts under 4615 are left out of this pass altogether.
        if ((conta.size() == 9 && conta.at(8) == u'0') || conta.startsWith(u"4615"_s))
            return QString();
        // The first eight characters plus a 0: 311111019 and the longer 3111110190 are both
        // compared with 311111010.
        return ValidaMensalLeitura::ChaveConta(QString(conta.left(8) + u"0"_s));
    };
    // Gathered beforehand so that one reading of the chart serves all rows; as a set, accounts
    // that share the same nine-character account ask for it once. Pass 3 calls the same function
    // again, so its keys match those requested here.
    QSet<QString> doPasso3;
    for (const TContaMensalLida &linha : balancete().Contas())
        if (const QString conta = contaDoPasso3(linha); !conta.isEmpty())
            doPasso3.insert(conta);
    const ValidaMensalLeitura::TSinaisLidos sinais = ValidaMensalLeitura::SinaisDoPlano(plano, balancete(), doPasso3);
    // Passes 1 and 2: the opening (a warning) and the closing balances (an error)
    // against the sign of the same account in the chart, once for each time the chart
    // lists it; "+-" and accounts missing from the chart are never reported.
    struct TPasso {
        // A pointer to the balance to be checked, so that one loop serves both passes and they
        // differ only in field, label and severity.
        std::optional<TKVCurrency> TContaMensalLida::*campo;
        QString rotulo;
        bool erro;
    };
    for (const TPasso &passo : {TPasso{&TContaMensalLida::SaldoInicial, u"Saldo Inicial"_s, false},
                                TPasso{&TContaMensalLida::SaldoFinal, u"Saldo Final"_s, true}}) {
        const QList<TContaMensalLida> &contas = balancete().Contas();
        for (qsizetype i = 0; i < contas.size(); ++i) {
            const TContaMensalLida &c = contas.at(i);
            const std::optional<TKVCurrency> &valor = c.*passo.campo;
            // NULL and 0 have no sign to compare. Past this line the value exists, which the
            // message relies on.
            if (!negativo(valor) && !positivo(valor))
                continue;
            // Matched by position with the accounts, like the earlier closing balances in
            // compararSaldos. The list is empty for an account the chart does not have, so nothing
            // is reported for it.
            for (const QString &sinal : sinais.DasContas[size_t(i)]) {
                const QString comparado = ValidaMensalLeitura::ChaveConta(sinal);
                // Only a plain "+" or "-" can be contradicted: -50 against "+" is reported, -50
                // against "-" is not, and "+-" equals neither text.
                if (!(negativo(valor) && comparado == u"+"_s) && !(positivo(valor) && comparado == u"-"_s))
                    continue;
                QString detalhe = u"O "_s + passo.rotulo + u" da Conta "_s + c.Conta + u" ("_s + c.Descricao + u") "_s +
                                  QuebraAchadoBalancete + u"deveria ser "_s + AspasBalancete + sinal.trimmed() +
                                  AspasBalancete + u",  está divergente. A ANS poderá validar isto futuramente."_s;
                // Under 25 an inverted sign can come from negative equity or accumulated losses,
                // so the finding carries that hint. Its severity stays the same.
                if (c.Conta.trimmed().startsWith(u"25"_s))
                    detalhe += CrLfBalancete +
                               u"Observar se a empresa não encontra-se com Patrimônio Liquído negativo ou Prejuízos "
                               "Acumulados"_s;
                detalhe += passo.rotulo + u" = "_s + fmtBalancete(*valor);
                if (passo.erro)
                    erro(u"BLC014"_s, u"Conta com sinal divergente do Plano de Contas)"_s, detalhe);
                else
                    aviso(u"BLC014"_s, u"Conta com sinal divergente do Plano de Contas)"_s, detalhe);
            }
        }
    }

    // Pass 3: analytic revenue and expense accounts (nine characters or more, as
    // stored) against the sign of their nine-character account ending in 0.
    for (const TContaMensalLida &linha : balancete().Contas()) {
        // Independent of pass 2, so one account can be reported twice: 311111019 closing at -50
        // fails there if its own sign is "+", and here if the sign of 311111010 is "+".
        const QString comparada = contaDoPasso3(linha);
        if (comparada.isEmpty())
            continue;
        // A nine-character account that the chart does not have gives nothing to compare with, and
        // the row is passed over without a finding.
        const auto doPlano = sinais.Primeiros.constFind(comparada);
        if (doPlano == sinais.Primeiros.cend())
            continue;
        const QString conta = linha.Conta.trimmed();
        const QString esperado = doPlano->trimmed();
        const TKVCurrency saldoFinal = *linha.SaldoFinal;
        if ((esperado == u"-"_s && saldoFinal > TKVCurrency()) || (esperado == u"+"_s && saldoFinal < TKVCurrency()))
            erro(u"BLC014"_s,
                 u"Conta com sinal divergente do Plano de Contas"_s,
                 u"O Saldo Final da Conta "_s + conta + u" ("_s + linha.Descricao + u") "_s + QuebraAchadoBalancete +
                     u"deveria ser "_s + AspasBalancete + esperado + AspasBalancete + u",  está divergente."_s +
                     u"Saldo Final = "_s + fmtBalancete(saldoFinal));
    }
}

void TValidaMensalBalanceteService::resultadoDoPeriodo()
{
    // Closing minus opening balance of the account (or the reverse); 0 without the
    // account or with either balance NULL, as the engine's difference is then.
    const auto movimento = [this](const QString &conta, bool inverso) {
        // Accounts 3 and 4 are taken as closing minus opening, 61 the other way round: opening 0
        // and closing -30 count as 30.
        const TContaMensalLida *c = balancete().Conta(conta);
        if (!c || !c->SaldoInicial || !c->SaldoFinal)
            return TKVCurrency();
        return inverso ? *c->SaldoInicial - *c->SaldoFinal : *c->SaldoFinal - *c->SaldoInicial;
    };
    const TKVCurrency receita = movimento(u"3"_s, false);
    const TKVCurrency despesa = movimento(u"4"_s, false);
    const TKVCurrency r61 = movimento(u"61"_s, true);
    const TKVCurrency r = receita - despesa - r61;
    // The warning is for a result of exactly 0, as with revenue 150, expenses 120 and 30 in
    // account 61. It also appears when none of the three accounts exists, since each then counts
    // as 0. The amount itself is tested, not its printed text as in ativoPassivo.
    if (r.IsZero())
        aviso(u"BLC015"_s,
              u"Resultado do Período"_s,
              u"O Resultado do período (3 - 4 - 61) tem que ser diferente de 0"_s + QuebraAchadoBalancete +
                  u"Resultado Calculado = "_s + fmtBalancete(r));
}

void TValidaMensalBalanceteService::contasDeCompensacao()
{
    const TContaMensalLida *ativo = balancete().Conta(u"19"_s);
    const TContaMensalLida *passivo = balancete().Conta(u"29"_s);
    // Both accounts are needed; with only one of them there is no comparison and no finding.
    if (!ativo || !passivo)
        return;
    // Once the accounts exist a NULL balance counts as 0, so NULL on one side and 0 on the other
    // are equal.
    const TKVCurrency inicial19 = valorDe(ativo->SaldoInicial), inicial29 = valorDe(passivo->SaldoInicial);
    const TKVCurrency final19 = valorDe(ativo->SaldoFinal), final29 = valorDe(passivo->SaldoFinal);
    if (inicial19 != inicial29)
        erro(u"BLC016"_s,
             u"Saldo Inicial da 19 tem que igual da 29"_s,
             QuebraAchadoBalancete +
                 u"O Saldo Inicial da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."_s +
                 QuebraAchadoBalancete + u"Saldo Inicial (19) = "_s + fmtBalancete(inicial19) + QuebraAchadoBalancete +
                 u"Saldo Inicial (29) = "_s + fmtBalancete(inicial29));
    // Separate from the opening check, not an alternative to it: both can fail and give two
    // findings. With 100 and 100 at the opening and 150 and 140 at the closing, only this one is
    // written.
    if (final19 != final29)
        erro(u"BLC016"_s,
             u"Saldo Final da 19 tem que igual da 29"_s,
             QuebraAchadoBalancete +
                 u"O Saldo Final da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."_s +
                 QuebraAchadoBalancete + u"Saldo Final (19) = "_s + fmtBalancete(final19) + QuebraAchadoBalancete +
                 u"Saldo Final (29) = "_s + fmtBalancete(final29));
}

void TValidaMensalBalanceteService::contasDeGrupo()
{
    // Only the presence of the account is tested, whatever its balances. The rules before this one
    // skip a missing group account or count it as 0, so this is where its absence becomes an
    // error.
    const std::pair<QString, QString> grupos[] = {
        {u"1"_s, u"Ativo"_s}, {u"2"_s, u"Passivo"_s}, {u"3"_s, u"Receitas"_s}, {u"4"_s, u"Despesas"_s}};
    for (const auto &[conta, nome] : grupos)
        if (!balancete().Conta(conta))
            erro(u"BLC017"_s,
                 u"A conta de grupo "_s + AspasBalancete + conta + AspasBalancete + u" "_s + nome +
                     u", não foi encontrada."_s,
                 u"A estrutura do Balancete é inválida, a conta de grupo "_s + AspasBalancete + conta + AspasBalancete +
                     u" deve existir."_s);
}
