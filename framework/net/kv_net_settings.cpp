/*
 * Resolves installation settings by name, trying the environment first and the ini file second,
 * and turns site settings into checked addresses. Value does the reading; Site trims and validates
 * what it returns, and SiteHost turns the error text Site leaves into an exception. No setting is
 * kept between calls, so a changed environment variable is seen by the next call.
 */
#include "framework/net/kv_net_settings.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QtGlobal>

namespace KVNetSettings {

QString EnvironmentName(const char *name)
{
    // "APIServer/Address" becomes DIOPS_APISERVER_ADDRESS.
    QString env = QStringLiteral("DIOPS_") + QString::fromLatin1(name).toUpper();
    env.replace(QLatin1Char('/'), QLatin1Char('_'));
    return env;
}

QString Value(const char *name)
{
    const QByteArray env = EnvironmentName(name).toLatin1();
    // A variable that is set but empty still wins and yields the empty text, which lets the
    // environment blank out a value of the ini file.
    if (qEnvironmentVariableIsSet(env.constData()))
        return qEnvironmentVariable(env.constData());
    const QString iniFile = TKVApplication::GetInstance()->ConfigFile();
    if (iniFile.isEmpty() || !QFileInfo::exists(iniFile))
        return QString();
    QSettings ini(iniFile, QSettings::IniFormat);
    return ini.value(QString::fromLatin1(name)).toString();
}

QString APIServerAddressMissing()
{
    const TKVApplication *app = TKVApplication::GetInstance();
    // Both file names fall back to a bare default when the application holds no path, so the
    // message can always name where to look.
    const QString instalacao = app->ConfigFile().isEmpty() ? QStringLiteral("diops.ini")
                                                           : QDir::toNativeSeparators(app->ConfigFile());
    const QString programa = app->HasVar(KVAppVars::NomeArquivoIni) &&
                                     !app->GetVar(KVAppVars::NomeArquivoIni).toString().trimmed().isEmpty()
                                 ? QDir::toNativeSeparators(app->GetVar(KVAppVars::NomeArquivoIni).toString())
                                 : QStringLiteral("foltra.ini");
    return QStringLiteral("O endereço do servidor da API não está configurado.\r\n\r\n"
                          "Ele é informado no arquivo %1, na seção [APIServer], chave Address; a chave APIHOST "
                          "da seção [OPTIONS] do arquivo %2, quando existe, vale no lugar dela.")
        .arg(instalacao, programa);
}

TSite Site(const char *name)
{
    const QString raw = Value(name).trimmed();
    QString host = raw;
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")})
        if (host.startsWith(scheme, Qt::CaseInsensitive)) {
            host = host.mid(scheme.size());
            break;
        }
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    TSite site;
    if (raw.isEmpty())
        return site;
    // A host name or address, an optional port, an optional path; nothing else
    // (no other scheme, no query, no blanks).
    static const QRegularExpression address(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*(:[0-9]{1,5})?"
        "(/[A-Za-z0-9._~%/-]*)?$"));
    if (!address.match(host).hasMatch()) {
        site.Error = QStringLiteral(
                         "A configuração %1 (ou a variável de ambiente %2) não é um endereço válido: \"%3\". "
                         "Informe o nome do servidor, com ou sem \"https://\", por exemplo www.exemplo.gov.br.")
                         .arg(QString::fromLatin1(name), EnvironmentName(name), raw);
        return site;
    }
    site.Host = host;
    return site;
}

QString SiteHost(const char *name)
{
    // An unset site is valid, so it comes back as the empty text without an exception.
    const TSite site = Site(name);
    if (!site.Valid())
        throw EKVError(site.Error);
    return site.Host;
}

} // namespace KVNetSettings
