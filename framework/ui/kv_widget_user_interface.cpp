/*
 * Puts the program's questions, alerts, errors and file choices on screen with Qt dialogs and
 * turns their outcome into KVMsg results or file paths. The dialogs run modally and return once
 * the user has answered; most take their owner from KVWindows::DialogOwner. Message boxes go
 * through a subclass that works out its own fixed size, while the file dialogs share
 * KVDialogFolder for the folder they start in and the one they leave behind.
 */
#include "framework/ui/kv_widget_user_interface.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dialog_folder.h"
#include "framework/ui/kv_frm_alert_list.h"
#include "framework/ui/kv_frm_global_error.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <QTimer>

namespace {
// The icon is read from the second hexadecimal digit of flags; MessageBox reads the buttons from
// the first, so the two combine freely.
QMessageBox::Icon iconOf(int flags)
{
    switch (flags & 0xF0) {
    case KVMsg::IconStop:
        return QMessageBox::Critical;
    case KVMsg::IconQuestion:
        return QMessageBox::Question;
    case KVMsg::IconWarning:
        return QMessageBox::Warning;
    case KVMsg::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A message box's size comes from its text, its buttons and its title alone: settled
// before it is shown (so that the window is mapped at it), again after the box has sized
// itself on showing, and on every later layout request and theme or font change. The
// height is always worked out from the contents at the width taken, never kept from
// whatever size the window had, so that no event can leave the box squashed.
class TKVTitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // Works out the size and fixes it. Called before exec() and again from the three event
    // handlers below, so it must give the same answer when nothing has changed.
    void Settle()
    {
        QLayout *l = layout();
        // Fixing the size can itself raise layout events that lead back here; the flag cuts that
        // recursion.
        if (!l || m_settling)
            return;
        m_settling = true;
        // Brings the layout up to date first, since the minimum sizes read below come from it.
        l->activate();
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize limit = screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QSize least = l->totalMinimumSize();
        // Before its first show the box is as wide as any new window: its own width
        // counts only once it has sized itself.
        const int own = isVisible() ? width() : 0;
        // The widest need wins, up to the screen. Before showing, with a title needing 420 and
        // contents needing 300, the box takes 420; on a screen 400 wide it takes 400.
        const int w = std::min(std::max({own, KVWindows::TitleWidth(this), least.width()}), limit.width());
        // Wrapped text needs more height the narrower the box is, so the height is asked for at
        // the width just chosen.
        int h = l->hasHeightForWidth() ? l->totalHeightForWidth(w) : least.height();
        h = std::min(std::max(h, least.height()), limit.height());
        // Skipped when the size is right and already fixed, so that repeated layout requests
        // settle instead of causing new ones.
        if (size() != QSize(w, h) || minimumSize() != maximumSize())
            setFixedSize(w, h);
        m_settling = false;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The base class sizes the box first; Settle has to come after it to have the last word.
        QMessageBox::showEvent(event);
        Settle();
    }
    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            Settle();
    }
    // The box fixes its size again on each layout request after it is shown (on a real
    // display that comes after the show event).
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            Settle();
        return handled;
    }

private:
    bool m_settling = false;
};

} // namespace

int TKVWidgetUserInterface::MessageBox(const QString &text, const QString &caption, int flags)
{
    TKVTitledMessageBox box(
        iconOf(flags), caption, KVException::TextoParaUsuario(text), QMessageBox::NoButton, KVWindows::DialogOwner());
    struct Btn {
        QMessageBox::StandardButton button;
        int result;
    };
    // Kept in display order: the default button is picked by position in this list, and the
    // pressed button is translated back through it.
    std::vector<Btn> buttons;
    switch (flags & 0x0F) {
    case KVMsg::OKCancel:
        buttons = {{QMessageBox::Ok, KVMsg::IdOK}, {QMessageBox::Cancel, KVMsg::IdCancel}};
        break;
    case KVMsg::YesNo:
        buttons = {{QMessageBox::Yes, KVMsg::IdYes}, {QMessageBox::No, KVMsg::IdNo}};
        break;
    case KVMsg::YesNoCancel:
        buttons = {
            {QMessageBox::Yes, KVMsg::IdYes}, {QMessageBox::No, KVMsg::IdNo}, {QMessageBox::Cancel, KVMsg::IdCancel}};
        break;
    default:
        buttons = {{QMessageBox::Ok, KVMsg::IdOK}};
        break;
    }
    for (const Btn &b : buttons)
        box.addButton(b.button);
    // DefButton3 is tested before DefButton2. A position the box does not have, such as the third
    // of a Yes/No pair, sets no default and leaves the choice to Qt.
    size_t def = (flags & KVMsg::DefButton3) ? 2 : ((flags & KVMsg::DefButton2) ? 1 : 0);
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].button);
    box.Settle();
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Btn &b : buttons)
        if (b.button == pressed)
            return b.result;
    // Reached when the box ends with none of the buttons listed, which counts as cancelling.
    return KVMsg::IdCancel;
}

