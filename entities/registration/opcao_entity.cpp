/*
 * Reads, writes and checks the options, keeping the proxy and mail passwords encrypted in the
 * table. Insert, Update and InsertOrUpdate go through save, which encrypts the model's passwords,
 * writes the row and, if clear passwords were stored before, encrypts those left and tries to
 * rebuild the database file. The single-option readers do not share one row: some use the current
 * operator and quarter through currentRow, others take the first row returned or the one with
 * OpcaoID 1.
 */
#include "entities/registration/opcao_entity.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_structs.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_system_boolean.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_data_fbe_fix.h"

#include <QSqlRecord>

namespace {

// Changes the caller's model, which holds the encrypted texts afterwards. A protected value is
// skipped, since encrypting it twice would take two decryptions to read back, and an empty one
// stays empty.
void protectPasswords(TOpcaoModel &model)
{
    for (const QString &col : TOpcaoDAL::ColunasSenha()) {
        const QString value = model.AsString(col);
        if (!value.isEmpty() && !KVSecret::IsProtected(value))
            model.SetValue(col, KVSecret::Protect(value));
    }
}

// A null column becomes an empty text here and counts as nothing to protect.
bool isClear(const QVariant &stored)
{
    const QString text = stored.toString();
    return !text.isEmpty() && !KVSecret::IsProtected(text);
}

// Whether any row still holds a password that an older version stored in clear.
bool clearPasswordStored()
{
    // The query comes back already open, so the loop can start without Open. Fields are read by
    // position: 0 is ProxySenha, 1 is SMTPSenha.
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select ProxySenha, SMTPSenha from opcao"), true, QStringLiteral("ler as senhas das opções"));
    for (; !q->Eof(); q->Next())
        if (isClear(q->FieldValue(0)) || isClear(q->FieldValue(1)))
            return true;
    return false;
}

// A clear password saved again encrypted still lies in the file's old record versions,
// and so in every backup of the file, until the file is rebuilt: the other rows' clear
// passwords are protected too, then the file is rebuilt from its current rows. A
// failure of the rebuild is told, not raised: the options themselves were saved.
void removeClearPasswords()
{
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
    {
        // The inner block ends this transaction before InTransaction is asked below, so a true
        // answer there means that the caller has one open.
        TKVTransaction transaction;
        TKVQueryPtr rows = KVData::CreateQuery(QStringLiteral("select OpcaoID, ProxySenha, SMTPSenha from opcao"),
                                               true,
                                               QStringLiteral("ler as senhas das opções"));
        // One statement serves all rows, with new parameters each time. It goes by OpcaoID because
        // the rows of other operators and quarters are cleaned too.
        TKVQueryPtr update = KVData::CreateQuery(QStringLiteral(
            "update opcao set ProxySenha = :pProxySenha, SMTPSenha = :pSMTPSenha where OpcaoID = :pOpcaoID"));
        for (; !rows->Eof(); rows->Next()) {
            // Rows with no clear password are not rewritten.
            if (!isClear(rows->FieldValue(1)) && !isClear(rows->FieldValue(2)))
                continue;
            // Encrypts only a clear value and returns any other as stored. A row with a clear
            // ProxySenha and a null SMTPSenha gets the first encrypted and keeps the null.
            const auto protect = [](const QVariant &v) {
                return isClear(v) ? QVariant(KVSecret::Protect(v.toString())) : v;
            };
            update->SetParam(QStringLiteral("pProxySenha"), protect(rows->FieldValue(1)));
            update->SetParam(QStringLiteral("pSMTPSenha"), protect(rows->FieldValue(2)));
            update->SetParam(QStringLiteral("pOpcaoID"), rows->FieldValue(0));
            update->ExecSQL(QStringLiteral("proteger as senhas gravadas"));
        }
        transaction.Commit();
    }
    // Inside the caller's transaction the file cannot be rebuilt yet.
    if (conn->InTransaction())
        return;
    // Collects the reason for a failed rebuild, from the log when Compactar returns false or from
    // the exception.
    QString cause;
    try {
        TKVFBEFix fix;
        fix.SetDBConnection(conn);
        if (!fix.Compactar(conn->Database))
            cause = fix.GetLog().trimmed();
    } catch (const EKVError &e) {
        cause = e.message();
    }
    if (!cause.isEmpty())
        KVUserInterface::Current().MessageBox(
            QStringLiteral("As senhas foram gravadas cifradas, mas cópias antigas delas, em claro, podem continuar no "
                           "arquivo do banco de dados. Compacte o banco de dados em \"Manutenção de Banco de Dados\" "
                           "para eliminá-las.\r\n\r\n") +
                cause,
            QStringLiteral("Atenção"),
            KVMsg::OK | KVMsg::IconWarning);
}

// The current row: the operator and quarter of the application variables.
TKVQueryPtr currentRow(const QString &sql)
{
    // The SQL must name both parameters set here. The query is returned unopened, so a caller can
    // still add its own, as updateCurrent does.
    TKVApplication *app = TKVApplication::GetInstance();
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(QStringLiteral("pID_Operadora"), app->GetVar(KVAppVars::IdOperadora).toString());
    q->SetParam(QStringLiteral("pID_Trimestre"), app->GetVar(KVAppVars::IdTrimestre).toString());
    return q;
}

// The default stands for a missing row only. A row whose column is null gives an empty text
// instead.
QString firstValue(TKVQuery &q, const QString &defaultValue)
{
    q.Open(QStringLiteral("ler as opções do trimestre"));
    return q.Eof() ? defaultValue : q.FieldValue(0).toString();
}

// The assignment must come without a where clause, which is added here, and must use the parameter
// named in param. Without a row for the current quarter nothing is changed, and none is inserted.
void updateCurrent(const QString &assignment, const QString &param, const QVariant &value)
{
    TKVQueryPtr q = currentRow(
        assignment + QStringLiteral(" where id_operadora = :pID_Operadora\n and id_trimestre = :pID_Trimestre"));
    q->SetParam(param, value);
    q->ExecSQL(QStringLiteral("gravar as opções"));
}

} // namespace

