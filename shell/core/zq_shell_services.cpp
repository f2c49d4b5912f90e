#include "shell/core/zq_shell_services.h"

#include "entities/model/zq_lib.h"
#include "framework/net/kv_net_mail.h"

namespace ZQShellServices {

IKVReportMailClient *ClienteSMTP()
{
    static TKVClientSmtp client;
    static TKVReportSmtpClient adapter(&client);
    client = TKVClientSmtp();
    TZQLib::ConfigurarSMTP(client);
    return &adapter;
}

TKVReportMailAddress RemetenteEmail()
{
    TKVMailAddress address;
    TZQLib::ConfigurarMailAddress(address);
    return TKVReportMailAddress{address.Address, address.DisplayName};
}

} // namespace ZQShellServices
