#pragma once
// The e-mail settings of the program options as the shell's windows use them:
// the SMTP client and the sender's address configured from table Opcao.
#include "framework/report/kv_report_mail.h"

namespace ZQShellServices {
// One client for the whole run, configured again from the options at every call,
// so that a changed setting is used by the next message. Left unconfigured when
// the options have no row: the send window then refuses to send.
IKVReportMailClient *ClienteSMTP();
// The sender of the options (empty when none is configured).
TKVReportMailAddress RemetenteEmail();
} // namespace ZQShellServices
