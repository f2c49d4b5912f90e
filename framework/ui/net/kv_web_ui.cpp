/*
 * Registers a function under the OpenURL service that hands an address to the desktop's browser
 * and shows a warning containing that address when this fails.
 */
#include "framework/ui/net/kv_web_ui.h"

#include "framework/system/framework_services.h"
#include "framework/system/kv_user_interface.h"

#include <QDesktopServices>
#include <QUrl>
#include <functional>

namespace KVWebUI {

void Install()
{
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [](const QString &url) {
        // fromUserInput also accepts an address typed without its scheme, which the plain QUrl
        // constructor would leave incomplete.
        if (!QDesktopServices::openUrl(QUrl::fromUserInput(url)))
            KVUserInterface::Current().MessageBox(
                QStringLiteral("Não foi possível abrir a página no navegador de internet:\r\n") + url +
                    QStringLiteral("\r\n\r\nVerifique se há um navegador instalado e definido como padrão."),
                QStringLiteral("Navegador não encontrado"),
                KVMsg::OK | KVMsg::IconWarning);
    });
}

} // namespace KVWebUI
