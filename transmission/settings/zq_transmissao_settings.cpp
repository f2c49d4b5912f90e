#include "transmission/settings/zq_transmissao_settings.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"

namespace ZQTransmissaoSettings {

QString NamespaceBase()
{
    // The namespaces are "http://" names whatever scheme the setting is written with.
    const QString site = KVNetSettings::SiteHost(KVNetSettings::RegulatorSite);
    return site.isEmpty() ? QString() : QStringLiteral("http://") + site;
}

bool ManterArquivoXMLAtivo()
{
    return KVString::ToBoolean(KVString::Trim(KVNetSettings::Value(ManterArquivoXML)));
}

} // namespace ZQTransmissaoSettings
