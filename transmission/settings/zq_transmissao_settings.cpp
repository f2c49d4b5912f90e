#include "transmission/settings/zq_transmissao_settings.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"

namespace ZQTransmissaoSettings {

QString NamespaceBase()
{
    QString site = KVString::Trim(KVNetSettings::Value(KVNetSettings::RegulatorSite));
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site.isEmpty() ? QString() : QStringLiteral("http://") + site;
}

bool ManterArquivoXMLAtivo()
{
    return KVString::ToBoolean(KVString::Trim(KVNetSettings::Value(ManterArquivoXML)));
}

} // namespace ZQTransmissaoSettings
