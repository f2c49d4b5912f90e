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

namespace {

// A positive whole number of seconds from the setting, else the default.
int segundos(const char *nome, int padrao)
{
    bool ok = false;
    const int valor = KVString::Trim(KVNetSettings::Value(nome)).toInt(&ok);
    return ok && valor > 0 ? valor : padrao;
}

} // namespace

int TempoLimiteEnvioSegundos() { return segundos(TempoLimiteEnvio, 600); }

int TempoLimiteRespostaSegundos() { return segundos(TempoLimiteResposta, 300); }

bool ManterArquivoXMLAtivo() { return KVString::ToBoolean(KVString::Trim(KVNetSettings::Value(ManterArquivoXML))); }

} // namespace ZQTransmissaoSettings
