/*
 * Keeps the backup settings of the current operator in its BACKUPCONFIG row: whether the reminder
 * is on, its interval and dates, the folder and the last backup. Reads go through openRow and most
 * writes through exec, and both bind the operator to the same WHERE clause, so an UPDATE changes
 * nothing until the row exists. SalvarDadosBackup and LerConfig(true) are what create it. The
 * schedule runs from DATASTART to DATAPREVISTA, which a finished backup moves forward and
 * VerificarDTBackupAutomatico compares with the clock. The class keeps no copy of the row, so each
 * getter queries the database again.
 */
#include "database/zq_backup_lib.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "database/shell_database_services.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The parameter name must stay the one that openRow and exec bind.
const QString kWhere = QStringLiteral(" WHERE OPERADORAID = :pOperadoraID");

// Returns the open query on the operator's row, at Eof when there is none, which callers test
// before reading a field. columns goes into the SQL text as it is, so it must be a fixed list of
// column names; the operator goes in as a parameter.
TKVQueryPtr openRow(const QString &operadora, const QString &columns)
{
    auto qry = KVData::CreateQuery();
    qry->SQL = QStringList{QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM BACKUPCONFIG") + kWhere};
    qry->SetParam(QStringLiteral("pOperadoraID"), operadora);
    qry->Open(QStringLiteral("ler as configurações de backup"));
    return qry;
}

// Binds pOperadoraID before the other parameters, so the statement must contain it. purpose is the
// description of the operation handed to ExecSQL.
void exec(const QString &sql,
          const QString &operadora,
          const QList<QPair<QString, QVariant>> &params,
          const QString &purpose)
{
    auto qry = KVData::CreateQuery();
    qry->SQL = QStringList{sql};
    qry->SetParam(QStringLiteral("pOperadoraID"), operadora);
    for (const auto &p : params)
        qry->SetParam(p.first, p.second);
    qry->ExecSQL(purpose);
}

// A null that still carries the date type, for clearing a date column. An invalid QDate put in a
// QVariant would not be a null variant in Qt 6, hence dateOrNull.
QVariant nullDate() { return QVariant(QMetaType(QMetaType::QDate)); }
QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(d) : nullDate(); }

} // namespace

namespace ZQBackupWindows {
// The window is looked up in the registry at the moment of the call, so it must have been
// registered by then.
int MostrarBackupConfirma() { return KVServiceRegistry::Get(ShellDatabaseServices::MostrarBackupConfirma)(); }
int MostrarGerarBackup() { return KVServiceRegistry::Get(ShellDatabaseServices::MostrarGerarBackup)(); }
int MostrarRestaurarBackup() { return KVServiceRegistry::Get(ShellDatabaseServices::MostrarRestaurarBackup)(); }
// Answers 1 (OK) without a window when no backup is due, so the caller goes on as if the user had
// confirmed.
int VerificarBackupAutomatico() { return TZQBackupLib().VerificarDTBackupAutomatico() ? MostrarBackupConfirma() : 1; }
} // namespace ZQBackupWindows

// Empty while no operator is set in the application variables; the queries then look for a row
// with an empty OPERADORAID.
QString TZQBackupLib::GetOperadoraID() const
{
    TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(KVAppVars::IdOperadora) ? app->GetVar(KVAppVars::IdOperadora).toString() : QString();
}

// Tells whether the reminder is due: false with no row or with the reminder off, true with it on
// and no due date stored.
bool TZQBackupLib::VerificarDTBackupAutomatico() const
{
    try {
        auto qry = openRow(GetOperadoraID(), QStringLiteral("BACKUPAUTOMATICO, DATAPREVISTA"));
        if (qry->Eof())
            return false;
        if (!KVString::ToBoolean(qry->FieldByName(QStringLiteral("BACKUPAUTOMATICO")).toString()))
            return false;
        const QDate due = qry->FieldByName(QStringLiteral("DATAPREVISTA")).toDate();
        if (!due.isValid())
            return true;
        // Due from the first moment of the day: with DATAPREVISTA 10 March, false at 23:59 on 9
        // March and true from the start of the 10th.
        return QDateTime::currentDateTime() >= due.startOfDay();
    } catch (const EKVError &e) {
        throw EKVError(QStringLiteral("Ocorreu um erro ao tentar acessar a tabela BackupConfig.\r\n\r\n") +
                       e.message());
    }
}

