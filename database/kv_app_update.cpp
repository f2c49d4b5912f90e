/*
 * Finds out whether a newer version of the program is published, downloads its files and swaps
 * them into the program folder. Decide asks the fetcher for the latest version and returns the
 * address of an update description, treating failures as "no update". TKVAppUpdater::Download
 * reads that description and checks the listed files against their SHA-256 digests in a temporary
 * folder. Install works from the description and paths that Download left in the object, so a
 * successful Download on the same object must come first; both raise EKVError on failure.
 */
#include "database/kv_app_update.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_structs.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/aplicativo.h"
#include "framework/net/kv_net_curl.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace KVAppUpdate {

namespace {

#ifdef Q_OS_WIN
const QString kExeSuffix = QStringLiteral(".exe");
#else
const QString kExeSuffix;
#endif

// RewriteLocalVersion compares lines with this exact spelling, spacing included, so a change here
// changes which lines it renames.
const QString kLocalVersion = QStringLiteral("localversion =");

// Being noreturn, it lets callers continue without a return statement after a failed check.
[[noreturn]] void falha(const QString &cause)
{
    throw EKVError(QString::fromUtf8(TextoFalhaDownload) + QStringLiteral(":\n") + cause);
}

// The flag separates an unreadable file from a digest. The result is lower-case hex, the form in
// which ParseDescription stores the published digest, so the two compare directly.
QByteArray sha256Of(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    *ok = hash.addData(&f);
    return hash.result().toHex();
}

// A plain file name: no folder part, not "." or "..".
bool isPlainName(const QString &name)
{
    // A zero character is refused because the native calls in Install take C strings, which would
    // end at it and name another file.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != u"." &&
           name != u".." && !name.contains(QChar(0));
}

// Puts back the application variable APIHost however the decision ends.
class TApiHostGuard {
public:
    TApiHostGuard()
    {
        TKVApplication *app = TKVApplication::GetInstance();
        m_had = app->HasVar(KVAppVars::APIHost);
        m_previous = m_had ? app->GetVar(KVAppVars::APIHost) : QVariant(QString());
        // A host that is already set is left alone; a missing or blank one is replaced by the
        // installation's address while the guard lives.
        if (KVString::Trim(m_previous.toString()).isEmpty())
            app->SetVar(KVAppVars::APIHost, KVNetSettings::Value(KVNetSettings::APIServerAddress));
    }
    // If the variable did not exist before, it remains afterwards with an empty value, which
    // Tdmdb2::ConfigureAPIClient reads the same way as an absent one.
    ~TApiHostGuard() { TKVApplication::GetInstance()->SetVar(KVAppVars::APIHost, m_previous); }

private:
    bool m_had = false;
    QVariant m_previous;
};

} // namespace

// Compares part by part as numbers, so 1.9 is older than 1.10 although it sorts after it as text.
// A false ok means the versions could not be compared; the return value is then false too.
bool IsNewer(const QString &running, const QString &latest, bool *ok)
{
    *ok = false;
    const QStringList r = running.split(QLatin1Char('.'));
    const QStringList l = latest.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (i >= l.size())
            return false;
        bool okR = false;
        bool okL = false;
        const qulonglong a = r[i].trimmed().toULongLong(&okR);
        const qulonglong b = l[i].trimmed().toULongLong(&okL);
        if (!okR || !okL)
            return false;
        // The first differing part decides: 2.0.1 against 1.9.9 ends at 2 and 1, whatever follows.
        if (a != b) {
            *ok = true;
            return a < b;
        }
    }
    *ok = true;
    return false;
}

QString Channel(bool preRelease) { return preRelease ? QStringLiteral("B") : QStringLiteral("R"); }

QString ChannelPath(bool preRelease)
{
    return preRelease ? QStringLiteral("/app/testing") : QStringLiteral("/app/production");
}

