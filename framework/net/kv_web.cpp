/*
 * Opens addresses through a registered service, downloads files over HTTP and inspects the network
 * interfaces. Download holds the whole answer in memory and touches the target file only after the
 * transfer and the HTTP status have both been accepted. Its failures are raised as EKVError,
 * whereas OpenURL answers a blank address with a message box and IsInternetConnected answers a
 * failed query with false.
 */
#include "framework/net/kv_web.h"

#include "framework/data/kv_structs.h"
#include "framework/files/kv_file_error.h"
#include "framework/net/kv_net_curl.h"
#include "framework/system/kv_exception.h"
#include "framework/system/framework_services.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_system_strings.h"

#include <QSaveFile>
#include <ifaddrs.h>
#include <net/if.h>

namespace TKVWeb {

void OpenURL(const QString &url)
{
    // A blank address warns the user and returns normally, so the caller gets no sign that nothing
    // was opened.
    if (KVString::Trim(url).isEmpty()) {
        KVUserInterface::Current().MessageBox(QStringLiteral("O endereço desta página não está configurado."),
                                              QStringLiteral("Atenção"),
                                              KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    KVServiceRegistry::Get(KVFrameworkServices::OpenURL)(KVString::Trim(url));
}

bool Download(const QString &sourceFile, const QString &targetFile, const TKVProxyServerStruct *Proxy, bool)
{
    const QString prefix = QStringLiteral("Ocorreu um erro durante o download: ");
    KVNetCurl::TTransfer transfer;
    transfer.SetURL(KVString::Trim(sourceFile));
    transfer.SetProxy(Proxy);
    transfer.SetTimeouts(30000, 60000);
    const bool secure = KVString::Trim(sourceFile).startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    // Restricts the starting address to web schemes; libcurl would otherwise accept others, such
    // as file.
    curl_easy_setopt(transfer.handle(), CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves https for plain http.
    curl_easy_setopt(transfer.handle(), CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(transfer.handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer.handle(), CURLOPT_MAXREDIRS, 10L);
    if (!transfer.Perform())
        throw EKVError(prefix + transfer.ErrorText());
    // An HTTP error is still a completed transfer for Perform. Without this test the server's
    // error page would be saved as the file.
    if (transfer.Status() >= 400)
        throw EKVError(prefix + QStringLiteral("o servidor respondeu com o código HTTP %1.").arg(transfer.Status()));

    QSaveFile file(targetFile);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a short write or
    // a full disk leaves the old file intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(transfer.Body()) != transfer.Body().size() || !file.commit())
        throw EKVError(prefix + QStringLiteral("não foi possível gravar o arquivo \"%1\".\r\n%2")
                                    .arg(targetFile, KVFileError::Texto(file)));
    return true;
}

bool IsInternetConnected()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool connected = false;
    for (ifaddrs *it = list; it && !connected; it = it->ifa_next) {
        // getifaddrs may list an interface with no address, so the null test must precede the
        // family test below.
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP) ||
            !(it->ifa_flags & IFF_RUNNING))
            continue;
        // Other families, such as link-layer entries, do not count. One IPv4 or IPv6 address is
        // enough; no server is contacted.
        connected = it->ifa_addr->sa_family == AF_INET || it->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return connected;
}

} // namespace TKVWeb