// Records a backup just made and moves the schedule on. The result is never false: a failure
// leaves as an exception.
bool TZQBackupLib::SalvarDadosBackup(const QString &pasta) const
{
    const QString operadora = GetOperadoraID();
    // The row must exist first, or the UPDATE below would match nothing and the backup would go
    // unrecorded.
    if (openRow(operadora, QStringLiteral("OPERADORAID"))->Eof())
        exec(QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES (:pOperadoraID)"),
             operadora,
             {},
             QStringLiteral("criar as configurações de backup"));
    // Stored with one closing slash: " D:/Copias " becomes "D:/Copias/". An empty folder stays
    // empty, since a lone slash would mean the root.
    QString folder = pasta.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Read once, so that date and hour belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    exec(QStringLiteral("UPDATE BACKUPCONFIG SET PASTA = :pPasta, DATAULTIMOBACKUP = :pData, "
                        "HORAULTIMOBACKUP = :pHora") +
             kWhere,
         operadora,
         {{QStringLiteral("pPasta"), folder},
          {QStringLiteral("pData"), now.date()},
          {QStringLiteral("pHora"), now.time().toString(QStringLiteral("HHmmss"))}},
         QStringLiteral("gravar os dados do backup"));
    // The reminder counts from the last backup, not from a date the user has passed.
    auto agenda = openRow(operadora, QStringLiteral("BACKUPAUTOMATICO, DIASBACKUP"));
    // With an interval of 0, AtualizarDataBase would set the due date to today and the reminder
    // would come straight back.
    if (!agenda->Eof() && KVString::ToBoolean(agenda->FieldByName(QStringLiteral("BACKUPAUTOMATICO")).toString()) &&
        agenda->FieldByName(QStringLiteral("DIASBACKUP")).toInt() > 0)
        AtualizarDataBase();
    return true;
}

// Brings the last-backup date up to that of the restored file, taken from its modification time.
// The UPDATE has no operator filter, so it covers the rows of all operators and does not go
// through exec.
void TZQBackupLib::RegistrarBackupRestaurado(const QString &backupFile) const
{
    const QDateTime feito = QFileInfo(backupFile).lastModified();
    if (!feito.isValid())
        return;
    auto qry = KVData::CreateQuery();
    // Only a missing or earlier date is replaced. With a file of 10 May, a row of 8 May changes,
    // while rows of 10 or 12 May keep both date and hour.
    qry->SQL = QStringList{QStringLiteral("UPDATE BACKUPCONFIG SET DATAULTIMOBACKUP = :pData, "
                                          "HORAULTIMOBACKUP = :pHora WHERE DATAULTIMOBACKUP IS NULL OR "
                                          "DATAULTIMOBACKUP < :pData")};
    qry->SetParam(QStringLiteral("pData"), feito.date());
    qry->SetParam(QStringLiteral("pHora"), feito.time().toString(QStringLiteral("HHmmss")));
    qry->ExecSQL(QStringLiteral("gravar a data do backup restaurado"));
}

// Works the date out from DATASTART and does not read the stored DATAPREVISTA: a start of 1 March
// and 7 days give 8 March. Zero or negative days give the start itself; no row or no start gives
// an invalid date.
QDate TZQBackupLib::GetDataPrevista(int qtdDias) const
{
    auto qry = openRow(GetOperadoraID(), QStringLiteral("DATASTART"));
    if (qry->Eof())
        return QDate();
    const QDate start = qry->FieldByName(QStringLiteral("DATASTART")).toDate();
    return qtdDias > 0 && start.isValid() ? start.addDays(qtdDias) : start;
}

