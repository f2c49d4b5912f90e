/*
 * Opens the main window maximised and rebuilds its caption on each show, replacing a title set
 * earlier.
 */
#include "framework/ui/kv_frm_main.h"

#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_file_version_info.h"

#include <QApplication>
#include <QShowEvent>

TKVFrmMain::TKVFrmMain(QWidget *parent) : QMainWindow(parent) { setWindowState(windowState() | Qt::WindowMaximized); }

// "App", "1.2" and true give "App (1.2) [Build]".
QString TKVFrmMain::MainCaption(const QString &title, const QString &version, bool preRelease)
{
    QString caption = title + QStringLiteral(" (") + version + QLatin1Char(')');
    if (preRelease)
        caption += QStringLiteral(" [Build]");
    return caption;
}

void TKVFrmMain::showEvent(QShowEvent *event)
{
    TKVApplication *app = TKVApplication::GetInstance();
    // The application's display name comes first; the product name is used only when that one is
    // empty.
    const QString title = QApplication::applicationDisplayName().isEmpty() ? app->ProductName()
                                                                           : QApplication::applicationDisplayName();
    setWindowTitle(MainCaption(title, app->ProductVersion(), TKVFileVersionInfo::PreReleaseBuild()));
    QMainWindow::showEvent(event);
}