QString IdAplicativo(const QString &originalFileName, const QString &executableFileName)
{
    // The original name comes first, so a renamed executable still asks for the published program.
    // "Prog.EXE" gives "prog".
    QString id = KVString::Trim(originalFileName).toLower();
    if (id.isEmpty())
        id = KVString::Trim(QFileInfo(executableFileName).fileName()).toLower();
    if (id.endsWith(QLatin1String(".exe")))
        id.chop(4);
    return id;
}

QString InfFileName(const QString &idAplicativo) { return idAplicativo + QStringLiteral("_update.inf"); }

QString DescriptionURL(const QString &server, bool preRelease, const QString &idAplicativo)
{
    QString base = KVString::Trim(server);
    // Trailing slashes go, so the path is not doubled: server "S//" and id "prog" give
    // "S/app/production/prog/prog_update.inf".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + ChannelPath(preRelease) + QLatin1Char('/') + idAplicativo + QLatin1Char('/') +
           InfFileName(idAplicativo);
}

bool AutoUpdateEnabled()
{
    TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(KVAppVars::AutoUpdate) && KVString::ToBoolean(app->GetVar(KVAppVars::AutoUpdate).toString());
}

TDecision Decide(const QString &idAplicativo,
                 const QString &runningVersion,
                 bool preRelease,
                 const TLatestVersionFetcher &fetchLatest)
{
    TDecision decision;
    try {
        QString latest;
        {
            // The inner block ends the guard's life as soon as the fetcher returns or throws, so
            // APIHost has its former value before the settings below are read.
            TApiHostGuard guard;
            latest = KVString::Trim(fetchLatest(idAplicativo, Channel(preRelease)));
        }
        if (latest.isEmpty())
            return decision;
        decision.latestVersion = latest;
        // Without a running version there is nothing to compare, so the configured description
        // address alone decides whether an update is due.
        if (KVString::Trim(runningVersion).isEmpty()) {
            decision.descriptionURL = KVString::Trim(KVNetSettings::Value(DescriptionURLSetting));
            decision.due = !decision.descriptionURL.isEmpty();
            return decision;
        }
        bool ok = false;
        // IsNewer must be called before ok is read, and the left-to-right order of the condition
        // ensures that.
        if (!IsNewer(runningVersion, latest, &ok) || !ok)
            return decision;
        const QString server = KVNetSettings::Value(ServerSetting);
        if (KVString::Trim(server).isEmpty())
            return decision;
        decision.descriptionURL = DescriptionURL(server, preRelease, idAplicativo);
        decision.due = true;
    } catch (...) {
        // The check never stops the program: any failure means no update.
        decision = TDecision();
    }
    return decision;
}

TLatestVersionFetcher ApiServerFetcher()
{
    return [](const QString &id, const QString &channel) {
        TAplicativo aplicativo;
        return aplicativo.GetUltimaVersaoAplicativo(id, channel);
    };
}