QDate TZQBackupLib::GetDataUltimoBackup() const
{
    auto qry = openRow(GetOperadoraID(), QStringLiteral("DATASTART, DATAULTIMOBACKUP"));
    if (qry->Eof())
        return QDate();
    const QDate last = qry->FieldByName(QStringLiteral("DATAULTIMOBACKUP")).toDate();
    // Before the first recorded backup the start of the schedule stands in, and it may be invalid
    // too.
    return last.isValid() ? last : qry->FieldByName(QStringLiteral("DATASTART")).toDate();
}

int TZQBackupLib::GetQtdDiasBackup() const
{
    auto qry = openRow(GetOperadoraID(), QStringLiteral("DIASBACKUP"));
    return qry->Eof() ? 0 : qry->FieldByName(QStringLiteral("DIASBACKUP")).toInt();
}

// Restarts the count today: 15 days set on 1 March make the backup due on 16 March.
// BACKUPAUTOMATICO is not touched, so the reminder must be switched on separately.
void TZQBackupLib::SetQtdDiasBackup(int qtdDias) const
{
    const QDate today = QDate::currentDate();
    exec(QStringLiteral("UPDATE BACKUPCONFIG SET DIASBACKUP = :pDias, DATASTART = :pStart, "
                        "DATAPREVISTA = :pPrevista") +
             kWhere,
         GetOperadoraID(),
         {{QStringLiteral("pDias"), qtdDias},
          {QStringLiteral("pStart"), today},
          {QStringLiteral("pPrevista"), today.addDays(qtdDias)}},
         QStringLiteral("gravar o intervalo do backup"));
}

// Switching on leaves interval and dates alone, while switching off clears them. Off and then on
// therefore leaves no due date, which VerificarDTBackupAutomatico takes as due at once, until
// SetQtdDiasBackup or another write stores one.
void TZQBackupLib::SetBackupAutomatico(bool backupAutomatico) const
{
    if (backupAutomatico)
        exec(QStringLiteral("UPDATE BACKUPCONFIG SET BACKUPAUTOMATICO = 'S'") + kWhere,
             GetOperadoraID(),
             {},
             QStringLiteral("gravar o backup automático"));
    else
        exec(QStringLiteral("UPDATE BACKUPCONFIG SET BACKUPAUTOMATICO = 'N', DIASBACKUP = 0, "
                            "DATASTART = :pStart, DATAPREVISTA = :pPrevista") +
                 kWhere,
             GetOperadoraID(),
             {{QStringLiteral("pStart"), nullDate()}, {QStringLiteral("pPrevista"), nullDate()}},
             QStringLiteral("gravar o backup automático"));
}

// Starts a new period today with the interval already stored. SalvarDadosBackup calls it only for
// a positive interval.
void TZQBackupLib::AtualizarDataBase() const
{
    const QString operadora = GetOperadoraID();
    auto qry = openRow(operadora, QStringLiteral("DIASBACKUP"));
    if (qry->Eof())
        return;
    const int dias = qry->FieldByName(QStringLiteral("DIASBACKUP")).toInt();
    const QDate base = QDate::currentDate();
    exec(QStringLiteral("UPDATE BACKUPCONFIG SET DATASTART = :pStart, DATAPREVISTA = :pPrevista") + kWhere,
         operadora,
         {{QStringLiteral("pStart"), base}, {QStringLiteral("pPrevista"), base.addDays(dias)}},
         QStringLiteral("avançar a agenda do backup"));
}

QString TZQBackupLib::GetPasta() const
{
    auto qry = openRow(GetOperadoraID(), QStringLiteral("PASTA"));
    return qry->Eof() ? QString() : qry->FieldByName(QStringLiteral("PASTA")).toString();
}

