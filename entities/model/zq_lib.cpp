/*
 * Holds helpers that share no state: one asks TKVGenerator for a table's sequence value, two fill
 * mail settings from Opcao, and one stores a default backup configuration. The mail readers use
 * the first row of an unfiltered query, so Opcao is treated as a table of one row. Without a row
 * they return false and leave the caller's object untouched.
 */
#include "entities/model/zq_lib.h"

#include "entities/model/kv_data_sequence.h"
#include "framework/data/kv_data.h"
#include "framework/net/kv_net_mail.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"

namespace TZQLib {

qint64 GetSYSSequence(const QString &tabela, const QString &fieldName)
{
    // A blank fieldName falls back to the trimmed table name plus ID, so Opcao gives OpcaoID. A
    // name that is given is passed on untrimmed.
    const QString field = KVString::Trim(fieldName).isEmpty() ? KVString::Trim(tabela) + QStringLiteral("ID")
                                                              : fieldName;
    TKVGenerator generator;
    return generator.SYSSequence(tabela, field);
}

bool ConfigurarMailAddress(TKVMailAddress &mailAddress)
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("Select SMTPNome, SMTPEmail from Opcao "), true, QStringLiteral("ler o remetente dos e-mails"));
    if (q->Eof())
        return false;
    mailAddress.DisplayName = q->FieldByName(QStringLiteral("SMTPNome")).toString();
    mailAddress.Address = q->FieldByName(QStringLiteral("SMTPEmail")).toString();
    return true;
}

bool ConfigurarSMTP(TKVClientSmtp &clientSMTP)
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral(
            "Select SMTPServidor, SMTPPorta, SMTPUsuario, SMTPSenha, SMTPTipoConexao, SMTPNome, SMTPEmail from Opcao "),
        true,
        QStringLiteral("ler a configuração de envio de e-mails"));
    if (q->Eof())
        return false;
    const QString servidor = q->FieldByName(QStringLiteral("SMTPServidor")).toString();
    const QString usuario = q->FieldByName(QStringLiteral("SMTPUsuario")).toString();
    const int porta = q->FieldByName(QStringLiteral("SMTPPorta")).toInt();
    const QString tipo = KVString::Trim(q->FieldByName(QStringLiteral("SMTPTipoConexao")).toString());
    // The password is stored in protected form and has to be turned back before the client can use
    // it.
    const QString senha = KVSecret::Unprotect(q->FieldByName(QStringLiteral("SMTPSenha")).toString());
    clientSMTP.Host = servidor;
    clientSMTP.Credentials.UserName = usuario;
    clientSMTP.Credentials.Password = senha;
    clientSMTP.Port = porta;
    // At most one of the two flags is on; a type other than SSL or TLS, or an empty one, leaves
    // both off.
    clientSMTP.EnableSSL = KVString::Equals(tipo, QStringLiteral("SSL"));
    clientSMTP.EnableStartTLS = KVString::Equals(tipo, QStringLiteral("TLS"));
    // The client has already been filled when this is false, so callers must check the result
    // before they send.
    return !KVString::Trim(usuario).isEmpty() && !KVString::Trim(servidor).isEmpty() && porta != 0 &&
           !KVString::Trim(senha).isEmpty();
}

void UpdateBackupConfigDadosDefault(TKVConnection *conn, const QString &operadoraID)
{
    {
        // The query has no filter, so a row for any operadora stops the insert.
        TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("Select OperadoraID from BackupConfig"),
                                            true,
                                            QStringLiteral("ler a configuração de backup"),
                                            conn);
        if (!q->Eof())
            return;
    }
    TKVQueryPtr ins = KVData::CreateQuery(conn);
    ins->SQL = QStringList{
        QStringLiteral(
            "Insert into BACKUPCONFIG (OperadoraID,BACKUPAUTOMATICO,DIASBACKUP, DATASTART,DATAPREVISTA , PASTA)"),
        QStringLiteral("Values(:pOperadoraID,:pBACKUPAUTOMATICO,:pDIASBACKUP,:pDATASTART,:pDATAPREVISTA ,:pPASTA )")};
    const QDate today = QDate::currentDate();
    // An empty id is stored as a typed null, not as empty text.
    ins->SetParam(QStringLiteral("pOperadoraID"),
                  operadoraID.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(operadoraID));
    ins->SetParam(QStringLiteral("pBACKUPAUTOMATICO"), QStringLiteral("S"));
    ins->SetParam(QStringLiteral("pDIASBACKUP"), 7);
    ins->SetParam(QStringLiteral("pDATASTART"), today);
    // Must agree with the interval of 7 above: a start on 1 March gives 8 March.
    ins->SetParam(QStringLiteral("pDATAPREVISTA"), today.addDays(7));
    ins->SetParam(QStringLiteral("pPASTA"), KVEnvironment::GetAppDirectory(true));
    ins->ExecSQL(QStringLiteral("gravar a configuração padrão de backup"));
}

} // namespace TZQLib