// Drives both the encryption before a write and the length check in TOpcaoBLL. The clean-up
// queries above name the two columns themselves, so another password column has to be added there
// too.
const QStringList &TOpcaoDAL::ColunasSenha()
{
    static const QStringList cols = {QStringLiteral("ProxySenha"), QStringLiteral("SMTPSenha")};
    return cols;
}

bool TOpcaoDAL::Insert(TOpcaoModel &model)
{
    // The base class is named explicitly, because a plain Insert would call this override again
    // without end.
    return save(model, [&] { return TOpcaoBaseDAL::Insert(model); });
}

bool TOpcaoDAL::Update(TOpcaoModel &model)
{
    return save(model, [&] { return TOpcaoBaseDAL::Update(model); });
}

bool TOpcaoDAL::InsertOrUpdate(TOpcaoModel &model)
{
    return save(model, [&] { return TOpcaoBaseDAL::InsertOrUpdate(model); });
}

bool TOpcaoDAL::save(TOpcaoModel &model, const std::function<bool()> &write)
{
    // Asked before the write, which may replace the last clear password. Asked afterwards, the
    // table would look encrypted while old record versions still held the clear text.
    const bool clearBefore = clearPasswordStored();
    protectPasswords(model);
    const bool written = write();
    // Does not depend on the result of the write, since the clear passwords found may belong to
    // other rows.
    if (clearBefore)
        removeClearPasswords();
    return written;
}

bool TOpcaoDAL::MostrarNomeAplicativo()
{
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("select MostrarNomeAplicativo from Opcao"));
    // The comparison is exact, so "sim" or "S" counts as no, as does a missing row.
    return firstValue(*q, QString()) == u"Sim";
}

bool TOpcaoDAL::RN322NaoValidar7oDig()
{
    TKVQueryPtr q = currentRow(QStringLiteral(
        "select RN322_7oDig from opcao Where id_operadora = :pID_Operadora and id_trimestre = :pID_Trimestre"));
    return KVString::ToBoolean(KVString::Trim(firstValue(*q, QString())));
}

bool TOpcaoDAL::RetornaValidarSinal()
{
    // Reads the row with OpcaoID 1 whatever the current quarter; CorrigirTabela gives that id to
    // the row it keeps.
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("Select importar_sem_validar_sinal from Opcao Where OpcaoID = 1"));
    return KVString::ToBoolean(firstValue(*q, QString()));
}

