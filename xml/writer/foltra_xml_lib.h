#pragma once
// Value conversions the filing writers share: the XML date, the state of a
// municipality, the cut to a field width, the transmitting-application text and the
// option it depends on, and the namespace of the older DIOPS schema.
#include "framework/system/kv_system_date.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

namespace TFOLTRAXMLLib {

// "YYYY-MM-DD", the year zero-filled to four digits.
QString RetornaData(TDateTime dData);
// The state (upper case) of the municipality in tb_municipio. Raises EKVError
// "Erro de Base de Dados, o Município "I" não existe!" when it is not there.
QString RetornaUF(const QString &Id_Municipio);
// The first Tam characters of the value; a shorter value comes back whole, never padded.
QString FixLength(const QString &ValueStr, int Tam);
// "FT", the program's version without its points, then "SV" when the XML is sent
// without validation (FT4761 or FT4761SV).
QString GetVersaoAplicativo();
// False only when the options' first row holds "S" (any case) in enviar_xml_sem_validar;
// true when the table has no row.
bool ValidarNoEnvio();

// The four groups of the trial balance a filing writes, in their order: the element's
// name (without prefix) and the first characters of the codes it holds, from ini to fim.
struct TGrupoBalancete {
    const char16_t *Nome;
    char16_t Ini;
    char16_t Fim;
};
inline constexpr TGrupoBalancete GruposBalancete[] = {
    {u"ativo", u'1', u'1'}, {u"passivo", u'2', u'2'}, {u"receita", u'3', u'3'}, {u"despesa", u'4', u'7'}};

// The condition on balancete of one group of the filing: the accounts whose code starts
// with a character from :pini to :pfim (the first character is what decides). Beside it
// stands a range of codes, from :pde to :pate, that holds every such account, so that
// the primary key reads only the group's rows instead of every row of the quarter.
QString GrupoContasCondicao();
// The four parameters of that condition for the group from ini to fim.
QList<QPair<QString, QVariant>> GrupoContasParametros(QChar ini, QChar fim);
// The range alone (:pde, :pate), for a reading that tests the first character of each
// code itself: the engine's test of it costs more than the rest of the reading. Besides
// the groups' accounts it lets through only a few codes next to them, which that test
// leaves out.
QString GrupoContasFaixaCondicao();
// Its two parameters for the groups from ini to fim.
QList<QPair<QString, QVariant>> GrupoContasFaixaParametros(QChar ini, QChar fim);

// Installation setting (ini [XML] DIOPSNamespace, environment DIOPS_XML_DIOPSNAMESPACE)
// holding the namespace of the regulator's older DIOPS schema, which the registration
// and the financial filings before 2016 declare. It has no default.
inline const char *const NamespaceDIOPSSetting = "XML/DIOPSNamespace";
// The setting's value, trimmed; empty when the installation does not set it.
QString NamespaceDIOPS();
// What the user reads when it is not set: the setting and where to write it.
QString NamespaceDIOPSAusente();

// The name nomear gives the moment the clock tells. While a file of that name exists,
// waits for the next second and names again, so that two filings written in the same
// second never share a name (the regulator's name form carries no quarter). Raises,
// naming the file, when the name is still taken after a few seconds.
QString NomeArquivoLivre(const std::function<QString(const QDateTime &)> &nomear);
// The same with the clock and the pause of the caller (tests).
QString NomeArquivoLivre(const std::function<QString(const QDateTime &)> &nomear,
                         const std::function<QDateTime()> &relogio,
                         const std::function<void(int ms)> &esperar);

} // namespace TFOLTRAXMLLib
