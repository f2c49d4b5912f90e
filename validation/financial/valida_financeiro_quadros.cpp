// The inline checks of sections against the trial balance: co-responsibility of 2011
// and 2012, the IN 20 sections with account 1319, and the PFCDA composition entries.
#include "validation/financial/valida_financeiro_quadros.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "periods/balance/balancete_entity.h"

#include <QHash>

namespace {

const QString kQuebraQuadros = QStringLiteral("\r\n");
// Passed as the section label of the findings made through the erro helper in
// ValidarIN20Conta1319.
const QString kIN20 = QStringLiteral("IN 20");

QString aspasQuadros(const QString &texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

// To the nearest hundredth, halves to the even one.
TKVCurrency centavos(const TKVCurrency &valor) { return valor.RoundTo(2); }

// One row of Tributo_Conta, with both amounts already rounded to hundredths when it is filled, so
// that later comparisons do not trip over smaller fractions.
struct TTributoConta {
    QString Conta;
    TKVCurrency Inicial;
    TKVCurrency Final;
};

} // namespace

// Compares the final balances of fixed account lists with the section's total, once for the
// assumed side (tipo A) and once for the transferred side (tipo T). Each side can add one finding,
// and a difference in the first does not prevent the second from being checked.
void TValidaQuadrosDoBalancete::ValidarCorresponsabilidadeBalancete()
{
    m_contexto.NomeQuadro = QStringLiteral("Corresponsabilidade");
    // Compared as text, which orders correctly because the quarter is written as year then a
    // two-digit number: "201104" sorts before "201201" and takes the first lists, while "201201"
    // itself takes the second ones.
    const bool de2011 = m_contexto.IdTrimestre < QLatin1String("201201");
    const QStringList assumidas = de2011 ? QStringList{QStringLiteral("123411110"),
                                                       QStringLiteral("123412110"),
                                                       QStringLiteral("123421110"),
                                                       QStringLiteral("123422110")}
                                         : QStringList{QStringLiteral("123411100"),
                                                       QStringLiteral("123412100"),
                                                       QStringLiteral("123421100"),
                                                       QStringLiteral("123422100")};
    const QStringList transferidas = de2011 ? QStringList{QStringLiteral("213519100"), QStringLiteral("213529100")}
                                            : QStringList{QStringLiteral("213519100"),
                                                          QStringLiteral("213519200"),
                                                          QStringLiteral("213529100"),
                                                          QStringLiteral("213529200")};
    // The entries hold references to the two lists above, so those must stay alive as long as the
    // loop runs.
    const struct {
        const QStringList &contas;
        const char *tipo;
        const char *nome;
    } passes[] = {{assumidas, "A", "Assumida"}, {transferidas, "T", "Transferida"}};
    for (const auto &passe : passes) {
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(passe.contas);
        TKVQueryPtr q = Consulta(QStringLiteral("select sum(saldo) as total from Corresponsabilidade where "
                                                "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                                                "and tipo = :ptipo"));
        // Only ptipo is set here; the operator and quarter placeholders are left to Consulta, as
        // in the other queries built through it.
        q->SetParam(QStringLiteral("ptipo"), QString::fromLatin1(passe.tipo));
        q->Open(QStringLiteral("somar o quadro de corresponsabilidade"));
        // A sum over no rows comes back as null rather than zero, so the field goes through
        // QuadroValor::FromField and not a plain numeric conversion.
        const TKVCurrency quadro = QuadroValor::FromField(q->FieldByName(QStringLiteral("total")));
        if (ValoresIguais(balancete, quadro))
            continue;
        AdicionarErro(QStringLiteral("Erro"),
                      QStringLiteral("Corresp ") + QString::fromLatin1(passe.nome),
                      QStringLiteral("Total das contas ") + passe.contas.join(QStringLiteral(" + ")) +
                          QStringLiteral(" está divergente do Quadro de Corresponsabilidade ") + kQuebraQuadros +
                          QStringLiteral("Quadro Corresponsabilidade = ") + FormatarValor(quadro) + kQuebraQuadros +
                          QStringLiteral(" Balancete = ") + FormatarValor(balancete));
    }
}

// Checks run from the general to the detailed: account 1319 itself, then the section's totals
// against it, then each account of the section against the balance, and last the section's two
// tables against each other. No check returns early, so one run can report several findings about
// the same account.
void TValidaQuadrosDoBalancete::ValidarIN20Conta1319()
{
    const auto erro = [this](const QString &texto) { AdicionarErro(QStringLiteral("Erro"), kIN20, texto); };
    const TContaBalancete *c1319 = m_contexto.Balancete.Conta(QStringLiteral("1319"));
    // An account missing from the balance counts as zero in the comparisons below; the pointer is
    // kept because one check needs to tell missing from zero.
    const TKVCurrency a1319 = c1319 ? c1319->SaldoAnterior : TKVCurrency();
    const TKVCurrency f1319 = c1319 ? c1319->SaldoFinal : TKVCurrency();

    // Either balance alone is enough: an initial 0.00 with a final 10.00 is reported for an
    // operator that is not a cooperative.
    if (!TOperadoraDAL().ECooperativa(m_contexto.IdOperadora, m_contexto.IdTrimestre) &&
        (!a1319.IsZero() || !f1319.IsZero()))
        erro(QStringLiteral("Você tem movimento na conta 1319 que é exclusiva para Cooperativas.") + kQuebraQuadros +
             QStringLiteral("Saldo Inicial = ") + FormatarValor(a1319) + kQuebraQuadros +
             QStringLiteral("Saldo Final  = ") + FormatarValor(f1319));

    // Read into memory once because two later loops go over the same rows. The query's order by
    // also fixes the order in which their findings appear.
    std::vector<TTributoConta> contas;
    {
        TKVQueryPtr q = Consulta(
            QStringLiteral("select id_conta, valorInicialTrim, valorSaldoFinalTrim from Tributo_Conta where "
                           "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by id_conta"));
        q->Open(QStringLiteral("ler as contas do quadro IN 20"));
        for (; !q->Eof(); q->Next())
            contas.push_back({q->FieldValue(0).toString(),
                              centavos(QuadroValor::FromField(q->FieldValue(1))),
                              centavos(QuadroValor::FromField(q->FieldValue(2)))});
    }
    // count over a column skips nulls, so a row whose initial amount was never filled in does not
    // count, whereas one holding 0 does.
    TKVQueryPtr preenchidas = Consulta(QStringLiteral(
        "select count(valorInicialTrim) as qtd from Tributo_Conta where id_operadora = :pid_operadora and "
        "id_trimestre = :pid_trimestre"));
    preenchidas->Open(QStringLiteral("contar as contas do quadro IN 20"));
    if (!c1319 && preenchidas->FieldByName(QStringLiteral("qtd")).toInt() > 0)
        erro(
            QStringLiteral("Consta apontamentos no quadro IN-20, porém a conta 1319 não foi encontrada no balancete."));

    // distinct keeps an account with several negative entries from being named more than once in
    // the single finding.
    TKVQueryPtr negativos = Consulta(
        QStringLiteral("select distinct ID_Conta from Tributo_Saldo where id_operadora = :pid_operadora and "
                       "id_trimestre = :pid_trimestre and VALORSALDOFINALTRIM < 0"));
    negativos->Open(QStringLiteral("ler as discriminações com saldo final negativo"));
    QStringList contasNegativas;
    for (; !negativos->Eof(); negativos->Next())
        contasNegativas << negativos->FieldValue(0).toString();
    if (!contasNegativas.isEmpty())
        erro(QStringLiteral("Discriminação do Saldo possui lançamentos com saldo final negativo.(Conta(s): ") +
             contasNegativas.join(QLatin1Char(',')) + QStringLiteral(" )"));

    // The discrimination's sums, in total and by account.
    TKVCurrency ti;
    TKVCurrency tf;
    // Initial and final sums by account, left unrounded here. The group by yields each account
    // once, so insert does not overwrite an earlier entry.
    QHash<QString, std::pair<TKVCurrency, TKVCurrency>> porConta;
    {
        TKVQueryPtr q = Consulta(
            QStringLiteral("select id_conta, sum(valorSaldoTrim), sum(valorSaldoFinalTrim) from Tributo_Saldo where "
                           "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre group by id_conta"));
        q->Open(QStringLiteral("somar a discriminação do quadro IN 20"));
        for (; !q->Eof(); q->Next()) {
            const TKVCurrency inicial = QuadroValor::FromField(q->FieldValue(1));
            const TKVCurrency final_ = QuadroValor::FromField(q->FieldValue(2));
            porConta.insert(q->FieldValue(0).toString(), {inicial, final_});
            // The totals take in every account of the discrimination, including those without a
            // row in Tributo_Conta.
            ti += inicial;
            tf += final_;
        }
    }
    // Characters 5 and 6 of the quarter are its number within the year: "201203" gives "03" and is
    // compared, "201201" gives "01" and skips the initial balance. The final balance below is
    // compared in every quarter.
    if (m_contexto.IdTrimestre.mid(4, 2) != QLatin1String("01") && !ValoresIguais(ti, a1319))
        erro(QStringLiteral(
                 "O saldo Inicial da conta 1319 está divergente do Saldo Inicial Total no quadro IN 20 - Cooperados.") +
             kQuebraQuadros + QStringLiteral("Quadro = ") + FormatarValor(ti) + kQuebraQuadros +
             QStringLiteral("Balancete  = ") + FormatarValor(a1319));
    if (!ValoresIguais(tf, f1319))
        erro(QStringLiteral(
                 "O saldo Final da conta 1319 está divergente do Saldo Final Total no quadro IN 20 - Cooperados.") +
             kQuebraQuadros + QStringLiteral("Quadro = ") + FormatarValor(tf) + kQuebraQuadros +
             QStringLiteral("Balancete  = ") + FormatarValor(f1319));

    // First pass over the section's accounts, against the trial balance.
    for (const TTributoConta &c : contas) {
        const TContaBalancete *b = m_contexto.Balancete.Conta(c.Conta);
        // Rounded in the same way as the section's amounts, so both sides of the comparison have
        // the same precision. A missing account gives zero.
        const TKVCurrency ba = centavos(b ? b->SaldoAnterior : TKVCurrency());
        const TKVCurrency bf = centavos(b ? b->SaldoFinal : TKVCurrency());
        // Reported as missing only when both section amounts are zero. If one is positive, say an
        // initial 100.00, the zero standing in for the balance is already below it and the next
        // checks report the account, so it is not named twice for one cause.
        if (!b && c.Inicial.IsZero() && c.Final.IsZero())
            erro(QStringLiteral("A conta ") + aspasQuadros(c.Conta) +
                 QStringLiteral(" consta no quadro IN 20 - Cooperados, porém não existe no Balancete."));
        // One-sided on purpose of the comparison: with 100.00 in the section, a balance of 120.00
        // passes and 80.00 is reported.
        if (ba < c.Inicial)
            erro(QStringLiteral("O saldo Inicial da conta ") + aspasQuadros(c.Conta) +
                 QStringLiteral(" no balancete está divergente do quadro IN 20 - Cooperados.") + kQuebraQuadros +
                 QStringLiteral("Quadro = ") + FormatarValor(c.Inicial) + kQuebraQuadros +
                 QStringLiteral("Balancete  = ") + FormatarValor(ba));
        // The same rule for the final balance, tested separately, so an account can be reported
        // for both.
        if (bf < c.Final)
            erro(QStringLiteral("O saldo Final da conta ") + aspasQuadros(c.Conta) +
                 QStringLiteral(" no quadro IN 20 - Cooperados deve ser menor ou igual ao Balancete.") +
                 kQuebraQuadros + QStringLiteral("Quadro = ") + FormatarValor(c.Final) + kQuebraQuadros +
                 QStringLiteral("Balancete  = ") + FormatarValor(bf));
    }
    TKVCurrency totalInicial;
    TKVCurrency totalFinal;
    // Second pass, against the discrimination: the entries of an account may add up to less than
    // its row in Tributo_Conta, but not to more.
    for (const TTributoConta &c : contas) {
        // An account without discrimination entries gets a default pair, that is zero sums, which
        // exceed no amount of zero or more.
        const auto somas = porConta.value(c.Conta);
        // Rounding comes after the summing. Two entries of 0.004 add up to 0.008 and become 0.01;
        // rounded one by one they would have vanished.
        const TKVCurrency di = centavos(somas.first);
        const TKVCurrency df = centavos(somas.second);
        // Adds amounts already rounded row by row, unlike ti and tf, which are rounded only when
        // compared.
        totalInicial += c.Inicial;
        totalFinal += c.Final;
        if (di > c.Inicial)
            erro(QStringLiteral("O saldo Inicial Individual da conta nos quadros de Tributo Conta x Tributo "
                                "Discriminação não conferem.") +
                 kQuebraQuadros + QStringLiteral("Conta = ") + c.Conta + kQuebraQuadros +
                 QStringLiteral("Quadro Conta = ") + FormatarValor(c.Inicial) + kQuebraQuadros +
                 QStringLiteral("Quadro Discriminação  = ") + FormatarValor(di));
        if (df > c.Final)
            erro(QStringLiteral("O saldo Final Individual da conta nos quadros de Tributo Conta x Tributo "
                                "Discriminação não conferem.") +
                 kQuebraQuadros + QStringLiteral("Conta = ") + c.Conta + kQuebraQuadros +
                 QStringLiteral("Quadro Conta = ") + FormatarValor(c.Final) + kQuebraQuadros +
                 QStringLiteral("Quadro Discriminação  = ") + FormatarValor(df));
    }
    // Catches what the loop cannot see: an account with 50.00 in the discrimination and no row in
    // Tributo_Conta is never visited there, yet its amount raises this total. Conversely, an
    // excess in one account can be hidden here by a shortfall in another, so both levels are
    // needed.
    if (centavos(ti) > totalInicial)
        erro(QStringLiteral(
                 "O saldo Inicial Totalizado dos quadros de Tributo Conta x Tributo Discriminação não conferem.") +
             kQuebraQuadros + QStringLiteral("Quadro Conta = ") + FormatarValor(totalInicial) + kQuebraQuadros +
             QStringLiteral("Quadro Discriminação  = ") + FormatarValor(ti));
    if (centavos(tf) > totalFinal)
        erro(QStringLiteral(
                 "O saldo Final Totalizado dos quadros de Tributo Conta x Tributo Discriminação não conferem.") +
             kQuebraQuadros + QStringLiteral("Quadro Conta = ") + FormatarValor(totalFinal) + kQuebraQuadros +
             QStringLiteral("Quadro Discriminação  = ") + FormatarValor(tf));
}

// Entry point for the composition checks; at present it consists of the zero-amount check alone.
void TValidaQuadrosDoBalancete::ValidarComposicaoPFCDA() { ValidarLancamentoZeradoPFCDA(); }

// Goes through the composition entries of the operator and quarter and adds one finding for each
// entry without any amount, worded so that the user can locate it by participant and programme.
void TValidaQuadrosDoBalancete::ValidarLancamentoZeradoPFCDA()
{
    // Null is tested apart from zero because a comparison with null is not true in SQL. A null
    // credit with a debit of 0 gives Zerado 1; a credit of 0 with a debit of 5 gives 0.
    TKVQueryPtr q = KVData::CreateQuery(
        // Whether a row has no amount is read with the row, not asked again for each row.
        QStringLiteral(
            "select ComposicaoPFCDAID, ProgramaFundo, SaldoCredor, SaldoDevedor, Identificador, PartFundo, "
            "case when (SaldoCredor is null or SaldoCredor = 0) and (SaldoDevedor is null or SaldoDevedor = 0) "
            "then 1 else 0 end as Zerado from ComposicaoPFCDA where ID_Operadora = :pID_Operadora and ID_Trimestre = "
            ":pID_Trimestre "
            "order by ComposicaoPFCDAID"));
    // This query is created directly instead of through Consulta, so both keys have to be set here
    // before it is opened.
    q->SetParam(QStringLiteral("pID_Operadora"), m_contexto.IdOperadora);
    q->SetParam(QStringLiteral("pID_Trimestre"), m_contexto.IdTrimestre);
    q->Open(QStringLiteral("ler a composição do PFCDA"));
    for (; !q->Eof(); q->Next()) {
        const QString identificador = q->FieldByName(QStringLiteral("Identificador")).toString();
        // The length picks the mask: six characters are formatted as an ANS registration, and any
        // other length, an empty one included, as a CNPJ.
        const QString texto = KVString::FormatMask(
            identificador, identificador.size() == 6 ? TFormatMask::fmRegistroANS : TFormatMask::fmCNPJ);
        // The label depends on PartFundo and not on the identifier's length, so the two choices
        // are independent; the second label names both kinds of number for that reason.
        const QString rotulo = q->FieldByName(QStringLiteral("PartFundo")).toString() == QLatin1String("FCA")
                                   ? QStringLiteral("Registro ANS da Operadora Participante: ")
                                   : QStringLiteral("CNPJ ou nº Registro ANS da administradora: ");
        // The row's key goes along as the last argument, tying the finding to that entry; the
        // other findings here concern totals or accounts and pass none.
        if (q->FieldByName(QStringLiteral("Zerado")).toInt() == 1)
            AdicionarErro(QStringLiteral("Erro"),
                          QStringLiteral("Composição PFCDA"),
                          QStringLiteral("O lançamento não possui valor lançado") + kQuebraQuadros + kQuebraQuadros +
                              rotulo + texto + kQuebraQuadros + QStringLiteral("Denominação do Programa/Fundo: ") +
                              q->FieldByName(QStringLiteral("ProgramaFundo")).toString(),
                          q->FieldByName(QStringLiteral("ComposicaoPFCDAID")).toString());
    }
}