bool TOpcaoDAL::UtilizaProxy()
{
    TKVQueryPtr q = currentRow(QStringLiteral(
        "Select UtilizarProxy from opcao where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"));
    return KVString::ToBoolean(firstValue(*q, QString()));
}

bool TOpcaoDAL::GetBalanceteZeroEsq()
{
    TKVQueryPtr q = currentRow(QStringLiteral(
        "select BalanceteZeroEsq from Opcao where id_operadora = :pID_Operadora and id_trimestre = :pid_trimestre"));
    return KVString::ToBoolean(KVString::Trim(firstValue(*q, QString())));
}

QString TOpcaoDAL::GetCalcMovPESLAuto()
{
    TKVQueryPtr q = currentRow(QStringLiteral(
        "Select CalcMovPESLAuto from opcao where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"));
    // "N" is returned only when the quarter has no row.
    return firstValue(*q, QStringLiteral("N"));
}

QString TOpcaoDAL::GetPastaImportaXML()
{
    TKVQueryPtr q = currentRow(QStringLiteral(
        "Select PastaImportaXML from Opcao where id_operadora = :pID_operadora and id_trimestre = :pid_trimestre"));
    return firstValue(*q, QString());
}

bool TOpcaoDAL::GetAtivo(TOpcaoModel &model)
{
    TKVQueryPtr q = currentRow(
        QStringLiteral("Select * from opcao where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"));
    q->Open(QStringLiteral("ler as opções do trimestre"));
    // Leaves the model as the caller passed it.
    if (q->Eof())
        return false;
    // The passwords arrive as stored. Code that needs the clear text must call
    // KVSecret::Unprotect, as ConfigurarProxy does.
    model.GetValuesFromDataset(*q);
    return true;
}

void TOpcaoDAL::SetCalcMovPESLAuto(const QString &calcMovPESLAuto)
{
    updateCurrent(QStringLiteral("update opcao set CalcMovPESLAuto = :pCalcMovPESLAuto"),
                  QStringLiteral("pCalcMovPESLAuto"),
                  calcMovPESLAuto);
}

void TOpcaoDAL::SalvarBalanceteZeroEsq(bool balanceteZeroEsq)
{
    // Stored as the text from KVBoolean::ToString, which GetBalanceteZeroEsq turns back with
    // KVString::ToBoolean, so the two must agree.
    updateCurrent(QStringLiteral("update opcao set BalanceteZeroEsq = :pBalanceteZeroEsq"),
                  QStringLiteral("pBalanceteZeroEsq"),
                  KVBoolean::ToString(balanceteZeroEsq));
}

void TOpcaoDAL::SalvarPastaImportaXML(const QString &pasta)
{
    updateCurrent(QStringLiteral("update opcao set PastaImportaXML = :pPastaImportaXML"),
                  QStringLiteral("pPastaImportaXML"),
                  pasta);
}

void TOpcaoDAL::SalvarPastaRecibo(const QString &pasta)
{
    // There is no where clause: the folder is written to the rows of all operators and quarters,
    // which lets PastaRecibo read it without a filter.
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("update opcao set pasta_xml_recibo = :ppasta_xml_recibo"));
    q->SetParam(QStringLiteral("ppasta_xml_recibo"), pasta);
    q->ExecSQL(QStringLiteral("gravar a pasta dos recibos"));
}

QString TOpcaoDAL::PastaRecibo()
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select pasta_xml_recibo from opcao"), true, QStringLiteral("ler a pasta dos recibos"));
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

bool TOpcaoDAL::EnviarXMLSemValidar()
{
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("select enviar_xml_sem_validar from opcao"),
                                        true,
                                        QStringLiteral("ler a opção de validar o XML"));
    // The end test comes first so that no field is read from an empty result.
    return !q->Eof() && KVString::ToBoolean(KVString::Trim(q->FieldValue(0).toString()));
}

