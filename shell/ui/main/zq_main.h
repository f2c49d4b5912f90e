#pragma once
// The main window's side of the database and ini file operations (TZQMain): the
// status-bar panel of the open database, the skin of the stored theme, the
// operator-and-period selection dialog, and the windows of the shell that the
// main window opens through the registries (start page, self-update, backups).
#include "shell/core/zq_main.h"

#include <QString>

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

class TZQMainUI : public TZQMain {
public:
    // Keeps the main window (not owned), where the status bar named "statusbar" is.
    explicit TZQMainUI(QWidget *FrmMain);

    // The open database file, exactly as named, in the status bar's database panel.
    void MostrarBancoDados(const QString &nome);
    // Gives the stored theme (LerTema) to the look-and-feel controller.
    void ConfigurarTema();
    // The operator-and-period selection dialog with FrmNovo as the class of its
    // new-period dialog; its modal result. Copies its m_excluiuAtual.
    int SelOperadoraCompetencia(const QString &FrmNovo);

    // The status bar's panel showing the database (the second label), or nullptr.
    QLabel *PainelBancoDados() const;

private:
    QWidget *m_frmMain = nullptr;
};

namespace ZQMain {
// Closes every window docked in the panel and removes any other widget left there,
// so that what is docked next stands alone. A docked window may refuse to close (its
// checks failed): it stays docked and the answer is false.
bool LimparPainel(QWidget *panel);
} // namespace ZQMain
