#pragma once
// Backup settings, names and schedule of the current operator (application variable
// id_operadora), kept in table BackupConfig of the "default" connection.
#include <QDate>
#include <QDateTime>
#include <QString>

// The operator's row of BackupConfig as the settings window edits it.
struct TZQBackupConfig {
    QString OperadoraID;
    QString BackupAutomatico; // "S", "N" or empty
    int DiasBackup = 0;
    QDate DataStart;
    QDate DataPrevista;
    QString Pasta;
    QDate DataUltimoBackup;
    QString HoraUltimoBackup; // HHMMSS
};

// The backup windows as the shell reaches them from code without widgets, through
// the services of shell_database_services.h. Each answers a modal result
// (KVModalResult: 1 OK, 2 Cancel).
namespace ZQBackupWindows {
// The reminder; raises EKVError when the window library is not linked in.
int MostrarBackupConfirma();
int MostrarGerarBackup();
int MostrarRestaurarBackup();
// The check when the program is left: the reminder's modal result when a backup is
// due (TZQBackupLib::VerificarDTBackupAutomatico), otherwise OK (1). Cancel (2)
// means the program stays open.
int VerificarBackupAutomatico();
} // namespace ZQBackupWindows

class TZQBackupLib {
public:
    TZQBackupLib() = default;

    QString GetOperadoraID() const;

    // Whether the reminder is due: the row exists, BackupAutomatico reads as true and
    // the current moment is not before DataPrevista (an empty due date is always due).
    // Raises EKVError "Ocorreu um erro ao tentar acessar a tabela BackupConfig." + cause.
    bool VerificarDTBackupAutomatico() const;

    // Records a finished backup: the row is created when missing, then Pasta (with its
    // trailing separator), DataUltimoBackup and HoraUltimoBackup (HHMMSS) are set. With
    // the automatic backup on, the next reminder comes an interval from today
    // (AtualizarDataBase), whichever window made the backup.
    bool SalvarDadosBackup(const QString &pasta) const;
    // After a restore, on the restored database: the backup restored is the last one
    // every operator's row knows of (the date and time of its file), unless a row records
    // a later one. A database that came from a backup never says that none was made.
    void RegistrarBackupRestaurado(const QString &backupFile) const;

    // DataStart + qtdDias (DataStart itself when qtdDias <= 0); invalid without a row.
    QDate GetDataPrevista(int qtdDias) const;
    // The date of the last recorded backup, or DataStart when no backup was recorded;
    // invalid without a row.
    QDate GetDataUltimoBackup() const;
    // DiasBackup, 0 without a row.
    int GetQtdDiasBackup() const;
    void SetQtdDiasBackup(int qtdDias) const;
    // "S"/"N"; switching off clears the schedule (DiasBackup 0, dates NULL).
    void SetBackupAutomatico(bool backupAutomatico) const;
    // After a backup: DataStart := today and DataPrevista := today + DiasBackup, so a
    // reminder long overdue does not come back at once. Nothing happens without a row.
    void AtualizarDataBase() const;
    // Pasta, empty without a row.
    QString GetPasta() const;

    // The operator's row; when there is none and criar is set, a row with only
    // OperadoraID is inserted first. Without a row (and criar unset) the fields are empty.
    TZQBackupConfig LerConfig(bool criar) const;
    // Writes the schedule and folder columns of the operator's row (the last-backup
    // columns are kept). Empty dates are written as NULL.
    void GravarConfig(const TZQBackupConfig &config) const;

    // <operator>_<ddMMyyyy>_<HHmm>.foltrak
    QString GetNomeArquivoBackup() const;
    QString GetNomeArquivoBackup(const QDateTime &when) const;
    QString GetFilterBKDefault() const;
    // One entry per backup extension of the product, joined by "|".
    QString GetFilterBKDialog() const;

    // Folder proposed for backups when the operator has none stored: the user's
    // documents folder (the program folder may not be writable), with a trailing "/".
    static QString DefaultFolder();
};