void TOpcaoDAL::ConfigurarProxy(TKVProxyServerStruct &proxy)
{
    // The proxy is off unless a row turns it on; the other members keep the caller's values when
    // the method returns early.
    proxy.EnableProxy = false;
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("SELECT  UtilizarProxy, ProxyServidor, ProxyPorta, ProxyUsuario, ProxySenha FROM Opcao"),
        true,
        QStringLiteral("ler a configuração do proxy"));
    if (q->Eof() || !KVString::ToBoolean(q->FieldByName(QStringLiteral("UtilizarProxy")).toString()))
        return;
    // Decrypt before changing anything, so a refused password leaves the caller's values.
    const QString senha = KVSecret::Unprotect(q->FieldByName(QStringLiteral("ProxySenha")).toString());
    proxy.EnableProxy = true;
    proxy.Host = q->FieldByName(QStringLiteral("ProxyServidor")).toString();
    proxy.Port = q->FieldByName(QStringLiteral("ProxyPorta")).toInt();
    proxy.Username = q->FieldByName(QStringLiteral("ProxyUsuario")).toString();
    proxy.Password = senha;
}

// Reduces the table to a single row with OpcaoID 1: the first row returned is held in memory, all
// rows are deleted, and that one is inserted again. The options of the other rows are lost. An
// empty table stays empty.
void TOpcaoDAL::CorrigirTabela()
{
    // Covers the delete and the insert together, so the table is not committed in its emptied
    // state between them.
    TKVTransaction transaction;
    TKVQueryPtr first = KVData::CreateQuery(
        QStringLiteral("select first 1 * from opcao"), true, QStringLiteral("ler as opções"));
    QStringList columns;
    QList<QVariant> values;
    const bool found = !first->Eof();
    if (found) {
        // Column names come from the table itself, never from input.
        for (int i = 0; i < first->FieldCount(); ++i) {
            // Both lists grow together, so an index means the same column in each and ties it to
            // its parameter below.
            columns << first->FieldName(i);
            values << (KVString::Equals(first->FieldName(i), QStringLiteral("OpcaoID")) ? QVariant(1)
                                                                                        : first->FieldValue(i));
        }
    }
    // The values are already in memory, so the reading query can be closed before its row is
    // deleted.
    first->Close();
    KVData::CreateQuery(QStringLiteral("delete from opcao"))->ExecSQL(QStringLiteral("corrigir a tabela de opções"));
    if (found) {
        QStringList params;
        // Parameters are named by position, so three columns give :p0, :p1 and :p2.
        for (int i = 0; i < columns.size(); ++i)
            params << QStringLiteral(":p%1").arg(i);
        TKVQueryPtr ins = KVData::CreateQuery();
        ins->SQL = QStringList{QStringLiteral("insert into opcao (") + columns.join(QStringLiteral(", ")) +
                                   QStringLiteral(")"),
                               QStringLiteral("values (") + params.join(QStringLiteral(", ")) + QStringLiteral(")")};
        // Values go back as they were read, so an encrypted password is not encrypted a second
        // time.
        for (int i = 0; i < values.size(); ++i)
            ins->SetParam(QStringLiteral("p%1").arg(i), values[i]);
        ins->ExecSQL(QStringLiteral("corrigir a tabela de opções"));
    }
    transaction.Commit();
}

bool TOpcaoBLL::IsValid(TOpcaoModel &model, bool isInserting)
{
    // Runs the generated checks first and keeps their result, since the password check below looks
    // only at the alerts it adds itself.
    const bool generated = TOpcaoBaseBLL::IsValid(model, isInserting);
    const int before = m_alerts.Count();
    const TKVTableDescription &d = model.TableDescription();
    for (const QString &col : TOpcaoDAL::ColunasSenha()) {
        // A negative index means the model has no such column; it is tested below before it is
        // used as a subscript.
        const int f = model.FieldIndex(col);
        QString clear;
        try {
            clear = KVSecret::Unprotect(model.AsString(col));
        } catch (const EKVError &) {
            continue; // another installation's value: it is typed again, not checked here
        }
        // Measures the decrypted password, not the stored text: with a length of 50, a password of
        // 50 characters passes and one of 51 adds an alert.
        if (f >= 0 && clear.length() > d.Fields[static_cast<size_t>(f)].Length)
            m_alerts.AddAlert(KVEntityChecks::LengthText(d.Fields[static_cast<size_t>(f)].RowLabel,
                                                         d.Fields[static_cast<size_t>(f)].Length));
    }
    // Both parts must pass: comparing the count with its earlier value catches the password
    // alerts, and generated carries the rest.
    return generated && m_alerts.Count() == before;
}
