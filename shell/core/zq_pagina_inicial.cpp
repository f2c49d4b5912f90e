/*
 * Supplies the start page's built-in HTML, the path of its file beside the executable and its
 * remote address, keeping no state.
 */
#include "shell/core/zq_pagina_inicial.h"

#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"

#include <QCoreApplication>
#include <QDir>

QString TZQPaginaInicial::GetHTMLDEfault() const
{
    return QStringLiteral("<html>\r\n<body>\r\n<h1>Não foi possível exibir a página</h1>\r\n</body>\r\n</html>\r\n");
}

QString TZQPaginaInicial::GetStartPageName() const
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(TKVApplication::GetInstance()->ProductKey().toLower() + QStringLiteral("-startpage.html"));
}

QString TZQPaginaInicial::EnderecoRemoto(const QString &host, const QString &productKey, const QString &version)
{
    // Trimmed before the test, so a setting of blanks counts as no host. With key "ABC" and
    // version "1.2" the address ends in "?app_key=abc&app_version=1.2".
    const QString h = KVString::Trim(host);
    if (h.isEmpty())
        return QString();
    return QStringLiteral("https://") + h + QStringLiteral("/index.php?app_key=") + productKey.toLower() +
           QStringLiteral("&app_version=") + version;
}

QString TZQPaginaInicial::GetEnderecoRemoto() const
{
    // Setting and product data are read on each call, so a changed host applies the next time.
    const TKVApplication *app = TKVApplication::GetInstance();
    return EnderecoRemoto(KVNetSettings::Value(ZQStartPageHostSetting), app->ProductKey(), app->ProductVersion());
}
