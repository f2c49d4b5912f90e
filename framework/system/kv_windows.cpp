/*
 * Forwards message boxes, the alert-list window and the file-open dialog to
 * KVUserInterface::Current(), filling in default captions, headers and folders on the way. The
 * shorter alert-list overloads end in the five-argument AlertBox, which alone decides what counts
 * as OK. The theme functions search one table that ties enumerator, theme name and skin name
 * together. Filter conversion, the file check and the locale setting do not use the user-interface
 * object.
 */
#include "framework/system/kv_windows.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_user_interface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace KVWindows {

int MessageBox(const QString &text, const QString &caption) { return MessageBox(text, caption, KVMsg::IconWarning); }

int MessageBox(const QString &text, const QString &caption, int flags)
{
    return KVUserInterface::Current().MessageBox(text, caption, flags);
}

int MessageBox(const QStringList &text, const QString &caption, int flags)
{
    // The joined text is a QString, so this call resolves to the overload above and does not
    // recurse.
    return MessageBox(text.join(QStringLiteral("\r\n")), caption, flags);
}

int AlertBox(const QString &text, const QString &caption)
{
    // Callers get 0 whatever button was pressed, so the result cannot serve as a confirmation.
    MessageBox(text, caption.isEmpty() ? QStringLiteral("Atenção") : caption, KVMsg::IconWarning);
    return 0;
}

int AlertBox(const TKVAlertList &alertList)
{
    return AlertBox(alertList, QString(), DefaultAlertCaption(), DefaultAlertHeader(), false);
}

// A plain char literal as third argument converts to bool and lands here, so a caption has to be
// passed as a QString to reach the caption overload.
int AlertBox(const TKVAlertList &alertList, const QString &reportTitle, bool showErrorCode)
{
    return AlertBox(alertList, reportTitle, DefaultAlertCaption(), DefaultAlertHeader(), showErrorCode);
}

int AlertBox(const TKVAlertList &alertList, const QString &reportTitle, const QString &caption, bool showErrorCode)
{
    return AlertBox(alertList, reportTitle, caption, DefaultAlertHeader(), showErrorCode);
}

int AlertBox(const TKVAlertList &alertList,
             const QString &reportTitle,
             const QString &caption,
             const QString &msgHeader,
             bool showErrorCode)
{
    const int result = KVUserInterface::Current().AlertBox(alertList, reportTitle, caption, msgHeader, showErrorCode);
    // Errors block: whatever the implementation answers, OK never passes an error.
    if (result == KVMsg::IdOK && alertList.HasError())
        return KVMsg::IdCancel;
    // Any answer other than OK becomes Cancel, so callers have just two values to handle.
    return result == KVMsg::IdOK ? KVMsg::IdOK : KVMsg::IdCancel;
}

int AlertBox(const TKVAlertList &alertList,
             const QString &reportTitle,
             const QString &caption,
             const QString &msgHeader)
{
    return AlertBox(alertList, reportTitle, caption, msgHeader, false);
}

int AlertBox(const TKVAlertList &alertList, const QString &reportTitle, const QString &caption)
{
    return AlertBox(alertList, reportTitle, caption, DefaultAlertHeader(), false);
}

int AlertBox(const TKVAlertList &alertList, const QString &reportTitle)
{
    return AlertBox(alertList, reportTitle, DefaultAlertCaption(), DefaultAlertHeader(), false);
}

QString FilterToDialogFilter(const QString &filter)
{
    if (filter.trimmed().isEmpty())
        return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Without a '|' there is no name and mask pair to build, so the text goes back unchanged.
    if (parts.size() < 2)
        return filter;
    QStringList out;
    // Parts are taken two by two: "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All
    // (*.*)". The i + 1 bound drops a trailing name that has no mask.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts.at(i + 1);
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog reads the masks from the last parentheses of each entry.
        out << parts.at(i) + QStringLiteral(" (") + masks + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString OpenDialog(const QString &filter,
                   const QString &defaultExt,
                   const QString &initialDir,
                   const QString &title,
                   const QString &fileName)
{
    const QString dir = initialDir.isEmpty() ? QCoreApplication::applicationDirPath() : initialDir;
    return KVUserInterface::Current().OpenDialog(filter,
                                                 defaultExt.isEmpty() ? QStringLiteral("*.*") : defaultExt,
                                                 dir,
                                                 title.isEmpty() ? QStringLiteral("Abrir") : title,
                                                 fileName);
}

QString OpenDialog() { return OpenDialog(QString(), QString(), QString(), QString(), QString()); }

QString ValidNameFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("O Arquivo não foi informado.");
    // isFile() is also false for a folder, so a folder's path gets this same answer.
    if (!QFileInfo(fileName).isFile())
        return QStringLiteral("Arquivo não encontrado.");
    return QString();
}

void SetDefaultFormatDate()
{
    // Qt's Brazilian locale carries exactly these formats; every QLocale()
    // created afterwards (and every view created afterwards) follows it.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

namespace {
struct ThemeInfo {
    TKVVisualTheme theme;
    const char *name;
    const char *skin;
};
// A new enumerator needs a row here, or the lookups below treat it as out of range. The skin names
// have to match the list in dm_ui_kv.cpp, where an unknown name selects the native look.
constexpr ThemeInfo kThemes[] = {
    {TKVVisualTheme::vtNative, "vtNative", ""},
    {TKVVisualTheme::vtBlue, "vtBlue", "Office2010Blue"},
    {TKVVisualTheme::vtSilver, "vtSilver", "Office2010Silver"},
    {TKVVisualTheme::vtBlack, "vtBlack", "Office2010Black"},
    {TKVVisualTheme::vtPink, "vtPink", "Office2007Pink"},
    {TKVVisualTheme::vtGreen, "vtGreen", "Office2007Green"},
};
} // namespace

TKVVisualTheme ThemeNameToTheme(const QString &themeName)
{
    // Only the theme names are compared: "VTBLUE" gives vtBlue, while the skin name
    // "Office2010Blue" matches no row and ends as vtNative.
    for (const ThemeInfo &t : kThemes)
        if (themeName.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.theme;
    return TKVVisualTheme::vtNative;
}

QString ThemeToThemeName(TKVVisualTheme theme)
{
    for (const ThemeInfo &t : kThemes)
        if (t.theme == theme)
            return QLatin1String(t.name);
    // No row carries this name, so handing it back to ThemeNameToTheme gives vtNative.
    return QStringLiteral("tmNative");
}

QString ThemeSkinName(TKVVisualTheme theme)
{
    for (const ThemeInfo &t : kThemes)
        if (t.theme == theme)
            return QLatin1String(t.skin);
    return QString();
}

} // namespace KVWindows
