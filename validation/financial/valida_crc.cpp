// The checks of the two risk-based capital sections: the investment funds and the
// credits and debits, against themselves and against the trial balance.
#include "validation/financial/valida_crc.h"

#include "entities/quadros/quadro_valor.h"
#include "periods/balance/balancete_entity.h"

namespace {

const QString kQuebraCrc = QStringLiteral("\r\n");

// The text starts with a line break so that it can be joined directly to the "not filled in"
// notice of either section.
QString notaCrc()
{
    return kQuebraCrc +
           QStringLiteral("Preenchimento obrigatório somente para operadoras que optaram pela antecipação do ") +
           kQuebraCrc +
           QStringLiteral("Capital Baseado em Risco até 2022 e obrigatório para todas as operadoras a partir de 2023");
}

// Both limits are included: 0 and 100 pass, while 100.01 or -0.01 fails.
bool percentualValido(const TKVCurrency &v) { return v >= TKVCurrency() && v <= TKVCurrency::FromInteger(100); }

} // namespace

// Loads five fields of one row, stops with a notice if all are zero, and otherwise checks two
// percentages, the sum of fields 1 and 3, and field 5 against the balance. After the empty test
// errors add up, so one run can report several.
void TValidaCRC::ValidarFundosInvestimentosCRC()
{
    // The ids compare as text in time order: "202004" sorts before "202101", so the section is
    // skipped for every quarter before 2021.
    if (m_contexto.IdTrimestre < QLatin1String("202101"))
        return;
    const QString quadro = QStringLiteral("Fundos Investimentos CRC");
    TKVQueryPtr q = Consulta(QStringLiteral("SELECT VL_CAMPO1, VL_CAMPO2, VL_CAMPO3, VL_CAMPO4, VL_CAMPO5 "
                                            "FROM FUNDOS_INVESTIMENTOS_CRC WHERE ID_OPERADORA = :pid_operadora "
                                            "and ID_TRIMESTRE = :pid_trimestre"));
    q->Open(QStringLiteral("ler o quadro Fundos Investimentos CRC"));
    // Six slots let the index equal the field number, which leaves slot 0 unused. If there is no
    // row, the amounts keep their default value.
    TKVCurrency campo[6];
    if (!q->Eof())
        for (int i = 1; i <= 5; ++i)
            campo[i] = QuadroValor::FromField(q->FieldByName(QStringLiteral("VL_CAMPO%1").arg(i)));
    // Each field is tested by itself and not through a sum, so 5 and -5 do not cancel out and pass
    // for an empty section. A missing row and a row of zeros end in the same notice.
    bool vazio = true;
    for (int i = 1; i <= 5; ++i)
        vazio = vazio && campo[i].IsZero();
    if (vazio) {
        AdicionarErro(QStringLiteral("Aviso"),
                      quadro,
                      QStringLiteral("O quadro Fundos Investimentos CRC não foi preenchido.") + notaCrc());
        return;
    }
    // Fields 2 and 4 hold percentages and the rest hold amounts, so only these two have a range.
    // They play no part in the sum below.
    for (int i : {2, 4})
        if (!percentualValido(campo[i]))
            AdicionarErro(
                QStringLiteral("Erro"),
                quadro,
                QStringLiteral("O valor do CAMPO%1 deve estar entre 0 e 100, pois trata-se de um percentual.").arg(i) +
                    kQuebraCrc + QStringLiteral("Valor no Quadro: ") + FormatarValor(campo[i]));
    // With 600.00 in field 1 and 400.00 in field 3, field 5 has to be 1000.00.
    const TKVCurrency soma = campo[1] + campo[3];
    if (!ValoresIguais(campo[5], soma))
        AdicionarErro(QStringLiteral("Erro"),
                      quadro,
                      QStringLiteral("O valor do CAMPO5 deve coincidir com a soma dos valores do CAMPO1 e CAMPO3.") +
                          kQuebraCrc + QStringLiteral("Valor CAMPO5: ") + FormatarValor(campo[5]) + kQuebraCrc +
                          QStringLiteral("Valor CAMPO1 + CAMPO3: ") + FormatarValor(soma));
    // ContaServices is shared through the context. It has to be loaded before Value() feeds the
    // sum and ToString() feeds the message, so that the accounts named are those that were added
    // up.
    m_contexto.ContaServices->AddValues({QStringLiteral("12211902"),
                                         QStringLiteral("12212902"),
                                         QStringLiteral("12213901"),
                                         QStringLiteral("12221902"),
                                         QStringLiteral("12222902"),
                                         QStringLiteral("12223901"),
                                         QStringLiteral("13111902"),
                                         QStringLiteral("13112902"),
                                         QStringLiteral("13113901"),
                                         QStringLiteral("13121902"),
                                         QStringLiteral("13122902"),
                                         QStringLiteral("13123901")},
                                        true);
    // Field 5 is compared with the balance even when it already failed against fields 1 and 3, so
    // both errors can appear together.
    const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(m_contexto.ContaServices->Value());
    if (!ValoresIguais(balancete, campo[5]))
        AdicionarErro(QStringLiteral("Erro"),
                      quadro,
                      QStringLiteral("O valor do CAMPO5 deve ser o mesmo do total nas contas contábeis ") +
                          m_contexto.ContaServices->ToString(QStringLiteral(", ")) + kQuebraCrc +
                          QStringLiteral("Valor no quadro: ") + FormatarValor(campo[5]) + kQuebraCrc +
                          QStringLiteral("Valor no Balancete: ") + FormatarValor(balancete));
}

