#pragma once
// Web access outside the API server: open an address in the user's browser,
// download a file, ask whether the computer is online.
#include <QString>

class TKVProxyServerStruct;

namespace TKVWeb {

// Hands a non-blank address to the user's browser (the service
// KVFrameworkServices::OpenURL); blanks do nothing.
void OpenURL(const QString &url);

// Fetches sourceFile (http or https, certificates verified, redirects followed)
// and replaces targetFile with it only when the whole answer arrived; a failure
// leaves an existing file untouched and raises "Ocorreu um erro durante o
// download: " + cause. Proxy may be nullptr.
bool Download(const QString &sourceFile,
              const QString &targetFile,
              const TKVProxyServerStruct *Proxy,
              bool Overwrite = true);

// True when a network interface other than loopback is up with an address.
bool IsInternetConnected();

} // namespace TKVWeb
