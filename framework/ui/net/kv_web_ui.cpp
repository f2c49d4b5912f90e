#include "framework/ui/net/kv_web_ui.h"

#include "framework/net/kv_web.h"
#include "framework/system/kv_service_registry.h"

#include <QDesktopServices>
#include <QUrl>
#include <functional>

namespace KVWebUI {

void Install()
{
    KVServiceRegistry::Register<void(const QString &)>(QString::fromLatin1(TKVWeb::OpenURLService), [](const QString &url) {
        // The shell's own failures are not reported, as before.
        QDesktopServices::openUrl(QUrl::fromUserInput(url));
    });
}

} // namespace KVWebUI