// Adds up all rows of the section for the operator and quarter in one query, then compares five
// column totals with their accounts. As with the funds, an empty section gives one notice and ends
// the method.
void TValidaCRC::ValidarCreditosDebitosCRC()
{
    if (m_contexto.IdTrimestre < QLatin1String("202101"))
        return;
    TKVQueryPtr q = Consulta(QStringLiteral(
        "SELECT COUNT(ID_OPERADORA) AS RECORDCOUNT, SUM(VL_CAMPO2) AS TT_CAMPO2, SUM(VL_CAMPO3) AS TT_CAMPO3, "
        "SUM(VL_CAMPO8) AS TT_CAMPO8, SUM(VL_CAMPO9) AS TT_CAMPO9, SUM(VL_CAMPO10) AS TT_CAMPO10 "
        "FROM CREDITOS_DEBITOS_CRC WHERE ID_OPERADORA = :pid_operadora and ID_TRIMESTRE = :pid_trimestre"));
    q->Open(QStringLiteral("ler o quadro Créditos e Débitos CRC"));
    // An aggregate query returns a row even when nothing matched, so Eof alone would not reveal an
    // empty section; the row count does.
    if (q->Eof() || q->FieldByName(QStringLiteral("RECORDCOUNT")).toLongLong() == 0) {
        AdicionarErro(QStringLiteral("Aviso"),
                      QStringLiteral("Créditos e Débitos CRCC"),
                      QStringLiteral("O quadro Créditos e Débitos CRC não foi preenchido. ") + notaCrc());
        return;
    }
    const auto total = [&q](const char *coluna) {
        return QuadroValor::FromField(q->FieldByName(QString::fromLatin1(coluna)));
    };

    // The ten codes differ in their fifth digit and run from 12410902 to 12419902.
    QStringList campo3;
    for (int d = 0; d <= 9; ++d)
        campo3 << QStringLiteral("1241") + QString::number(d) + QStringLiteral("902");
    // Three nested loops give eight codes, starting with 211111033 and 231111033 and ending with
    // 231122033. The order affects only how the accounts are listed in the message.
    QStringList campo9;
    for (int d = 1; d <= 2; ++d)
        for (const char *fim : {"1033", "2033"})
            for (const char *inicio : {"2111", "2311"})
                campo9 << QString::fromLatin1(inicio) + QString::number(d) + QString::fromLatin1(fim);
    // Each entry holds a column total, the accounts that must match it and the start of its
    // message. The account list is added to the text later, so the message must end where that
    // list can follow.
    const struct {
        TKVCurrency quadro;
        QStringList contas;
        QString mensagem;
    } comparacoes[] = {
        // clang-format off
        {total("TT_CAMPO2"),
         {QStringLiteral("1234")},
         QStringLiteral(
             "O Total dos valores dos créditos do CAMPO2 deve ser o mesmo do Total agregado na conta contábil ")},
        {total("TT_CAMPO3"), campo3,
         QStringLiteral(
             "O Total dos valores dos créditos do CAMPO3 deve ser o mesmo Total agregado das contas Contábeis ")},
        {total("TT_CAMPO8"),
         {QStringLiteral("2135")},
         QStringLiteral(
             "O Total dos valores dos Débitos do CAMPO8 deve ser o mesmo Total agregado das contas Contábeis ")},
        {total("TT_CAMPO9"), campo9,
         QStringLiteral(
             "O Total dos valores dos Débitos do CAMPO9 deve ser o mesmo Total agregado das contas Contábeis ")},
        {total("TT_CAMPO10"),
         {QStringLiteral("214889082")},
         QStringLiteral(
             "O Total dos valores dos Débitos do CAMPO10 deve ser o mesmo Total agregado das contas Contábeis ")},
        // clang-format on
    };
    for (const auto &c : comparacoes) {
        // The shared account list is loaded again for each entry, before the sum and the message
        // read it. Moving this out of the loop would compare every total with the same accounts.
        m_contexto.ContaServices->AddValues(c.contas, true);
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(m_contexto.ContaServices->Value());
        // A match moves on to the next entry; each mismatch is reported separately, so up to five
        // errors can come from one run.
        if (ValoresIguais(balancete, c.quadro))
            continue;
        AdicionarErro(QStringLiteral("Erro"),
                      QStringLiteral("Créditos e Débitos CRC"),
                      c.mensagem + m_contexto.ContaServices->ToString(QStringLiteral(", ")) + kQuebraCrc +
                          QStringLiteral("Valor no quadro: ") + FormatarValor(c.quadro) + kQuebraCrc +
                          QStringLiteral("Valor no Balancete: ") + FormatarValor(balancete));
    }
}
