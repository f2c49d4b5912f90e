/*
 * Builds the catalogue of web addresses by joining each site's configured host to a fixed path,
 * and finds the XML namespaces of the filing schemas. LoadURL holds the addresses, and
 * SchemaFileOfNamespace the schema file for the namespace keys among them. SchemaNamespace brings
 * both together and lets the reference folder settle the result. The map is rebuilt at each call
 * and nothing is kept in between.
 */
#include "framework/net/dll_lib.h"

#include "framework/files/kv_reference_folder.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"

namespace TDLL_Lib {

namespace {
// scheme://host + path (+ ?query); empty when the site's host is not configured
// or not an address. The setting may carry its own scheme; this one is used.
QString address(const QString &scheme, const char *site, const QString &path, const QString &query = QString())
{
    // A malformed setting is no address; the send path reports it by name.
    const QString host = KVNetSettings::Site(site).Host;
    // Without this test a missing host would leave a scheme and path that look like a filled-in
    // address; empty text lets SchemaNamespace fall back on the schema file.
    if (host.isEmpty())
        return QString();
    QString url = scheme + QStringLiteral("://") + host + path;
    // Path "/a" with query "b=1" ends in "/a?b=1"; an empty query adds no question mark.
    if (!query.isEmpty())
        url += QLatin1Char('?') + query;
    return url;
}
} // namespace

QMap<int, QString> LoadURL()
{
    using namespace KVNetSettings;
    const QString https = QStringLiteral("https");
    const QString http = QStringLiteral("http");
    // A site without a host still gets its keys, with empty text, so a caller must test the text
    // and not the key's presence.
    QMap<int, QString> urls;
    urls[1] = address(https, CompanySite, QStringLiteral("/"));
    urls[2] = address(https, CompanySite, QStringLiteral("/contato.php"));
    urls[100] = address(https, ProductSite, QStringLiteral("/"));
    urls[101] = address(https, HelpWiki, QStringLiteral("/wiki/spaces/FOLTRA/overview"));
    urls[102] = address(http,
                        RegulatorSite,
                        QStringLiteral("/images/stories/Plano_de_saude_e_Operadoras/Area_da_Operadora/DIOPS/"
                                       "20171130_controle_de_versao.pdf"));
    urls[103] = address(
        http,
        RegulatorSite,
        QStringLiteral("/index.php/planos-de-saude-e-operadoras/espaco-da-operadora/"
                       "central-de-atendimento-a-operadoras-e-prestadores/index.php"),
        QStringLiteral("option=com_centraldeatendimento&view=operadora&resposta=405&historico=12622057"));
    urls[104] = address(
        https, HelpWiki, QStringLiteral("/wiki/spaces/FOLTRA/pages/44269570/Importa+o+das+Depend+ncias"));
    urls[105] = address(
        https,
        HelpWiki,
        QStringLiteral("/wiki/spaces/FOLTRA/pages/492125/Importa+o+do+Balancete+Trimestral+.txt+ou+csv."));
    urls[106] = address(
        https,
        HelpWiki,
        QStringLiteral("/wiki/spaces/FOLTRA/pages/34439176/Importa+o+do+Balancete+Trimestral+.xls+ou+.xlsx"));
    urls[107] = address(https, HelpWiki, QStringLiteral("/wiki/spaces/FOLTRA/pages/5275650"));
    urls[110] = address(https,
                        HelpWiki,
                        QStringLiteral("/wiki/spaces/FOLTRA/pages/18808835/"
                                       "Importa+o+dos+Ativos+Garantidores+-+Arquivo+.csv+ou+.txt"));
    urls[111] = address(https,
                        HelpWiki,
                        QStringLiteral("/wiki/spaces/FOLTRA/pages/21168153/"
                                       "Importa+o+dos+Ativos+Garantidores+-+Arquivo+.xls+ou+xlsx"));
    const struct {
        int key;
        const char *page;
    } viewPages[] = {
        {112, "3735569"}, {113, "492131"}, {114, "492135"}, {115, "492133"}, {116, "492127"}, {117, "492129"}};
    // These paths carry their own question mark, so the query argument is left out. Key 112 ends
    // in "viewpage.action?pageId=3735569".
    for (const auto &p : viewPages)
        urls[p.key] = address(
            https, HelpWiki, QStringLiteral("/wiki/pages/viewpage.action?pageId=") + QLatin1String(p.page));

    // A namespace is an identifier compared character by character, so its http scheme and missing
    // final slash matter: https here would name another namespace.
    const QString financialNamespace = address(http, RegulatorSite, QStringLiteral("/ws/diops/financeiro/schema"));
    urls[118] = address(http, RegulatorSite, QStringLiteral("/padroes/diops/2016/schemas/Diops2016.xsd"));
    // These keys share one text though they belong to different schemas; only
    // SchemaFileOfNamespace tells them apart, with 119 for 2016 and 138 for 2023.
    for (int key : {119, 123, 125, 132, 134, 136, 138})
        urls[key] = financialNamespace;
    urls[120] = address(http, RegulatorSite, QStringLiteral("/ws/diops/financeiro/schema/v2017/Diops2017.xsd"));
    // The 2017 namespace has the year in it, so 121 is set apart from the shared keys.
    urls[121] = address(http, RegulatorSite, QStringLiteral("/ws/diops/financeiro/schema/v2017"));
    urls[122] = urls[124] = address(http, RegulatorSite, QStringLiteral("/padroes/diops/2018/schemas/Diops2018.xsd"));
    urls[131] = address(http, RegulatorSite, QStringLiteral("/padroes/diops/2019/schemas/Diops2019.xsd"));
    urls[133] = address(http, RegulatorSite, QStringLiteral("/padroes/diops/2021/schemas/Diops2021.xsd"));
    urls[135] = address(http, RegulatorSite, QStringLiteral("/padroes/diops/2022/schemas/Diops2022.xsd"));
    urls[137] = address(http, RegulatorSite, QStringLiteral("/padroes/diops/2023/schemas/Diops2023.xsd"));
    urls[126] = address(
        http,
        RegulatorSite,
        QStringLiteral("/aplicativos-diops/financeiro/diops-xml-2018/diops-xml-2018-quadros-de-detalhamento"));
    urls[127] = address(http,
                        RegulatorSite,
                        QStringLiteral("/component/legislacao/"),
                        QStringLiteral("view=legislacao&task=TextoLei&format=raw&id=MzM1Mw=="));
    urls[128] = address(https, RegulatorIdentity, QStringLiteral("/ans-idp/"));
    urls[129] = address(
        http,
        RegulatorSite,
        QStringLiteral("/aans/noticias-ans/consumidor/"
                       "1793-ans-define-regras-de-reajuste-para-planos-coletivos-com-menos-de-30-beneficiarios"));
    urls[130] = address(
        http,
        RegulatorSite,
        QStringLiteral("/planos-de-saude-e-operadoras/espaco-da-operadora/compromissos-e-interacoes-com-ans/"
                       "solicitacoes-e-consultas/senha-txt"));
    // Key 600 is present but has no address, whatever the settings.
    urls[600] = QString();
    return urls;
}

QString SchemaFileOfNamespace(int key)
{
    // Each case is a namespace key that follows the key of the schema's own address in LoadURL:
    // 118 and 119 for 2016, 137 and 138 for 2023. A new schema needs both keys there and a case
    // here.
    switch (key) {
    case 119:
        return QStringLiteral("Diops2016.xsd");
    case 121:
        return QStringLiteral("Diops2017.xsd");
    case 123:
    case 125:
        return QStringLiteral("Diops2018.xsd");
    case 132:
        return QStringLiteral("Diops2019.xsd");
    case 134:
        return QStringLiteral("Diops2021.xsd");
    case 136:
        return QStringLiteral("Diops2022.xsd");
    case 138:
        return QStringLiteral("Diops2023.xsd");
    default:
        return QString();
    }
}

QString SchemaNamespace(int key)
{
    // A key in neither list passes two empty texts. Key 118 passes an address but no file name, as
    // it stands for a schema file and not for a namespace.
    return KVReferenceFolder::ResolveNamespace(LoadURL().value(key), SchemaFileOfNamespace(key));
}

} // namespace TDLL_Lib
