#include "framework/ui/kv_widget_user_interface.h"

#include "framework/data/kv_windows_alert_list.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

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
} // namespace

int TKVWidgetUserInterface::MessageBox(const QString &text, const QString &caption, int flags)
{
    QMessageBox box(iconOf(flags), caption, text);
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
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Btn &b : buttons)
        if (b.button == pressed)
            return b.result;
    return KVMsg::IdCancel;
}

int TKVWidgetUserInterface::AlertBox(const TKVAlertList &list, const QString &, const QString &caption,
                                     const QString &msgHeader, bool)
{
    QMessageBox box(list.HasError() ? QMessageBox::Critical : QMessageBox::Warning, caption,
                    msgHeader + QStringLiteral("\n\n") + list.ToStringMessage());
    if (list.HasError()) {
        box.addButton(QMessageBox::Cancel);
        box.exec();
        return KVMsg::IdCancel;
    }
    box.addButton(QMessageBox::Ok);
    box.addButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? KVMsg::IdOK : KVMsg::IdCancel;
}

void TKVWidgetUserInterface::ShowGlobalError(const QString &text)
{
    QMessageBox::critical(nullptr, QStringLiteral("Ocorreu um Problema"), text);
}

QString TKVWidgetUserInterface::OpenDialog(const QString &filter, const QString &, const QString &initialDir,
                                           const QString &title, const QString &fileName)
{
    QString start = fileName.isEmpty() ? initialDir : fileName;
    return QFileDialog::getOpenFileName(nullptr, title.isEmpty() ? QStringLiteral("Abrir") : title, start, filter);
}

QString TKVWidgetUserInterface::SaveDialog(const QString &filter, const QString &, const QString &initialDir,
                                           const QString &title, const QString &fileName)
{
    QString start = fileName.isEmpty() ? initialDir : fileName;
    return QFileDialog::getSaveFileName(nullptr, title.isEmpty() ? QStringLiteral("Salvar") : title, start, filter);
}

void TKVWidgetUserInterface::ProcessMessages()
{
    QApplication::processEvents();
}
