// The intercâmbio quadros (balances with other operators for care given to each
// other's beneficiaries) against the trial-balance accounts that hold them.
#include "validation/financial/valida_intercambio.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "periods/balance/balancete_entity.h"

#include <QDate>

namespace {

// Compares the totals of the Intercambio and Intercambio_Eventual tables with the trial-balance
// accounts, one side at a time: "R" for receivable and "P" for payable. The methods named after a
// year only supply account lists to CompararIntercambio, while the eventual section goes through
// CompararIntercambioEventual, which also splits by coverage. Both get the table total from
// SomaQuadroIntercambio and the account total from m_contexto.Balancete. The payable part of the
// eventual section ends with a separate search for receivable and payable rows that share operator
// and due date.
const QString kQuebraIntercambio = QStringLiteral("\r\n");
const QString kQuadroEventual = QStringLiteral("Intercâmbio Eventual");

} // namespace

// The statement must return its sum as the first column and contain :ptipo. It must contain
// :ptipoCobertura exactly when cobertura is not empty, because the parameter is set only then.
TKVCurrency TValidaIntercambio::SomaQuadroIntercambio(const QString &sql, const QString &tipo, const QString &cobertura)
{
    TKVQueryPtr q = Consulta(sql);
    q->SetParam(QStringLiteral("ptipo"), tipo);
    if (!cobertura.isEmpty())
        q->SetParam(QStringLiteral("ptipoCobertura"), cobertura);
    q->Open(QStringLiteral("somar o quadro de intercâmbio"));
    // No end-of-data test is needed: a sum without grouping returns one row even when nothing
    // matches, with a null that is handed to FromField.
    return QuadroValor::FromField(q->FieldValue(0));
}

void TValidaIntercambio::CompararIntercambio(const QStringList &receber, const QStringList &pagar)
{
    // The entries hold references to the two argument lists, which outlive the loop. Pairing each
    // list with its type and label lets both sides share one comparison.
    const struct {
        const QStringList &contas;
        const char *tipo;
        const char *lado;
    } lados[] = {{receber, "R", "Receber"}, {pagar, "P", "Pagar"}};
    for (const auto &l : lados) {
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(l.contas);
        const TKVCurrency quadro = SomaQuadroIntercambio(
            QStringLiteral("select sum(saldo) as Total_Saldo from Intercambio where id_operadora = :pid_operadora and "
                           "id_trimestre = :pid_trimestre and tipo = :ptipo"),
            QString::fromLatin1(l.tipo),
            QString());
        // A side that agrees is skipped with continue, not return, so the payable side is checked
        // whatever the result of the receivable one.
        if (ValoresIguais(balancete, quadro))
            continue;
        AdicionarErro(QStringLiteral("Erro"),
                      QStringLiteral("Intercâmbio ") + QString::fromLatin1(l.lado),
                      QStringLiteral("Total das contas ") + l.contas.join(QStringLiteral(" + ")) +
                          QStringLiteral(" está divergente do Quadro de Intercâmbio ") + kQuebraIntercambio +
                          QStringLiteral("Quadro Intercâmbio = ") + FormatarValor(quadro) + kQuebraIntercambio +
                          QStringLiteral(" Balancete = ") + FormatarValor(balancete));
    }
}

// The quarter is not tested in this method or in the 2011 and 2012 ones, so the caller has to pick
// the one whose accounts fit the period.
void TValidaIntercambio::ValidarIntercambio2010()
{
    m_contexto.NomeQuadro = QStringLiteral("Demonstrativo Intercâmbio");
    CompararIntercambio({QStringLiteral("123411300"),
                         QStringLiteral("123412300"),
                         QStringLiteral("123421300"),
                         QStringLiteral("123422300")},
                        {QStringLiteral("213519300"), QStringLiteral("213529300")});
}

// Unlike the 2010 method, this one and the 2012 one leave m_contexto.NomeQuadro as they find it.
void TValidaIntercambio::ValidarIntercambio2011()
{
    CompararIntercambio({QStringLiteral("124119210"), QStringLiteral("124219210")}, {QStringLiteral("214119210")});
}

void TValidaIntercambio::ValidarIntercambio2012()
{
    CompararIntercambio({QStringLiteral("124119220"), QStringLiteral("124219220")}, {QStringLiteral("214119200")});
}

void TValidaIntercambio::ValidarIntercambioEventual()
{
    // The section name is set once, before both halves run, and neither half sets it again;
    // calling a half by itself would keep the previous name.
    m_contexto.NomeQuadro = kQuadroEventual;
    ValidarIntercambioEventualReceber();
    ValidarIntercambioEventualPagar();
}

