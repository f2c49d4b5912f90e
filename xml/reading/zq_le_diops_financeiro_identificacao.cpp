/*
 * Turns the identification element of either layout into a record and a six-character quarter, the
 * year followed by a two-digit quarter number. The older layout derives the quarter from a date
 * and also checks the transaction; the newer one joins two fields as they were filed. Both report
 * a missing element with the same message.
 */
#include "xml/reading/zq_le_diops_financeiro_identificacao.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "xml/reading/kv_xml_node.h"

namespace ZQLeDIOPSFinanceiroIdentificacao {

// The callers pass the name with its prefix, such as "ans:identificacao", so the message shows
// exactly what was searched for.
QString MensagemTagAusente(const QString &tag)
{
    return QStringLiteral("A TAG de identificação do xml não foi encontrada.\r\n"
                          "Verifique se o xml que está sendo importado corresponde ao Trimestre selecionado\r\n\r\n"
                          "TAG: ") +
           tag;
}

QString MensagemNaoFinanceiro(const QString &arquivo)
{
    return QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é um arquivo XML Financeiro do DIOPS");
}

} // namespace ZQLeDIOPSFinanceiroIdentificacao

namespace ZQLeDIOPSFinanceiro {

QList<TKVPropriedade> TIdentificador::Propriedades()
{
    return {{QStringLiteral("RegistroANS"), &RegistroANS},
            {QStringLiteral("RazaoSocial"), &RazaoSocial},
            {QStringLiteral("CNPJ"), &CNPJ},
            {QStringLiteral("Periodo"), &Periodo},
            {QStringLiteral("Transacao"), &Transacao}};
}

QString LerIdentificacao(const TKVXMLNode *elemento,
                         const QString &prefixo,
                         const QString &arquivo,
                         TIdentificador &identificador,
                         QString &competencia)
{
    if (!elemento)
        throw EKVError(ZQLeDIOPSFinanceiroIdentificacao::MensagemTagAusente(prefixo + QStringLiteral("identificador")));
    // The third argument tells the mapping whether the element names carry a prefix.
    KVXMLMapeamento::PreencherObjeto(identificador, elemento, !prefixo.isEmpty(), TKVVarianteMapeamento::Financeiro);
    const QDate data = KVDate::ToQDate(KVDate::XMLDateToDate(identificador.Periodo));
    // Integer division groups the months in threes: for 2015-08-31, (8 - 1) / 3 + 1 is 3, giving
    // "201503".
    competencia = QStringLiteral("%1%2")
                      .arg(data.year(), 4, 10, QLatin1Char('0'))
                      .arg((data.month() - 1) / 3 + 1, 2, 10, QLatin1Char('0'));
    // Tested after competencia is assigned: the caller's variable keeps the quarter even though
    // the raised error discards the return value. The comparison is exact, including case.
    if (identificador.Transacao != u"ENVIO_DIOPS_FINANCEIRO")
        throw EKVError(ZQLeDIOPSFinanceiroIdentificacao::MensagemNaoFinanceiro(arquivo));
    return competencia;
}

} // namespace ZQLeDIOPSFinanceiro

namespace ZQxmlFinanceiro2016 {

// Transacao is listed without the address of a member, so this table gives the mapping nowhere to
// store its text.
QList<TKVPropriedade> TIdentificador::Propriedades()
{
    return {{QStringLiteral("Registro"), &Registro},
            {QStringLiteral("CNPJ"), &CNPJ},
            {QStringLiteral("Ano"), &Ano},
            {QStringLiteral("Trimestre"), &Trimestre},
            {QStringLiteral("Mes"), &Mes},
            {QStringLiteral("Transacao"), TKVOutro{}}};
}

QString LerIdentificacao(const TKVXMLNode *elemento, const QString &prefixo, TIdentificador &identificador)
{
    if (!elemento)
        throw EKVError(ZQLeDIOPSFinanceiroIdentificacao::MensagemTagAusente(prefixo + QStringLiteral("identificacao")));
    KVXMLMapeamento::PreencherObjeto(
        identificador, elemento, !prefixo.isEmpty(), TKVVarianteMapeamento::Financeiro2016);
    // Ano "2016" and Trimestre "1" give "201601". Ano is used as filed, without padding or a
    // check.
    return identificador.Ano + KVString::StrZero(identificador.Trimestre, 2);
}

} // namespace ZQxmlFinanceiro2016