TZQBackupConfig TZQBackupLib::LerConfig(bool criar) const
{
    const QString operadora = GetOperadoraID();
    TZQBackupConfig config;
    config.OperadoraID = operadora;
    auto qry = openRow(operadora, QStringLiteral("*"));
    if (qry->Eof()) {
        // The new row is not read back: the caller gets the defaults of TZQBackupConfig with the
        // operator filled in, not what the database put in the other columns.
        if (criar)
            exec(QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES (:pOperadoraID)"),
                 operadora,
                 {},
                 QStringLiteral("criar as configurações de backup"));
        return config;
    }
    config.BackupAutomatico = qry->FieldByName(QStringLiteral("BACKUPAUTOMATICO")).toString().trimmed();
    config.DiasBackup = qry->FieldByName(QStringLiteral("DIASBACKUP")).toInt();
    config.DataStart = qry->FieldByName(QStringLiteral("DATASTART")).toDate();
    config.DataPrevista = qry->FieldByName(QStringLiteral("DATAPREVISTA")).toDate();
    config.Pasta = qry->FieldByName(QStringLiteral("PASTA")).toString();
    config.DataUltimoBackup = qry->FieldByName(QStringLiteral("DATAULTIMOBACKUP")).toDate();
    config.HoraUltimoBackup = qry->FieldByName(QStringLiteral("HORAULTIMOBACKUP")).toString();
    return config;
}

// Writes to the current operator's row, whatever config.OperadoraID holds, and needs that row to
// exist. The date and hour of the last backup are left out, so an older config cannot overwrite
// them.
void TZQBackupLib::GravarConfig(const TZQBackupConfig &config) const
{
    exec(QStringLiteral("UPDATE BACKUPCONFIG SET BACKUPAUTOMATICO = :pAutomatico, DIASBACKUP = :pDias, "
                        "DATASTART = :pStart, DATAPREVISTA = :pPrevista, PASTA = :pPasta") +
             kWhere,
         GetOperadoraID(),
         {{QStringLiteral("pAutomatico"), config.BackupAutomatico},
          {QStringLiteral("pDias"), config.DiasBackup},
          {QStringLiteral("pStart"), dateOrNull(config.DataStart)},
          {QStringLiteral("pPrevista"), dateOrNull(config.DataPrevista)},
          {QStringLiteral("pPasta"), config.Pasta}},
         QStringLiteral("gravar as configurações de backup"));
}

QString TZQBackupLib::GetNomeArquivoBackup() const { return GetNomeArquivoBackup(QDateTime::currentDateTime()); }

QString TZQBackupLib::GetNomeArquivoBackup(const QDateTime &when) const
{
    // Short date dd/MM/yyyy without "/", long time HH:mm:ss without ":" cut to four.
    const QString date = when.date().toString(QStringLiteral("dd/MM/yyyy")).remove(QLatin1Char('/'));
    // Seconds are dropped: 5 March 2024 at 14:07:59 gives "05032024_1407" after the operator. Two
    // backups within one minute get the same name.
    const QString time = when.time().toString(QStringLiteral("HH:mm:ss")).remove(QLatin1Char(':')).left(4);
    return GetOperadoraID() + QLatin1Char('_') + date + QLatin1Char('_') + time + QLatin1Char('.') +
           TZQAppInfo().DBInfo()->BKDefaultExtension();
}

QString TZQBackupLib::GetFilterBKDefault() const { return TZQAppInfo().GetFilterBKDefault(); }

// One "name (*.ext)|*.ext" pair for each extension, with the pairs joined by the same bar, so a
// reader of the filter must take the parts two by two.
QString TZQBackupLib::GetFilterBKDialog() const
{
    TZQAppInfo info;
    QStringList entries;
    for (const QString &ext : info.DBInfo()->BKExtensionList())
        entries << info.AppName() + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext;
    return entries.join(QLatin1Char('|'));
}

// Falls back to the home folder when the system reports no documents folder. The result has
// forward slashes and a closing one, the form in which SalvarDadosBackup stores a folder.
QString TZQBackupLib::DefaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir::fromNativeSeparators(folder) + QLatin1Char('/');
}