int TKVWidgetUserInterface::AlertBox(const TKVAlertList &list,
                                     const QString &reportTitle,
                                     const QString &caption,
                                     const QString &msgHeader,
                                     bool showErrorCode)
{
    TKVFrmAlertList window(KVWindows::DialogOwner());
    // The window gets the list's address, so the list must stay alive until exec() returns.
    window.SetAlertlist(&list);
    window.setWindowTitle(caption.isEmpty() ? KVWindows::DefaultAlertCaption() : caption);
    window.SetMsgHeader(msgHeader.isEmpty() ? KVWindows::DefaultAlertHeader() : msgHeader);
    window.SetShowErrorCode(showErrorCode);
    window.SetReportTitle(reportTitle);
    const int result = window.exec();
    // OK needs both the user's acceptance and a list without errors: with a single error in it,
    // the answer is IdCancel whatever was pressed.
    return result == KVMsg::IdOK && !list.HasError() ? KVMsg::IdOK : KVMsg::IdCancel;
}

// Opened without an owner, so it does not depend on the state of another window.
void TKVWidgetUserInterface::ShowGlobalError(const QString &text)
{
    TKVFrmGlobalError window;
    window.SetMSGErro(KVException::TextoParaUsuario(text));
    window.exec();
}

QString TKVWidgetUserInterface::OpenDialog(const QString &filter,
                                           const QString &defaultExt,
                                           const QString &initialDir,
                                           const QString &title,
                                           const QString &fileName)
{
    QFileDialog dialog(KVWindows::DialogOwner(),
                       title.isEmpty() ? QStringLiteral("Abrir") : title,
                       KVDialogFolder::StartFolder(initialDir),
                       KVWindows::FilterToDialogFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The suffix is wanted bare: "*.pdf" and ".pdf" both become "pdf". The pattern "*.*" names no
    // extension and is left out.
    if (!defaultExt.isEmpty() && defaultExt != QStringLiteral("*.*"))
        dialog.setDefaultSuffix(QString(defaultExt).remove(QStringLiteral("*.")).remove(QLatin1Char('.')));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Cancelling gives an empty string and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    KVDialogFolder::Remember(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

namespace {
// Shared by both save methods, which differ only in the options they pass. Returns an empty string
// when the user cancels.
QString saveDialog(const QString &filter,
                   const QString &initialDir,
                   const QString &title,
                   const QString &fileName,
                   QFileDialog::Options options)
{
    const QString folder = KVDialogFolder::StartFolder(initialDir);
    // An absolute fileName is taken as it is; a relative one is placed in the start folder.
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    const QString chosen = QFileDialog::getSaveFileName(KVWindows::DialogOwner(),
                                                        title.isEmpty() ? QStringLiteral("Salvar") : title,
                                                        start,
                                                        KVWindows::FilterToDialogFilter(filter),
                                                        nullptr,
                                                        options);
    KVDialogFolder::Remember(chosen);
    return chosen;
}
} // namespace

QString TKVWidgetUserInterface::SaveDialog(
    const QString &filter, const QString &, const QString &initialDir, const QString &title, const QString &fileName)
{
    return saveDialog(filter, initialDir, title, fileName, {});
}

QString TKVWidgetUserInterface::SaveDialogWithoutOverwritePrompt(
    const QString &filter, const QString &, const QString &initialDir, const QString &title, const QString &fileName)
{
    // An existing file can be picked here without a question, so a caller that would replace it
    // has to ask by itself.
    return saveDialog(filter, initialDir, title, fileName, QFileDialog::DontConfirmOverwrite);
}

// Pending events are handled before this returns, so handlers may run, and windows may close, in
// the middle of the caller's work.
void TKVWidgetUserInterface::ProcessMessages() { QApplication::processEvents(); }
