#include "framework/net/kv_net_settings.h"

#include "framework/data/kv_windows_application.h"

#include <QFileInfo>
#include <QSettings>
#include <QtGlobal>

namespace KVNetSettings {

QString EnvironmentName(const char *name)
{
    QString env = QStringLiteral("DIOPS_") + QString::fromLatin1(name).toUpper();
    env.replace(QLatin1Char('/'), QLatin1Char('_'));
    return env;
}

QString Value(const char *name)
{
    const QByteArray env = EnvironmentName(name).toLatin1();
    if (qEnvironmentVariableIsSet(env.constData()))
        return qEnvironmentVariable(env.constData());
    const QString iniFile = TKVApplication::GetInstance()->ConfigFile();
    if (iniFile.isEmpty() || !QFileInfo::exists(iniFile))
        return QString();
    QSettings ini(iniFile, QSettings::IniFormat);
    return ini.value(QString::fromLatin1(name)).toString();
}

} // namespace KVNetSettings
