// The checks of the stipulated-contracts and the contract-grouping sections against
// the trial balance.
#include "validation/financial/valida_contratos.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"

namespace {

const QString kQuebraContratos = QStringLiteral("\r\n");

} // namespace

// Expands the pattern into ten concrete account codes and sums them in a single SomaSaldoFinal
// call. "311111X4" becomes 31111104, 31111114 and so on up to 31111194. The pattern needs at least
// seven characters, because index 6 is overwritten by position, whatever character stands there.
TKVCurrency TValidaContratos::saldoPadraoSetimoDigito(const QString &Padrao) const
{
    // "311111X4": the seventh character stands for any digit.
    QStringList contas;
    // QString::replace changes the string it is called on, so each turn works on a fresh copy and
    // leaves the caller's pattern intact.
    for (int d = 0; d <= 9; ++d)
        contas << QString(Padrao).replace(6, 1, QString::number(d));
    return m_contexto.Balancete.SomaSaldoFinal(contas);
}

// Runs up to three independent checks: a positive balance for an operator that is not a benefit
// administrator, an administrator with no row in the section, and the section total against the
// two accounts. A failure in one does not stop the next.
void TValidaContratos::ValidarContratoEstipulado()
{
    // The section name is written to the shared context and stays there after the method returns.
    m_contexto.NomeQuadro = QStringLiteral("Contrato Estipulado");
    // Quarter ids are compared as text, which follows time order because they are a four-digit
    // year plus a two-digit quarter: "201204" sorts before "201301". The first flag also covers
    // quarters earlier than 2012; the second covers 201301 to 201304.
    const bool de2012 = m_contexto.IdTrimestre < QLatin1String("201301");
    const bool de2013 = !de2012 && m_contexto.IdTrimestre < QLatin1String("201401");
    // The account codes change with the period only in their seventh digit: 1 up to 2012, 0
    // afterwards. The messages below reuse c1 and c2, so the text names the accounts that were
    // really summed.
    const QString c1 = de2012 ? QStringLiteral("123219121") : QStringLiteral("123219021");
    const QString c2 = de2012 ? QStringLiteral("123229121") : QStringLiteral("123229021");
    const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal({c1, c2});

    // Only a balance strictly above zero counts here; a zero or negative one raises nothing, and
    // neither does any balance from 2014 on.
    if (!m_contexto.EAdministradoraBeneficio && TKVCurrency() < balancete && (de2012 || de2013))
        AdicionarErro(QStringLiteral("Erro"),
                      m_contexto.NomeQuadro,
                      QStringLiteral("Foram apontados valores para as contas %1 e/ou %2, ").arg(c1, c2) +
                          kQuebraContratos + QStringLiteral("porém a operadora não é Administradora de Benefícios."));

    // For administrators only the existence of a row matters, hence "first 1". The query filters
    // by operator and not by quarter, so a row from any quarter is enough to keep the notice away.
    if (m_contexto.EAdministradoraBeneficio) {
        TKVQueryPtr q = KVData::CreateQuery(
            QStringLiteral("select first 1 id_operadora from Contrato_Estipulado where id_operadora = :pID_Operadora"));
        q->SetParam(QStringLiteral("pID_Operadora"), m_contexto.IdOperadora);
        q->Open(QStringLiteral("ler o quadro Contrato Estipulado"));
        if (q->Eof())
            AdicionarErro(
                QStringLiteral("Aviso"),
                m_contexto.NomeQuadro,
                QStringLiteral(
                    "Não identificamos preenchimento no quadro \"Contrato Estipulado\", caso a operadora tenha "
                    "contrato estipulado com outra operadora (IN 33)") +
                    kQuebraContratos +
                    QStringLiteral(
                        " deverá preencher com o faturamento trimestral em correlação com o Relatório da Auditoria "
                        "sobre a IN 33 (enviado á ANS via arquivo PDF trimestralmente.)"));
    }

    // From 2014 on the method ends here, so the total is compared with the balance only while one
    // of the two account pairs applies.
    if (!de2012 && !de2013)
        return;
    TKVQueryPtr q = Consulta(QStringLiteral("select sum(total) as ttotal from contrato_estipulado where "
                                            "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("somar o quadro Contrato Estipulado"));
    // A sum without GROUP BY returns one row even when nothing matches, with a null total, so the
    // field can be read without testing Eof first.
    const TKVCurrency quadro = QuadroValor::FromField(q->FieldByName(QStringLiteral("ttotal")));
    if (!ValoresIguais(quadro, balancete))
        AdicionarErro(
            QStringLiteral("Erro"),
            QStringLiteral("Contratos Estipulados"),
            QStringLiteral("Total das contas %1 + %2 está divergente do Quadro de Contratos Estipulados ").arg(c1, c2) +
                kQuebraContratos + QStringLiteral("Quadro Contrato Estipulado = ") + FormatarValor(quadro) +
                kQuebraContratos + QStringLiteral("Balancete = ") + FormatarValor(balancete));
}

// Reads the single total row of the section, the one with codigo -1, and compares six of its
// columns with balances summed by account pattern. The whole table of comparisons is built before
// the loop starts, so balances are also read for entries that are then skipped.
void TValidaContratos::ValidarAgrupamentoContratos()
{
    TKVQueryPtr q = Consulta(QStringLiteral(
        "select VLAdesaoContraprestacao, VLADESAOCCEDIDA, VLAdesaoEvento, VLEmpresarialContraprestacao, "
        "VLEMPRESARIALCCEDIDA, VLEmpresarialEvento from QUADROANALITICO where id_operadora = :pid_operadora "
        "and id_trimestre = :pid_trimestre and codigo = -1"));
    q->Open(QStringLiteral("ler o total do quadro Agrupamento de Contratos"));
    // With no total row every column counts as zero. The comparisons still run, so an account
    // pattern with a balance is reported against an empty section.
    const auto coluna = [&q](const char *nome) {
        return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldByName(QString::fromLatin1(nome)));
    };
    // This flag does two things: it enables the two ceded-premium comparisons and it widens the
    // account pattern used for events.
    const bool de2019 = m_contexto.IdTrimestre >= QLatin1String("201901");
    // Events from 2019 sum the pattern over every digit 1 to 9 in the fourth place.
    const auto eventos = [this, de2019](const QString &padrao) {
        if (!de2019)
            return saldoPadraoSetimoDigito(padrao);
        TKVCurrency soma;
        // Index 3 is the fourth character, so "411111X4" yields "411211X4" for digit 2. Each of
        // the nine patterns then expands to ten codes, 90 accounts in all.
        for (int d = 1; d <= 9; ++d)
            soma += saldoPadraoSetimoDigito(QString(padrao).replace(3, 1, QString::number(d)));
        return soma;
    };
    const QString adesao = QStringLiteral("Planos Coletivo por Adesão");
    const QString empresarial = QStringLiteral("Planos Coletivo por Empresariais");
    // The contas member is text for the message and takes no part in the sum. It must be kept in
    // step with the pattern passed to the balance call beside it; for events from 2019 it reads
    // "411X11X4", showing both variable digits.
    const struct {
        TKVCurrency quadro;
        TKVCurrency balancete;
        QString contas;
        QString mensagem;
        QString nomeQuadro;
        bool executa;
    } comparacoes[] = {
        // clang-format off
        {coluna("VLAdesaoContraprestacao"), saldoPadraoSetimoDigito(QStringLiteral("311111X4")),
         QStringLiteral("311111X4"),
         QStringLiteral("O total de 'Contraprestação Emitida' de %1 difere do total da conta do balancete ")
             .arg(adesao),
         QStringLiteral("Agrupamento de Contratos"), true},
        {coluna("VLADESAOCCEDIDA"), saldoPadraoSetimoDigito(QStringLiteral("311711X4")), QStringLiteral("311711X4"),
         QStringLiteral("O total de 'Contraprestação Cedida' de %1 difere do total da conta do balancete (")
             .arg(adesao),
         QStringLiteral("Agrupamento de Contratos"), de2019},
        {coluna("VLAdesaoEvento"), eventos(QStringLiteral("411111X4")),
         de2019 ? QStringLiteral("411X11X4") : QStringLiteral("411111X4"),
         QStringLiteral("O total de 'Eventos/Sinistros Conhecidos' de %1 difere do total da conta do balancete (")
             .arg(adesao),
         QStringLiteral("Agrupamento de Contratos"), true},
        {coluna("VLEmpresarialContraprestacao"), saldoPadraoSetimoDigito(QStringLiteral("311111X6")),
         QStringLiteral("311111X6"),
         QStringLiteral("O total de 'Contraprestação Emitida' de %1 difere do total da conta do balancete (")
             .arg(empresarial),
         QStringLiteral("Agrupamento de Contratos"), true},
        {coluna("VLEMPRESARIALCCEDIDA"), saldoPadraoSetimoDigito(QStringLiteral("311711X6")),
         QStringLiteral("311711X6"),
         QStringLiteral("O total de 'Contraprestação Cedida' de %1 difere do total da conta do balancete (")
             .arg(empresarial),
         QStringLiteral("Agrupamento de Contrato"), de2019},
        {coluna("VLEmpresarialEvento"), eventos(QStringLiteral("411111X6")),
         de2019 ? QStringLiteral("411X11X6") : QStringLiteral("411111X6"),
         QStringLiteral("O total de 'Eventos/Sinistros Conhecidos' de %1 difere do total da conta do balancete (")
             .arg(empresarial),
         QStringLiteral("Agrupamento de Contratos"), true},
        // clang-format on
    };
    for (const auto &c : comparacoes) {
        // Entries that do not apply to the quarter are dropped before their values are compared;
        // each remaining mismatch gets its own error, so one run can report up to six.
        if (!c.executa || ValoresIguais(c.quadro, c.balancete))
            continue;
        AdicionarErro(QStringLiteral("Erro"),
                      c.nomeQuadro,
                      c.mensagem + c.contas + QStringLiteral(")") + kQuebraContratos + kQuebraContratos +
                          QStringLiteral("Total Quadro: ") + FormatarValor(c.quadro) + kQuebraContratos +
                          QStringLiteral("Total Balancete: ") + FormatarValor(c.balancete));
    }
}
