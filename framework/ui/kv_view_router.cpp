/*
 * Keeps a table that pairs window class names with factories and opens windows from it by name.
 * The router's methods all reach the table through the KVViewRegistry functions, so a name must be
 * registered before it is asked for. CreateView turns a missing name into an EKVError, and the
 * show methods build on it, differing in who frees the window: the window itself on closing, the
 * modal run, or the caller who receives a unique_ptr.
 */
#include "framework/ui/kv_view_router.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_form.h"

#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>
#include <vector>

namespace {
// The table is built on first use, so a registration made while other static objects are still
// being constructed finds it ready.
std::vector<std::pair<QString, KVViewRegistry::Factory>> &registry()
{
    static std::vector<std::pair<QString, KVViewRegistry::Factory>> table;
    return table;
}

// Searches from the back so that the latest registration wins. A reverse iterator's base() is one
// place further on, hence the step back: for a match at index 1, base() points to index 2 and prev
// gives 1, which erase can take.
auto findLast(const QString &name)
{
    auto &t = registry();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return std::prev(it.base());
    return t.end();
}

// A TKVfrmForm centres itself. For other widgets the size must be settled first: 800 x 600 on a
// 1920 x 1080 area has its centre at (959, 539) and goes to (559, 239).
void centreOnScreen(QWidget *w)
{
    if (auto *form = qobject_cast<TKVfrmForm *>(w)) {
        form->CenterForm();
        return;
    }
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}
} // namespace

namespace KVViewRegistry {
void RegisterClass(const QString &className, Factory factory)
{
    registry().emplace_back(className.trimmed(), std::move(factory));
}

// Erases one entry only, so an earlier registration of the same name becomes current again; an
// unknown name is ignored.
void UnRegisterClass(const QString &className)
{
    auto it = findLast(className.trimmed());
    if (it != registry().end())
        registry().erase(it);
}

bool IsRegistered(const QString &className) { return findLast(className.trimmed()) != registry().end(); }

QWidget *Create(const QString &className)
{
    auto it = findLast(className.trimmed());
    if (it == registry().end())
        return nullptr;
    return it->second();
}
} // namespace KVViewRegistry

std::shared_ptr<IKVViewRouter> TKVViewRouter::New() { return std::make_shared<TKVViewRouter>(); }

QString TKVViewRouter::NotFoundMessage(const QString &viewName)
{
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("Não foi possível mostrar a View \"") + viewName + QStringLiteral("\" ") + br + br +
           QStringLiteral("Class %1 not found").arg(viewName) + br + br + QStringLiteral("Atenção:") + br + br +
           QStringLiteral("1. Verifique se o nome está correto") + br + br +
           QStringLiteral("2. Verifique se a mesma foi registrada nas devidas sessões do formulário:") + br +
           QStringLiteral("   initialization ") + br + QStringLiteral("      RegisterClass(") + viewName +
           QStringLiteral(")") + br + QStringLiteral("   finalization ") + br +
           QStringLiteral("      UnRegisterClass(") + viewName + QStringLiteral(")");
}

QWidget *TKVViewRouter::CreateView(const QString &viewName)
{
    QWidget *w = KVViewRegistry::Create(viewName);
    if (!w)
        throw EKVError(NotFoundMessage(viewName));
    return w;
}

std::unique_ptr<QDialog> TKVViewRouter::CreateDialog(const QString &viewName)
{
    // Held here so that a window that turns out not to be a dialog is freed when the error is
    // raised.
    std::unique_ptr<QWidget> w(CreateView(viewName));
    auto *dialog = qobject_cast<QDialog *>(w.get());
    if (!dialog)
        throw EKVError(QStringLiteral("Não foi possível mostrar a View \"") + viewName +
                       QStringLiteral("\": a janela registrada não é um diálogo."));
    w.release();
    return std::unique_ptr<QDialog>(dialog);
}

std::unique_ptr<QDialog>
TKVViewRouter::CreateDialogOrWarn(const QString &viewName, const QString &title, const QString &note)
{
    // Asked first so that a missing name leads to the warning instead of CreateDialog's error; a
    // registered window that is no dialog still raises.
    if (KVViewRegistry::IsRegistered(viewName))
        return CreateDialog(viewName);
    QString text = QStringLiteral("A janela \"%1\" não está disponível nesta versão do programa.").arg(title);
    if (!note.isEmpty())
        text += QStringLiteral("\r\n\r\n") + note;
    KVWindows::MessageBox(text, QStringLiteral("Atenção"), KVMsg::IconWarning);
    return nullptr;
}

IKVViewRouter &TKVViewRouter::Show(const QString &viewName)
{
    QWidget *w = CreateView(viewName);
    // Nobody owns a window shown without blocking: it is freed when it closes.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The size has to be final before centring, which works from width and height.
    w->adjustSize();
    centreOnScreen(w);
    w->show();
    return *this;
}

int TKVViewRouter::ShowModal(const QString &viewName)
{
    QWidget *w = CreateView(viewName);
    const bool borderless = w->windowFlags() & Qt::FramelessWindowHint;
    // Replaces only the window type bits and keeps the other flags; a frameless window keeps its
    // flags untouched.
    if (!borderless)
        w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    centreOnScreen(w);
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        // Freed once its modal run is over (unless something freed it meanwhile).
        const QPointer<QDialog> guard(dialog);
        const int result = dialog->exec();
        // The guard is null if the dialog was destroyed during exec(), and deleting null does
        // nothing.
        delete guard.data();
        return result;
    }
    // A plain widget: modal until it is hidden or destroyed.
    QPointer<QWidget> guard(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Closing deletes the widget, and its destruction ends the loop. If the loop ends some other
    // way, the guard still points to the widget and it is freed below.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->deleteLater();
    return KVModalResult::mrNone;
}

void TKVViewRouter::ShowDocked(const QString &viewName, QWidget *container)
{
    // Checked before the window is created, so nothing is left to free when this raises.
    if (!container)
        throw EKVError(QStringLiteral("Não foi possível mostrar a View \"") + viewName +
                       QStringLiteral("\": o painel de destino não foi informado."));
    QWidget *w = CreateView(viewName);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Qt::Widget drops the window flags, so it becomes a plain child. Reparenting also hides it,
    // which is why show() follows.
    w->setParent(container, Qt::Widget);
    if (!container->layout()) {
        auto *l = new QVBoxLayout(container);
        l->setContentsMargins(0, 0, 0, 0);
    }
    container->layout()->addWidget(w);
    w->show();
    w->setFocus();
}
