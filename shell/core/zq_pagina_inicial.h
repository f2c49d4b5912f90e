#pragma once
// The start page's built-in page, its remote address and the name of the
// start-page file that older versions left beside the program.
#include <QString>

// Installation setting: the host of the start-page site (name[:port], no scheme).
inline const char *const ZQStartPageHostSetting = "StartPage/Host";

class TZQPaginaInicial {
public:
    // The page shown when the site cannot be reached.
    QString GetHTMLDEfault() const;
    // The executable's folder, "/", the product key in lower case, "-startpage.html".
    QString GetStartPageName() const;
    // "https://" + host + "/index.php?app_key=" + product key (lower case) +
    // "&app_version=" + version; empty when no host is configured.
    static QString EnderecoRemoto(const QString &host, const QString &productKey, const QString &version);
    // The address of this installation (host setting, product key and version).
    QString GetEnderecoRemoto() const;
};
