#pragma once
// The product family's shared routines that read product tables: next key, the
// e-mail sender and SMTP client from the options, the default backup settings.
// The ones that need only the framework are in framework/data/zq_lib.h (same namespace).
#include "framework/data/zq_lib.h"

#include <QString>

class TKVConnection;
class TKVMailAddress;
class TKVClientSmtp;

namespace TZQLib {

// Largest value of the column plus one (1 for an empty table); a blank field name
// means the table name followed by "ID". Nothing is reserved.
qint64 GetSYSSequence(const QString &tabela, const QString &fieldName = QString());

// Display name and address from the options' SMTPNome and SMTPEmail; false (address
// untouched) when the options have no row.
bool ConfigurarMailAddress(TKVMailAddress &mailAddress);

// Server, port, user, password and security from the options ("SSL": TLS from the
// first byte; "TLS": STARTTLS that must succeed). The client is configured whenever
// the row exists; true only when server, user and password are filled and the port
// is not 0. The password is decrypted only into the client.
bool ConfigurarSMTP(TKVClientSmtp &clientSMTP);

// Inserts the default backup settings (automatic, every 7 days from today, into the
// program's folder) when BackupConfig has no row at all; an empty operator id is NULL.
void UpdateBackupConfigDadosDefault(TKVConnection *conn, const QString &operadoraID);

} // namespace TZQLib