// Tests one pair of type and coverage. Coverage must not be empty, since the statement has a
// parameter for it, and should be "H" or "O": the message labels everything other than "H" as
// Odontológico.
void TValidaIntercambio::CompararIntercambioEventual(const QString &tipo,
                                                     const QString &cobertura,
                                                     const QStringList &contas)
{
    const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(contas);
    const TKVCurrency quadro = SomaQuadroIntercambio(
        QStringLiteral("select sum(saldoIntercambio) as Total_Saldo from Intercambio_Eventual where id_operadora = "
                       ":pid_operadora and id_trimestre = :pid_trimestre and tipo = :ptipo and tipoCobertura = "
                       ":ptipoCobertura"),
        tipo,
        cobertura);
    if (ValoresIguais(balancete, quadro))
        return;
    // A sorted copy is used for the message only, so the text does not depend on the order in
    // which the caller listed the codes: 124119022, 124119021 is shown as 124119021, 124119022.
    QStringList ordenadas = contas;
    ordenadas.sort();
    AdicionarErro(
        QStringLiteral("Erro"),
        kQuadroEventual,
        QStringLiteral("Total das contas ") + ordenadas.join(QStringLiteral(", ")) +
            (cobertura == QLatin1String("H") ? QStringLiteral(" (Hospitalar)") : QStringLiteral(" (Odontológico)")) +
            QStringLiteral(" está divergente do Quadro de Intercâmbio Eventual") + kQuebraIntercambio +
            QStringLiteral("Quadro Intercâmbio Eventual = ") + FormatarValor(quadro) + kQuebraIntercambio +
            QStringLiteral(" Balancete = ") + FormatarValor(balancete));
}

void TValidaIntercambio::ValidarIntercambioEventualReceber()
{
    // From 201701 on, each coverage adds a second receivable account, the one ending in 21. For
    // "201604" the hospital total is 124119022 alone; for "201701" it is 124119022 plus 124119021.
    // Adding the second account to earlier quarters would change the totals they are compared
    // with.
    const bool de2017 = m_contexto.IdTrimestre >= QLatin1String("201701");
    CompararIntercambioEventual(QStringLiteral("R"),
                                QStringLiteral("H"),
                                de2017 ? QStringList{QStringLiteral("124119022"), QStringLiteral("124119021")}
                                       : QStringList{QStringLiteral("124119022")});
    CompararIntercambioEventual(QStringLiteral("R"),
                                QStringLiteral("O"),
                                de2017 ? QStringList{QStringLiteral("124129022"), QStringLiteral("124129021")}
                                       : QStringList{QStringLiteral("124129022")});
}

// Works in two steps: the payable totals by coverage, then a row-by-row search for due dates that
// appear on both sides. The search runs even when the totals diverge.
void TValidaIntercambio::ValidarIntercambioEventualPagar()
{
    CompararIntercambioEventual(QStringLiteral("P"), QStringLiteral("H"), {QStringLiteral("211119033")});
    CompararIntercambioEventual(QStringLiteral("P"), QStringLiteral("O"), {QStringLiteral("211129033")});

    TKVQueryPtr receber = Consulta(
        QStringLiteral("select registroOperadora, dataVencimento from Intercambio_Eventual where id_operadora = "
                       ":pid_operadora and id_trimestre = :pid_trimestre and tipo = :ptipo order by dataVencimento, "
                       "registroOperadora"));
    receber->SetParam(QStringLiteral("ptipo"), QStringLiteral("R"));
    receber->Open(QStringLiteral("ler os valores a receber do Intercâmbio Eventual"));
    // Each receivable row starts its own lookup among the payable rows, so the number of
    // statements grows with the receivable rows. Two receivable rows with the same operator and
    // date each give a warning.
    for (; !receber->Eof(); receber->Next()) {
        const QString registro = receber->FieldValue(0).toString();
        const QDate vencimento = receber->FieldValue(1).toDate();
        // Only the existence of a match matters, so one row is enough. Operator and date must both
        // agree: the same date with another operator, or the same operator one day later, is no
        // match. Coverage is not compared, so a hospital receivable can match a dental payable.
        TKVQueryPtr pagar = Consulta(QStringLiteral(
            "select first 1 registroOperadora from Intercambio_Eventual where id_operadora = :pid_operadora "
            "and id_trimestre = :pid_trimestre and tipo = :ptipo and dataVencimento = :pDataVencimento and "
            "registroOperadora = :pregistroOperadora"));
        pagar->SetParam(QStringLiteral("ptipo"), QStringLiteral("P"));
        pagar->SetParam(QStringLiteral("pDataVencimento"), vencimento);
        pagar->SetParam(QStringLiteral("pregistroOperadora"), registro);
        pagar->Open(QStringLiteral("procurar o mesmo vencimento a pagar do Intercâmbio Eventual"));
        if (pagar->Eof())
            continue;
        // This is a warning because the data is valid in itself, as the text says. The last
        // argument is a key built from the type "R", the operator and the date, so the warning
        // refers to the receivable row and not to the payable one it matched.
        AdicionarErro(QStringLiteral("Aviso"),
                      kQuadroEventual,
                      QStringLiteral("A operadora ") + registro + QStringLiteral(" tem a mesma data de vencimento (") +
                          vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(") para os valores a receber e a pagar. Apesar de estar correto, a ANS está "
                                         "recusando este tipo de apontamento, altere a data do a pagar ou receber."),
                      IntercambioEventual::ChaveLinha(QStringLiteral("R"), registro, vencimento));
    }
}
