/*
 * Finds a libjvm.so on this machine and reads its version from the runtime's "release" file. The
 * constructor does the search, and DeUmaPasta() is the one place that fills m_dll and m_version,
 * both together or neither. Sources are tried in a fixed order and the first that yields a library
 * ends the search. When none does, m_dll stays empty and IsInstalled() is false; no error is
 * raised.
 */
#include "transmission/java/zq_jvm_registry.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The libjvm.so of a Java home, in the layouts of Java 9 and later and of Java 8.
QString libjvmDaHome(const QString &home)
{
    for (const char *rel : {"lib/server/libjvm.so",
                            "jre/lib/amd64/server/libjvm.so",
                            "lib/amd64/server/libjvm.so",
                            "jre/lib/server/libjvm.so"}) {
        const QString path = QDir(home).filePath(QString::fromLatin1(rel));
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return QString();
}

// JAVA_VERSION of the "release" file in the home or up to four folders above the library.
QString versaoDaRelease(const QString &start)
{
    QDir dir(start);
    static const QRegularExpression re(QStringLiteral("^JAVA_VERSION=\"?([^\"\\s]*)\"?\\s*$"),
                                       QRegularExpression::MultilineOption);
    // Looks in the start folder and up to four parents. Five looks are just enough for the deepest
    // layout: from jre/lib/amd64/server the steps are server, amd64, lib, jre and then the home
    // itself.
    for (int i = 0; i < 5; ++i) {
        QFile release(dir.filePath(QStringLiteral("release")));
        if (release.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch m = re.match(QString::fromUtf8(release.readAll()));
            // A "release" file without a JAVA_VERSION line does not end the search; the parent
            // folder is tried next.
            if (m.hasMatch())
                return m.captured(1);
        }
        if (!dir.cdUp())
            break;
    }
    return QString();
}

} // namespace

TZQJVMRegistry::TZQJVMRegistry() { GetJVMDLL(); }

bool TZQJVMRegistry::DeUmaPasta(const QString &caminho)
{
    const QFileInfo info(caminho);
    QString dll;
    // The path may be the library itself or a Java home; a file of another name gives nothing.
    if (info.isFile() && info.fileName() == u"libjvm.so")
        dll = QDir::cleanPath(info.absoluteFilePath());
    else if (info.isDir())
        dll = libjvmDaHome(info.absoluteFilePath());
    if (dll.isEmpty())
        return false;
    m_dll = dll;
    // From a home the version search starts there; from a library it starts in the library's
    // folder and climbs to the home.
    m_version = versaoDaRelease(info.isDir() ? info.absoluteFilePath() : QFileInfo(dll).absolutePath());
    return true;
}

void TZQJVMRegistry::GetJVMDLL()
{
    const QString configurado = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::JavaRuntime));
    if (!configurado.isEmpty()) {
        // The result is ignored on purpose of the rule: a configured path that leads nowhere
        // leaves the registry empty instead of falling back to JAVA_HOME.
        DeUmaPasta(configurado); // an explicit choice: nothing else is tried
        return;
    }
    const QString javaHome = KVString::Trim(qEnvironmentVariable("JAVA_HOME"));
    if (!javaHome.isEmpty() && DeUmaPasta(javaHome))
        return;
    const QDir jvms(QStringLiteral("/usr/lib/jvm"));
    if (DeUmaPasta(jvms.filePath(QStringLiteral("default-java"))))
        return;
    // The newest version among the homes with a release file.
    QString melhorHome, melhorVersao;
    for (const QFileInfo &home : jvms.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Links are skipped because they would usually name a home that is listed under its own
        // folder anyway.
        if (home.isSymLink() || libjvmDaHome(home.absoluteFilePath()).isEmpty())
            continue;
        const QString v = versaoDaRelease(home.absoluteFilePath());
        // The first home is taken even when its version is empty; after that only a strictly
        // higher version replaces it, so on a tie the first by name stays.
        if (melhorHome.isEmpty() || CompararVersao(v, melhorVersao) > 0) {
            melhorHome = home.absoluteFilePath();
            melhorVersao = v;
        }
    }
    if (!melhorHome.isEmpty())
        DeUmaPasta(melhorHome);
}

bool TZQJVMRegistry::VersaoSuportada() const
{
    return IsInstalled() && !KVString::Trim(m_version).isEmpty() &&
           CompararVersao(m_version, QStringLiteral("1.8")) >= 0;
}

QString TZQJVMRegistry::Descricao() const
{
    return QStringLiteral("[JVM: ") + m_dll + QStringLiteral("  Versão: ") + m_version + QStringLiteral("]");
}

int TZQJVMRegistry::CompararVersao(const QString &a, const QString &b)
{
    static const QRegularExpression separadores(QStringLiteral("[._+-]"));
    const QStringList pa = KVString::Trim(a).split(separadores);
    const QStringList pb = KVString::Trim(b).split(separadores);
    // Runs to the longer list: "1.8.0_392" against "1.8" compares 1=1, 8=8, 0=0, then 392 with a
    // missing 0, and gives 1.
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        // A part that is not a number converts to 0, so "17-ea" equals "17".
        const long long x = i < pa.size() ? pa.at(i).toLongLong() : 0;
        const long long y = i < pb.size() ? pb.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