// Lets an update reach a renamed executable. With id "prog" and a program file "prog-b", on a
// platform without the suffix, "localversion =prog" becomes "localversion =prog-b", while
// "localversion =prog-tools" stays.
QString RewriteLocalVersion(const QString &text, const QString &idAplicativo, const QString &executableFileName)
{
    const QString exe = KVString::Trim(QFileInfo(executableFileName).fileName());
    const QString published = idAplicativo + kExeSuffix;
    if (exe.compare(published, Qt::CaseInsensitive) == 0)
        return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // The carriage return is set aside for the comparison and put back, so line endings do not
        // change.
        const bool cr = line.endsWith(QLatin1Char('\r'));
        const QString body = cr ? line.left(line.size() - 1) : line;
        // Only a whole value is renamed, never the start of a longer file name.
        if (KVString::Trim(body) == kLocalVersion + published)
            line = kLocalVersion + exe + (cr ? QStringLiteral("\r") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

TUpdateDescription ParseDescription(const QString &text)
{
    TUpdateDescription d;
    TUpdateFile *current = nullptr;
    int lineNo = 0;
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    // Reads lineNo by reference, so it reports the line being parsed at the time of the call.
    auto bad = [&lineNo](const QString &why) {
        throw EKVError(QStringLiteral("A descrição da atualização é inválida (linha %1): %2").arg(lineNo).arg(why));
    };
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.compare(QLatin1String("[file]"), Qt::CaseInsensitive) == 0) {
            d.files.append(TUpdateFile());
            // Appending may move the list's elements, so the pointer is taken anew after each
            // append and must not be kept across one.
            current = &d.files.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Covers both a line without "=" and one with nothing before it, such as "=x".
        if (eq <= 0)
            bad(QStringLiteral("esperado nome=valor."));
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        // Entries before the first [file] describe the update as a whole. Unknown names are
        // ignored there and inside a file section.
        if (!current) {
            if (key == u"version")
                d.version = value;
            else if (key == u"notes")
                d.notes = value;
            continue;
        }
        if (key == u"source")
            current->source = value;
        else if (key == u"localversion")
            current->target = value;
        else if (key == u"sha256")
            current->sha256 = value.toLower();
    }
    lineNo = 0;
    if (d.files.isEmpty())
        bad(QStringLiteral("nenhum arquivo para a atualização."));
    QStringList targets;
    for (const TUpdateFile &f : d.files) {
        // The source is later resolved against the description's address and has to be a relative
        // path: "files/prog.bin" passes, while "../prog.bin" and "/prog.bin" do not.
        if (f.source.isEmpty() || f.source.contains(QLatin1String("..")) || f.source.startsWith(QLatin1Char('/')) ||
            f.source.contains(QLatin1String("://")))
            bad(QStringLiteral("origem do arquivo inválida: \"%1\".").arg(f.source));
        if (!isPlainName(f.target))
            bad(QStringLiteral("arquivo de destino inválido: \"%1\".").arg(f.target));
        // The pattern knows lower case alone, which is why the value was lowered when read. A
        // missing digest is empty and fails here as well.
        if (!hex.match(f.sha256).hasMatch())
            bad(QStringLiteral("o arquivo \"%1\" não tem um resumo SHA-256 válido.").arg(f.target));
        // Two entries for one target would share the staged and backup names in Install. Case is
        // ignored, as some file systems treat such names as one file.
        if (targets.contains(f.target, Qt::CaseInsensitive))
            bad(QStringLiteral("o arquivo \"%1\" aparece mais de uma vez.").arg(f.target));
        targets << f.target;
    }
    return d;
}

bool IsAllowedURL(const QString &url)
{
    const QUrl u(KVString::Trim(url));
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && KVNetCurl::IsLoopbackHost(u.host()));
}

bool FolderWritable(const QString &folder)
{
    const QFileInfo info(folder);
    // Replacing files creates and renames directory entries, which needs both write and search
    // permission on the folder.
    return info.isDir() && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
}

TKVAppUpdater::TKVAppUpdater(QString idAplicativo, QString executableFileName)
    : m_id(std::move(idAplicativo)), m_exe(std::move(executableFileName))
{
}

TKVAppUpdater::~TKVAppUpdater() = default;

