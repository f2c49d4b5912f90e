/*
 * Clears the docking panel and puts the start page in it, forwards to the self-update and backup
 * windows, and serves the main window's database label, theme and period dialog. The start page
 * and the self-update are looked up in registries first: a missing page gives a notice page, a
 * missing update service gives nothing. TZQMainUI keeps only the window pointer, which may be
 * null, and searches for the label at each call.
 */
#include "shell/ui/main/zq_main.h"

#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_system_environment.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "database/zq_backup_lib.h"

#include <QDialog>
#include <QLabel>
#include <QStatusBar>
#include <memory>

namespace ZQMain {
bool LimparPainel(QWidget *panel)
{
    if (!panel)
        return true;
    bool limpo = true;
    // findChildren returns a separate list, so closing or removing children does not disturb the
    // loop.
    for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        // Only dialogs and main windows are asked to close and may refuse; other widgets are
        // simply hidden and deleted.
        const bool janela = qobject_cast<QDialog *>(w) || w->inherits("QMainWindow");
        if (janela && !w->close()) {
            limpo = false;
            continue;
        }
        if (w->isHidden() && janela)
            continue;
        w->hide();
        // Deletion waits for the event loop, so a widget whose own event led here is still valid
        // when control returns to it.
        w->deleteLater();
    }
    KVEnvironment::GCCollector();
    return limpo;
}
} // namespace ZQMain

// ---------------------------------------------------------------- TUI

void TUI::MostrarPaginaInicial(QWidget *panel)
{
    if (!panel)
        return;
    const QString nome = DiopsViews::TZQFrmPaginaInicial;
    ZQMain::LimparPainel(panel);
    if (!KVViewRegistry::IsRegistered(nome)) {
        auto *pagina = new TZQFrmPaginaAviso();
        pagina->setAviso(TKVViewRouter::NotFoundMessage(nome));
        KVWindows::ShowFormInPanel(pagina, panel, false);
        return;
    }
    TKVViewRouter().ShowDocked(nome, panel);
}

void TUI::AtualizarAplicativo()
{
    if (KVServiceRegistry::IsRegistered(ShellServices::AtualizarAplicativo))
        KVServiceRegistry::Get(ShellServices::AtualizarAplicativo)();
}

int TUI::MostrarBackupConfirma() { return ZQBackupWindows::MostrarBackupConfirma(); }

int TUI::MostrarGerarBackup() { return ZQBackupWindows::MostrarGerarBackup(); }

int TUI::MostrarRestaurarBackup() { return ZQBackupWindows::MostrarRestaurarBackup(); }

// ---------------------------------------------------------------- TZQMainUI

TZQMainUI::TZQMainUI(QWidget *FrmMain) : m_frmMain(FrmMain) {}

void TZQMainUI::MostrarBancoDados(const QString &nome)
{
    if (QLabel *painel = PainelBancoDados())
        painel->setText(nome); // as written: paths are case-sensitive here
}

void TZQMainUI::ConfigurarTema()
{
    const QString tema = LerTema();
    TdmUIKV *ui = TdmUIKV::Instance();
    // Setting a theme polishes every widget again: the one in force already stands.
    if (ui && ui->SkinName().compare(tema, Qt::CaseInsensitive) != 0)
        ui->SetSkinName(tema);
}

int TZQMainUI::SelOperadoraCompetencia(const QString &FrmNovo)
{
    // Read after it closes: it outlives its own close.
    const std::unique_ptr<QDialog> dialogo = TKVViewRouter::CreateDialog(DiopsViews::TZQFrmSelOperadoraCompetencia);
    // The flags are passed on because setParent without them would turn the dialog into a plain
    // child widget inside the main window. The unique_ptr still deletes it first.
    if (m_frmMain)
        dialogo->setParent(m_frmMain, dialogo->windowFlags() | Qt::Dialog);
    dialogo->setProperty("FFrmNovo", FrmNovo);
    const int resultado = dialogo->exec();
    m_excluiuAtual = dialogo->property("FExcluiuAtual").toBool();
    return resultado;
}

QLabel *TZQMainUI::PainelBancoDados() const
{
    if (!m_frmMain)
        return nullptr;
    for (QStatusBar *bar : m_frmMain->findChildren<QStatusBar *>()) {
        if (bar->objectName().compare(QStringLiteral("statusbar"), Qt::CaseInsensitive) != 0)
            continue;
        const auto paineis = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        // The first bar with the matching name decides: with fewer than two direct labels the
        // answer is nullptr and no other bar is tried.
        return paineis.size() >= 2 ? paineis.at(1) : nullptr;
    }
    return nullptr;
}
