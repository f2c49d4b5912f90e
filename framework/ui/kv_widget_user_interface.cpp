#include "framework/ui/kv_widget_user_interface.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_alert_list.h"
#include "framework/ui/kv_frm_global_error.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <QTimer>

namespace {
QMessageBox::Icon iconOf(int flags)
{
    switch (flags & 0xF0) {
    case KVMsg::IconStop: return QMessageBox::Critical;
    case KVMsg::IconQuestion: return QMessageBox::Question;
    case KVMsg::IconWarning: return QMessageBox::Warning;
    case KVMsg::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A message box fixes its size anew on every show and theme or font change, counting
// only its own title: each time, it grows back to the width the title bar needs.
class TKVTitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        fitTitle();
    }
    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            fitTitle();
    }
    // The box fixes its size again on each layout request after it is shown (on a real
    // display that comes after the show event), which would cut the title once more.
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            fitTitle();
        return handled;
    }

private:
    void fitTitle()
    {
        int needed = KVWindows::TitleWidth(this);
        if (const QScreen *screen = this->screen())
            needed = std::min(needed, screen->availableGeometry().width());
        if (width() < needed)
            setFixedSize(needed, height());
    }
};

} // namespace

int TKVWidgetUserInterface::MessageBox(const QString &text, const QString &caption, int flags)
{
    TKVTitledMessageBox box(iconOf(flags), caption, KVException::TextoParaUsuario(text), QMessageBox::NoButton,
                            KVWindows::DialogOwner());
    struct Btn { QMessageBox::StandardButton button; int result; };
    std::vector<Btn> buttons;
    switch (flags & 0x0F) {
    case KVMsg::OKCancel: buttons = {{QMessageBox::Ok, KVMsg::IdOK}, {QMessageBox::Cancel, KVMsg::IdCancel}}; break;
    case KVMsg::YesNo: buttons = {{QMessageBox::Yes, KVMsg::IdYes}, {QMessageBox::No, KVMsg::IdNo}}; break;
    case KVMsg::YesNoCancel:
        buttons = {{QMessageBox::Yes, KVMsg::IdYes}, {QMessageBox::No, KVMsg::IdNo}, {QMessageBox::Cancel, KVMsg::IdCancel}};
        break;
    default: buttons = {{QMessageBox::Ok, KVMsg::IdOK}}; break;
    }
    for (const Btn &b : buttons)
        box.addButton(b.button);
    size_t def = (flags & KVMsg::DefButton3) ? 2 : ((flags & KVMsg::DefButton2) ? 1 : 0);
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].button);
    // The box sizes itself when shown, not counting the program's name the title
    // bar adds: it grows to its whole title right after (also before the shared look exists).
    QTimer::singleShot(0, &box, [&box] { KVWindows::FitToTitleAndContents(&box); });
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Btn &b : buttons)
        if (b.button == pressed)
            return b.result;
    return KVMsg::IdCancel;
}

int TKVWidgetUserInterface::AlertBox(const TKVAlertList &list, const QString &reportTitle, const QString &caption,
                                     const QString &msgHeader, bool showErrorCode)
{
    TKVFrmAlertList window(KVWindows::DialogOwner());
    window.SetAlertlist(&list);
    window.setWindowTitle(caption.isEmpty() ? KVWindows::DefaultAlertCaption() : caption);
    window.SetMsgHeader(msgHeader.isEmpty() ? KVWindows::DefaultAlertHeader() : msgHeader);
    window.SetShowErrorCode(showErrorCode);
    window.SetReportTitle(reportTitle);
    const int result = window.exec();
    return result == KVMsg::IdOK && !list.HasError() ? KVMsg::IdOK : KVMsg::IdCancel;
}

void TKVWidgetUserInterface::ShowGlobalError(const QString &text)
{
    TKVFrmGlobalError window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.SetMSGErro(KVException::TextoParaUsuario(text));
    window.exec();
}

QString TKVWidgetUserInterface::OpenDialog(const QString &filter, const QString &defaultExt, const QString &initialDir,
                                           const QString &title, const QString &fileName)
{
    QFileDialog dialog(KVWindows::DialogOwner(), title.isEmpty() ? QStringLiteral("Abrir") : title, initialDir,
                       KVWindows::FilterToDialogFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!defaultExt.isEmpty() && defaultExt != QStringLiteral("*.*"))
        dialog.setDefaultSuffix(QString(defaultExt).remove(QStringLiteral("*.")).remove(QLatin1Char('.')));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString TKVWidgetUserInterface::SaveDialog(const QString &filter, const QString &, const QString &initialDir,
                                           const QString &title, const QString &fileName)
{
    QString start = fileName.isEmpty() ? initialDir : QDir(initialDir).filePath(fileName);
    return QFileDialog::getSaveFileName(KVWindows::DialogOwner(), title.isEmpty() ? QStringLiteral("Salvar") : title,
                                        start, KVWindows::FilterToDialogFilter(filter));
}

void TKVWidgetUserInterface::ProcessMessages()
{
    QApplication::processEvents();
}