// Needs the temporary folder that Download creates, because the body is stored there under the
// given name.
QString TKVAppUpdater::fetch(const QString &url, const QString &fileName, const TKVProxyServerStruct *proxy)
{
    if (!IsAllowedURL(url))
        falha(QStringLiteral("o endereço \"%1\" não usa conexão segura (https).").arg(url));
    KVNetCurl::TTransfer transfer;
    transfer.SetURL(url);
    transfer.SetProxy(proxy);
    transfer.SetTimeouts(30000, 60000);
    curl_easy_setopt(transfer.handle(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited to https, even when the first request went over http to this machine.
    curl_easy_setopt(transfer.handle(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(transfer.handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer.handle(), CURLOPT_MAXREDIRS, 5L);
    const QString password = KVNetSettings::Value(PasswordSetting);
    const QByteArray passwordUtf8 = password.toUtf8();
    if (!password.isEmpty()) {
        // Plain http is allowed only to this machine; through a proxy the password
        // would travel in clear to it.
        const QUrl address(KVString::Trim(url));
        if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 &&
            !KVNetCurl::ClearTextAllowed(address.host(), proxy))
            falha(QStringLiteral("a senha do servidor de atualização só pode ser enviada por conexão segura (https)."));
        curl_easy_setopt(transfer.handle(), CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
        curl_easy_setopt(transfer.handle(), CURLOPT_USERNAME, "");
        curl_easy_setopt(transfer.handle(), CURLOPT_PASSWORD, passwordUtf8.constData());
    }
    if (!transfer.Perform())
        falha(transfer.ErrorText());
    // A transfer can complete and still carry an error status; without this test the server's
    // error page would be saved as the file.
    if (transfer.Status() >= 400)
        falha(QStringLiteral("o servidor de atualização respondeu com o código HTTP %1 para \"%2\".")
                  .arg(transfer.Status())
                  .arg(url));
    const QString path = QDir(m_dir->path()).filePath(fileName);
    // QSaveFile puts the content under the final name at commit, so a failed write leaves no
    // partial file at that path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(transfer.Body()) != transfer.Body().size() || !file.commit())
        falha(QStringLiteral("não foi possível gravar o arquivo temporário \"%1\".").arg(path));
    return path;
}

void TKVAppUpdater::Download(const QString &descriptionURL, const TKVProxyServerStruct *proxy)
{
    // Old results go first, so a failing second download cannot leave files of the first for
    // Install.
    m_description = TUpdateDescription();
    m_downloaded.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        falha(QStringLiteral("não foi possível criar a pasta temporária."));
    try {
        const QString infPath = fetch(descriptionURL, InfFileName(m_id), proxy);
        QFile inf(infPath);
        if (!inf.open(QIODevice::ReadOnly))
            falha(QStringLiteral("não foi possível ler a descrição da atualização."));
        // Must precede parsing, so that the targets in the description already bear the name of
        // the executable in use.
        const QString text = RewriteLocalVersion(QString::fromUtf8(inf.readAll()), m_id, m_exe);
        inf.close();
        try {
            m_description = ParseDescription(text);
        } catch (const EKVError &e) {
            // Rethrown through falha to give a parsing error the same introduction as the other
            // download errors.
            falha(e.message());
        }
        const QUrl base(KVString::Trim(descriptionURL));
        int n = 0;
        for (const TUpdateFile &f : m_description.files) {
            const QString url = base.resolved(QUrl(f.source)).toString();
            // Local names are numbered, arquivo1.bin, arquivo2.bin and so on, so names from the
            // description do not become temporary paths.
            const QString path = fetch(url, QStringLiteral("arquivo%1.bin").arg(++n), proxy);
            bool ok = false;
            const QByteArray digest = sha256Of(path, &ok);
            if (!ok || QString::fromLatin1(digest) != f.sha256) {
                QFile::remove(path);
                falha(
                    QStringLiteral("o arquivo \"%1\" não corresponde ao resumo publicado na descrição da atualização.")
                        .arg(f.target));
            }
            // Added in the order of the description: Install pairs the two lists by index.
            m_downloaded << path;
        }
    } catch (...) {
        // Any failure empties the state, so Install refuses to run. Destroying the QTemporaryDir
        // also removes what was downloaded.
        m_description = TUpdateDescription();
        m_downloaded.clear();
        m_dir.reset();
        throw;
    }
}

void TKVAppUpdater::Install(const QString &programFolder)
{
    // Guards the pairing by index used below, as well as a call without a download.
    if (m_downloaded.isEmpty() || m_downloaded.size() != m_description.files.size())
        throw EKVError(QStringLiteral("Nenhum arquivo encontrado para a atualização"));
    if (!FolderWritable(programFolder))
        throw EKVError(QStringLiteral("A pasta do programa \"%1\" não permite gravação.").arg(programFolder));
    const QDir dir(programFolder);
    struct TStep {
        QString target, staged, backup;
        bool replaced = false;
        bool hadTarget = false;
    };
    QList<TStep> steps;
    auto cleanStaged = [&steps] {
        for (const TStep &s : steps)
            QFile::remove(s.staged);
    };

    // Stage every file beside its target and check the copy, before touching the program.
    for (qsizetype i = 0; i < m_downloaded.size(); ++i) {
        const TUpdateFile &f = m_description.files[i];
        TStep s;
        s.target = dir.filePath(f.target);
        // Staged in the target's own folder, so the later rename stays inside one directory. For
        // "prog" the names are ".prog.novo" and ".prog.anterior".
        s.staged = dir.filePath(QStringLiteral(".") + f.target + QStringLiteral(".novo"));
        s.backup = dir.filePath(QStringLiteral(".") + f.target + QStringLiteral(".anterior"));
        s.hadTarget = QFileInfo::exists(s.target);
        // QFile::copy does not overwrite, so a leftover of an interrupted installation would make
        // the copy fail.
        QFile::remove(s.staged);
        // Recorded before the copy, so cleanStaged also removes a copy that failed halfway.
        steps << s;
        bool ok = QFile::copy(m_downloaded[i], s.staged);
        if (ok) {
            // An existing target passes its permissions on, execute bits included. A new file can
            // be read by all and written by its owner.
            QFile::Permissions perms = s.hadTarget ? QFile::permissions(s.target)
                                                   : (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::ReadOther);
            ok = QFile::setPermissions(s.staged, perms);
        }
        bool read = false;
        // The digest is taken again from the staged copy, so a damaged copy is noticed while the
        // installed files are still untouched.
        if (!ok || QString::fromLatin1(sha256Of(s.staged, &read)) != f.sha256 || !read) {
            cleanStaged();
            throw EKVError(
                QStringLiteral("Não foi possível preparar o arquivo \"%1\" na pasta do programa.").arg(s.target));
        }
    }

    // Each replacement is one rename; the previous file is kept by a hard link until all are done.
    QString error;
    for (TStep &s : steps) {
        // link fails when the name already exists, so an old backup has to go first.
        QFile::remove(s.backup);
        if (s.hadTarget &&
            ::link(QFile::encodeName(s.target).constData(), QFile::encodeName(s.backup).constData()) != 0) {
            error = QStringLiteral("não foi possível guardar a versão anterior de \"%1\".").arg(s.target);
            break;
        }
        // The rename puts the new file over the old one in a single step, and the hard link keeps
        // the old content reachable for the rollback.
        if (std::rename(QFile::encodeName(s.staged).constData(), QFile::encodeName(s.target).constData()) != 0) {
            error = QStringLiteral("não foi possível substituir \"%1\".").arg(s.target);
            break;
        }
        // Marks the steps the rollback has to reverse; it must be set after the rename has
        // succeeded.
        s.replaced = true;
    }
    if (!error.isEmpty()) {
        // If the third of three renames fails, the first two targets get their backups renamed
        // back, or are deleted if they were new. The third still has its old file and loses just
        // the extra link.
        for (const TStep &s : steps) {
            if (s.replaced) {
                if (s.hadTarget)
                    std::rename(QFile::encodeName(s.backup).constData(), QFile::encodeName(s.target).constData());
                else
                    QFile::remove(s.target);
            }
            QFile::remove(s.backup);
        }
        cleanStaged();
        throw EKVError(QStringLiteral("A atualização não foi instalada: ") + error);
    }
    // Reached when all replacements are in place, since until then the backups are what the
    // rollback needs.
    for (const TStep &s : steps)
        QFile::remove(s.backup);
}

} // namespace KVAppUpdate
