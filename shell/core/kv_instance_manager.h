#pragma once
// One running copy per executable name and user: a lock file held for the whole run,
// and a local socket through which a later start asks the running copy to come to
// the front.
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QLockFile;
class QSocketNotifier;

class TKVInstanceManager : public QObject {
    Q_OBJECT
public:
    // exeName: the executable (any folder); its file name, lower-cased, names the lock.
    // folder: where the lock and the socket live (the user's runtime folder when empty).
    explicit TKVInstanceManager(const QString &exeName, const QString &folder = QString());
    ~TKVInstanceManager() override;

    // True when another running copy holds the lock. Otherwise this copy takes it
    // (for as long as this object lives) and answers later starts.
    bool InstanceAlredyActive();
    bool OwnsLock() const { return m_owner; }

    // "Já existe uma instância do %APP% em execução" + two line breaks + "Deseja abrir outra?"
    QString GetMsgAlert(const QString &appName) const;
    QString GetTitleAlert() const;

    // Asks the running copy to bring its main window to the front; true when it answered.
    bool ReloadInstance();

    QString m_exeName;

Q_SIGNALS:
    // In the running copy: a later start asked for the main window.
    void ReloadRequested();

private:
    // A later start's line: what it sent so far, and the notifier that wakes on more.
    struct TPedido;
    QString socketPath() const;
    void listen();
    void onNewConnection();
    void onReadable(int descritor);
    void closeRequest(int descritor);
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_listenerNotifier;
    std::map<int, std::unique_ptr<TPedido>> m_pedidos;
    bool m_owner = false;
};
