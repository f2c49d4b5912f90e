#pragma once
// The database file and the ini file of the program, without windows: the program
// folder, the ini file beside the program and the command-line database file;
// choosing, opening, checking, closing and copying the database; the stored theme;
// the backup reminder when the program is left and the cleanup of files left by
// updates. Questions, file pickers and messages go through the framework's
// user-interface door. The main window's side (status bar, skin, selection
// dialog) is TZQMainUI.
#include "framework/data/zq_app_db_info.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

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
    // Creates the stateless parts.
    TZQMain();
    virtual ~TZQMain();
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

    // What LerINI does with a missing ini file: creates it at once, or leaves it to
    // GravarINIPendente() (a file forced to disk takes a while on a busy disk: the main
    // window writes it once it is on screen).
    enum class TIniAusente { Gravar, GravarDepois };
    // Reads the ini file and the command line (the program's arguments) into the
    // application variables nome_arquivo_ini, nome_banco_dados, AutoUpdate and
    // APIHost; creates the ini file when it is missing. A command-line file of another
    // extension sets m_hasError and m_erro.
    void LerINI(TIniAusente ausente = TIniAusente::Gravar);
    // The same with the parameters given (without the program's own name).
    void LerINI(const QStringList &parametros, TIniAusente ausente = TIniAusente::Gravar);
    // Replaces the program's command line for LerINI() (tests); nullopt restores it.
    static void SetParametros(std::optional<QStringList> parametros);
    // [Database] Database = nome_banco_dados.
    void SalvarINI();
    // Creates the ini file that LerINI(..., GravarDepois) found missing, with what LerINI
    // would have written (the default database), unless it exists by now; once.
    void GravarINIPendente();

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
    // The stored theme name (table Opcao), "Office2010blue" when none.
    static QString LerTema();
    // The backup reminder's modal result when a backup is due, else OK (1).
    int VerificarAtualizacaoAutomatica();
    // Deletes the files left in the program folder by updates and maintenance.
    void ExcluirArquivosTemporariosAtualizacao();

    TINI *m_ini = nullptr;
    TBD *m_bd = nullptr;
    bool m_excluiuAtual = false;
    bool m_hasError = false;
    QString m_erro;

private:
    void salvarINI(const QString &banco);
    // The default database of an ini file left to GravarINIPendente().
    std::optional<QString> m_iniPendente;
};

namespace ZQMain {
// Registers what the schema updater reaches of the main window (the temporary files
// of the self-update). Called once by the program at start-up.
void RegistrarServicos();
} // namespace ZQMain
