#include "shell/ui/main/zq_shell_services.h"

#include "entities/model/zq_lib.h"
#include "framework/net/kv_net_mail.h"
#include "framework/report/kv_report_mail.h"
#include "framework/system/kv_service_registry.h"

namespace ZQShellServices {

void Register()
{
    // One client for the whole run, configured again from the options at every call,
    // so that a changed setting is used by the next message. Left unconfigured when
    // the options have no row: the send window then refuses to send.
    KVServiceRegistry::Register<IKVReportMailClient *()>(QString::fromLatin1(ConfigurarSMTPService), [] {
        static TKVClientSmtp client;
        static TKVReportSmtpClient adapter(&client);
        client = TKVClientSmtp();
        TZQLib::ConfigurarSMTP(client);
        return static_cast<IKVReportMailClient *>(&adapter);
    });
    KVServiceRegistry::Register<TKVReportMailAddress()>(QString::fromLatin1(ConfigurarMailAddressService), [] {
        TKVMailAddress address;
        TZQLib::ConfigurarMailAddress(address);
        return TKVReportMailAddress{address.Address, address.DisplayName};
    });
}

} // namespace ZQShellServices
