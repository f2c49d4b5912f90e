#pragma once
// Opens a window from the name of a registered window class: plain, modal or
// docked inside a container. Windows that the main window opens by name
// register themselves at start-up (KVViewRegistry::RegisterClass<T>).
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace KVViewRegistry {
using Factory = std::function<QWidget *()>;
// Later registrations of the same name (any case) win.
void RegisterClass(const QString &className, Factory factory);
template <class T>
void RegisterClass(const QString &className)
{
    RegisterClass(className, [] { return static_cast<QWidget *>(new T()); });
}
// Removes the most recent registration of the name.
void UnRegisterClass(const QString &className);
bool IsRegistered(const QString &className);
// A new window of the class, or nullptr when the name is not registered.
QWidget *Create(const QString &className);
} // namespace KVViewRegistry

class IKVViewRouter {
public:
    virtual ~IKVViewRouter() = default;
    virtual IKVViewRouter &Show(const QString &viewName) = 0;
    virtual int ShowModal(const QString &viewName) = 0;
    virtual void ShowDocked(const QString &viewName, QWidget *container) = 0;
};

class TKVViewRouter : public IKVViewRouter {
public:
    static std::shared_ptr<IKVViewRouter> New();

    // Shown without blocking, centred on the screen; freed when it closes.
    IKVViewRouter &Show(const QString &viewName) override;
    // Shown modally and freed after; the window's modal result (1 OK, 2 Cancel...).
    int ShowModal(const QString &viewName) override;
    // Without border, filling container, with the focus; freed when it closes.
    void ShowDocked(const QString &viewName, QWidget *container) override;

    // The message raised for a name that is not registered.
    static QString NotFoundMessage(const QString &viewName);
    // A new window of the class registered under the name (owned by the caller);
    // raises EKVError with NotFoundMessage when the name is not registered.
    static QWidget *CreateView(const QString &viewName);
    // The same for a window the caller shows with exec() and reads after it closes:
    // it is not freed on closing; a registered window that is no dialog raises too.
    static std::unique_ptr<QDialog> CreateDialog(const QString &viewName);
    // CreateDialog for a name that may not be registered in this build: the user is told
    // the window titled so is not available (the note below it when given) and null
    // is returned.
    static std::unique_ptr<QDialog>
    CreateDialogOrWarn(const QString &viewName, const QString &title, const QString &note = QString());
};
