#pragma once
// The program's own update: whether a newer version is published on the program's
// channel, and the updater that fetches it over https into a private folder,
// checks every file against the digest published with the update description and
// only then replaces the program's files, each by an atomic rename.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TKVProxyServerStruct;

namespace KVAppUpdate {

// Installation settings (environment DIOPS_UPDATE_... or the ini file).
inline const char *const ServerSetting = "Update/Server";                 // https://host[:port] of the update server
inline const char *const DescriptionURLSetting = "Update/DescriptionURL"; // used when the program has no version
inline const char *const PasswordSetting = "Update/Password";             // the update server's password, if any

// Texts of the update windows.
inline const char *const TextoNovaVersao = "Uma  nova versão está disponível";
inline const char *const TextoFalhaDownload = "Falha ao fazer download da(s) atualizaçõe(s)";

// The running version against the latest published one, part by part as numbers.
// Newer only when the first differing part of the running version is lower. A part
// that is not a number, or a latest version with fewer parts than the running one,
// leaves *ok false (no update).
bool IsNewer(const QString &running, const QString &latest, bool *ok);

// "B" for a pre-release build, "R" otherwise.
QString Channel(bool preRelease);
// "/app/testing" for a pre-release build, "/app/production" otherwise.
QString ChannelPath(bool preRelease);
// The application id: the recorded file name (else the executable's), lower case,
// without ".exe".
QString IdAplicativo(const QString &originalFileName, const QString &executableFileName);
QString InfFileName(const QString &idAplicativo);
// server + channel path + "/" + id + "/" + id + "_update.inf".
QString DescriptionURL(const QString &server, bool preRelease, const QString &idAplicativo);

// Whether the application variable AutoUpdate says the check may run.
bool AutoUpdateEnabled();

struct TDecision {
    bool due = false;
    QString latestVersion;
    QString descriptionURL;
};

// Asks fetchLatest(id, channel) for the latest version; with APIHost empty it is set
// to the API server setting for the call and put back afterwards. Never raises: any
// failure means no update.
using TLatestVersionFetcher = std::function<QString(const QString &id, const QString &channel)>;
TDecision Decide(const QString &idAplicativo,
                 const QString &runningVersion,
                 bool preRelease,
                 const TLatestVersionFetcher &fetchLatest);
// The fetcher over the API server (TAplicativo).
TLatestVersionFetcher ApiServerFetcher();

// One file of an update: where it is fetched from (relative to the description),
// the program file it replaces (a plain name in the program's folder) and its
// published SHA-256 digest.
struct TUpdateFile {
    QString source;
    QString target;
    QString sha256;
};

struct TUpdateDescription {
    QString version;
    QString notes;
    QList<TUpdateFile> files;
};

// "localversion =" + id (+ ".exe" where programs have it) becomes "localversion =" +
// the running executable's name when the user renamed the executable.
QString RewriteLocalVersion(const QString &text, const QString &idAplicativo, const QString &executableFileName);

// Reads the description: "version=", "notes=" and one "[file]" block per file with
// "source=", "localversion =" and "sha256=". Raises EKVError on anything malformed.
TUpdateDescription ParseDescription(const QString &text);

// True when https, or plain http to a loopback address (local test servers).
bool IsAllowedURL(const QString &url);

// Whether files can be created and renamed in folder.
bool FolderWritable(const QString &folder);

class TKVAppUpdater {
public:
    TKVAppUpdater(QString idAplicativo, QString executableFileName);
    ~TKVAppUpdater();

    // Fetches the description and every file into a private temporary folder and
    // checks each digest. A failure raises EKVError (TextoFalhaDownload and the
    // cause) and discards what was fetched.
    void Download(const QString &descriptionURL, const TKVProxyServerStruct *proxy);
    const TUpdateDescription &Description() const { return m_description; }

    // Replaces the files of programFolder with the checked ones: each staged beside
    // its target, checked again, then renamed over it. When a rename fails the files
    // already replaced get their previous contents back and EKVError is raised.
    void Install(const QString &programFolder);

private:
    QString fetch(const QString &url, const QString &fileName, const TKVProxyServerStruct *proxy);
    QString m_id;
    QString m_exe;
    std::unique_ptr<QTemporaryDir> m_dir;
    TUpdateDescription m_description;
    QList<QString> m_downloaded; // per file, the checked copy
};

} // namespace KVAppUpdate
