#include "framework/data/kv_windows_application.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetProductName(QStringLiteral("DIOPS"));
    app->SetProductKey(QStringLiteral("foltra"));
    QApplication::setApplicationDisplayName(app->ProductName());

    QMainWindow window;
    window.setWindowTitle(app->ProductName());
    window.resize(1024, 700);
    window.show();
    return qapp.exec();
}
