#pragma once
// The window toolbox as seen from core code: message boxes, the alert-list
// window, the file-open dialog and the process formats. Every call goes through
// the user-interface door (kv_user_interface.h), so core code and tests never
// depend on widgets. The widget-only helpers live in framework/ui/kv_windows_widgets.h.
#include <QString>
#include <QStringList>

class TKVAlertList;

namespace KVWindows {

// Warning icon, one OK button (flags 0x30).
int MessageBox(const QString &text, const QString &caption);
// flags are the classic message-box flags (KVMsg); returns the button pressed.
int MessageBox(const QString &text, const QString &caption, int flags);
// The lines joined with CR LF; flags default to 0 (plain OK).
int MessageBox(const QStringList &text, const QString &caption, int flags = 0);

// Warning box titled "Atenção" when caption is empty; always returns 0.
int AlertBox(const QString &text, const QString &caption = QString());

inline const QString &DefaultAlertCaption()
{
    static const QString s = QStringLiteral("Erros e Avisos");
    return s;
}
inline const QString &DefaultAlertHeader()
{
    static const QString s = QStringLiteral("Os erros são impeditivos de continuar, os aviso apenas alertam para uma "
                                            "possível situação de erro");
    return s;
}

// The alert-list window. Returns 1 (OK) only when the user pressed OK, which the
// window allows only while the list holds no error; 2 (Cancel) otherwise.
int AlertBox(const TKVAlertList &alertList);
int AlertBox(const TKVAlertList &alertList, const QString &reportTitle, bool showErrorCode);
int AlertBox(const TKVAlertList &alertList, const QString &reportTitle, const QString &caption, bool showErrorCode);
int AlertBox(const TKVAlertList &alertList,
             const QString &reportTitle,
             const QString &caption,
             const QString &msgHeader,
             bool showErrorCode);
int AlertBox(const TKVAlertList &alertList,
             const QString &reportTitle,
             const QString &caption,
             const QString &msgHeader);
int AlertBox(const TKVAlertList &alertList, const QString &reportTitle, const QString &caption);
int AlertBox(const TKVAlertList &alertList, const QString &reportTitle);

// Chosen file's full name, empty when cancelled. Defaults: title "Abrir", the
// program's folder, extension "*.*", filter "Selecione o tipo de arquivo".
QString OpenDialog(const QString &filter,
                   const QString &defaultExt,
                   const QString &initialDir,
                   const QString &title,
                   const QString &fileName);
QString OpenDialog();
// The filter "name|mask|name|mask..." in the form file dialogs read ("name (mask);;...").
// A filter without '|' is taken as one mask.
QString FilterToDialogFilter(const QString &filter);

// Empty text when the file exists, else the reason.
QString ValidNameFile(const QString &fileName);

// Brazilian formats for the whole process: dd/MM/yyyy, decimal comma, thousands point, HH:mm.
void SetDefaultFormatDate();

enum class TKVVisualTheme { vtNative, vtBlue, vtSilver, vtBlack, vtPink, vtGreen };
// The value whose name ("vtBlue"...) equals themeName, ignoring case; vtNative otherwise.
TKVVisualTheme ThemeNameToTheme(const QString &themeName);
// "vtBlue"...; "tmNative" for a value out of range.
QString ThemeToThemeName(TKVVisualTheme theme);
// The skin name of a theme ("Office2010Blue"...); empty for vtNative.
QString ThemeSkinName(TKVVisualTheme theme);

} // namespace KVWindows
