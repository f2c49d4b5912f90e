#pragma once
// The database file, the ini file and the theme of the program: choosing, creating,
// opening, checking, closing and copying the database; reading and writing the ini
// file beside the program; the windows of the shell that the main window opens
// through the registries (start page, self-update, selection dialog, backups).
#include "framework/data/zq_app_db_info.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QLabel;

// Windows of the shell that the main window opens. Stateless.
class TUI {
public:
    // The start page "TZQFrmPaginaInicial" docked in the panel, replacing what was
    // there. When the program has no start page, the notice page says so.
    static void MostrarPaginaInicial(QWidget *panel);
    // The self-update check (ShellServices::AtualizarAplicativo); nothing when the
    // program was built without it.
    static void AtualizarAplicativo();
    // The backup windows' modal results (1 OK, 2 Cancel).
    static int MostrarBackupConfirma();
    static int MostrarGerarBackup();
    static int MostrarRestaurarBackup();
};

// Database file operations that need no state. Stateless.
class TBD {
public:
    // Copies the open database under a name the user chooses. The "default"
    // connection is closed first so that the copy is consistent; when the copy fails
    // the original is opened again and the error raised. True with DatabaseName set;
    // false when the user cancelled (nothing changed).
    static bool SalvarComo(QString &DatabaseName);
};

// The ini file is read and written by TZQMain.
class TINI {};

class TZQMain {
public:
    // The three parts; no main window.
    TZQMain();
    // Keeps the main window (not owned), where the status bar named "statusbar" is.
    explicit TZQMain(QWidget *FrmMain);
    ~TZQMain();
    TZQMain(const TZQMain &) = delete;
    TZQMain &operator=(const TZQMain &) = delete;

    // The folder of the program's data (database and ini files), ending in "/": the
    // executable's folder when it is writable, else the user's data folder.
    static QString GetPastaPrograma();
    // Replaces that folder (tests, portable installations); empty restores the rule.
    static void SetPastaPrograma(const QString &folder);
    // The program folder, the product key and ".foltrad".
    static QString GetNomeBancoDadosPadrao();
    // The program folder, the product key and ".ini".
    static QString GetNomeArquivoIni();

    // Reads the ini file and the command line (the program's arguments) into the
    // application variables nome_arquivo_ini, nome_banco_dados, AutoUpdate and
    // APIHost; creates the ini file when it is missing. A command-line file of another
    // extension sets FHasError and FErro.
    void LerINI();
    // The same with the parameters given (without the program's own name).
    void LerINI(const QStringList &parametros);
    // Replaces the program's command line for LerINI() (tests); nullopt restores it.
    static void SetParametros(std::optional<QStringList> parametros);
    // [Database] Database = nome_banco_dados.
    void SalvarINI();

    // Asks for the name of a new database file; true with nome_banco_dados set.
    bool NovoArquivo(TZQAppKey AppKey);
    // Asks for an existing database file; true with nome_banco_dados set.
    bool AbrirArquivo(TZQAppKey AppKey);
    // Closes the current connection and opens nome_banco_dados as "default".
    void AbrirBancoDados(TZQAppKey AppKey);
    // Closes the "default" connection; false when that failed (no error escapes).
    bool FecharBancoDados();
    // Whether the open database belongs to this product; shows the refusal itself.
    // Reads only: a foreign file is never written.
    bool BancoPertenceAPP(const QString &AppKeyStr, const QString &Database);
    // The stored theme (table Opcao), "Office2010blue" when none.
    void ConfigurarTema();
    // The stored theme name, without applying it.
    static QString LerTema();
    // The operator-and-period selection dialog with FrmNovo as the class of its
    // new-period dialog; its modal result. Copies its FExcluiuAtual.
    int SelOperadoraCompetencia(const QString &FrmNovo);
    // The backup reminder's modal result when a backup is due, else OK (1).
    int VerificarAtualizacaoAutomatica();
    // Deletes the files left in the program folder by updates and maintenance.
    void ExcluirArquivosTemporariosAtualizacao();

    // The status bar's panel showing the database (the second label), or nullptr.
    QLabel *PainelBancoDados() const;

    TUI *FUI = nullptr;
    TINI *FINI = nullptr;
    TBD *FBD = nullptr;
    QWidget *FFrmMain = nullptr;
    bool FExcluiuAtual = false;
    bool FHasError = false;
    QString FErro;
};

namespace ZQMain {
// The names of the dialogs the main window opens by name.
inline const char *const SelOperadoraCompetenciaView = "TZQFrmSelOperadoraCompetencia";
inline const char *const NovaCompetenciaView = "TFrmNovaCompetencia";
inline const char *const PaginaInicialView = "TZQFrmPaginaInicial";
// Closes every window docked in the panel and removes any other widget left there,
// so that what is docked next stands alone.
void LimparPainel(QWidget *panel);
// "EKVError" for the program's errors, "Exception" for any other.
QString NomeClasseErro(const std::exception &e);
} // namespace ZQMain
