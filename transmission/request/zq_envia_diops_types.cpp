/*
 * Derives the kind of a financial filing from its quarter, and the label and file type from a
 * kind. EhFinanceiro tests a range of enum numbers, so a new financial kind must be numbered
 * inside that range, or Rotulo and TipoArquivo will not treat it as quarterly.
 */
#include "transmission/request/zq_envia_diops_types.h"

namespace ZQEnviaDIOPSTypes {

TTipoXML TipoXMLFinanceiro(const QString &trimestre)
{
    const QString ano = trimestre.left(4);
    // Four-digit years sort as text as they do as numbers. An empty quarter sorts below "2015" and
    // lands here too.
    if (ano <= QLatin1String("2015"))
        return XMLFinanceiroAte2015;
    if (ano == QLatin1String("2016"))
        return XMLFinanceiro2016;
    if (ano == QLatin1String("2017"))
        return XMLFinanceiro2017;
    if (ano == QLatin1String("2018"))
        return XMLFinanceiro2018;
    // 2020 has no kind of its own.
    if (ano == QLatin1String("2019") || ano == QLatin1String("2020"))
        return XMLFinanceiro2019;
    if (ano == QLatin1String("2021"))
        return XMLFinanceiro2021;
    if (ano == QLatin1String("2022"))
        return XMLFinanceiro2022;
    // Later years end here as well: "202401" gives XMLFinanceiro2023.
    return XMLFinanceiro2023;
}

bool EhFinanceiro(TTipoXML tipo) { return tipo >= XMLFinanceiroAte2015 && tipo <= XMLFinanceiro2024; }

QString Rotulo(TTipoXML tipo)
{
    if (tipo == XMLCadastral)
        return QStringLiteral("Cadastral");
    if (EhFinanceiro(tipo))
        return QStringLiteral("Trimestral");
    if (tipo == XMLMensal)
        return QStringLiteral("Mensal");
    return QString();
}

QString TipoArquivo(TTipoXML tipo)
{
    if (tipo == XMLCadastral)
        return QStringLiteral("DIOPS_CADASTRAL");
    if (EhFinanceiro(tipo))
        return QStringLiteral("DIOPS_TRIMESTRAL");
    if (tipo == XMLMensal)
        return QStringLiteral("DIOPS_MENSAL");
    return QStringLiteral("DIOPS_INDEFINIDO");
}

} // namespace ZQEnviaDIOPSTypes
