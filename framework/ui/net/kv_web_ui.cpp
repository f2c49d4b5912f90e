#include "framework/ui/net/kv_web_ui.h"

#include "framework/system/framework_services.h"

#include <QDesktopServices>
#include <QUrl>
#include <functional>

namespace KVWebUI {

void Install()
{
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [](const QString &url) {
        // The shell's own failures are not reported, as before.
        QDesktopServices::openUrl(QUrl::fromUserInput(url));
    });
}

} // namespace KVWebUI
