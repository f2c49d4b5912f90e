#pragma once
// The remote-access tool that the support team uses: where it lives, how it is
// fetched and the check it must pass before it is started. Its file name,
// download address, publisher and the publisher's key or published digest are
// installation settings.
#include <QString>

class TKVProxyServerStruct;

namespace KVRemoteSupport {

// The tool's file name setting inside the user's data folder; empty when no tool is configured.
QString DefaultToolPath();
// True when a download address is configured.
bool DownloadConfigured();

// The file must match the published SHA-256 digest and/or carry a valid
// detached signature (file + ".sig") made with the publisher's key; at least
// one of the two must be configured. Raises EKVError naming the file otherwise.
void CheckTool(const QString &path);

// Downloads the tool (and its signature when a publisher key is configured) to
// path and checks it; a file that fails is deleted. Raises on failure.
void DownloadTool(const QString &path, const TKVProxyServerStruct *proxy);

// Starts the checked tool without a shell and without waiting for it.
void StartTool(const QString &path);

} // namespace KVRemoteSupport
