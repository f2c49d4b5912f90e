#pragma once
// A database file on disk: the names of the work files beside it, whether a file opens
// as a database (of this product), and putting a new file in its place. Used by the
// backup and by compaction and repair, below both.
#include <QString>
#include <QStringList>

#include <memory>

class TKVDatabaseFileHold;
class TKVDatabaseWorkLock;

class TKVDatabaseFile {
public:
    // Work files beside a database begin with its file name and one of these tags:
    // the expansion of a restore, the previous file during a swap, the folders of a
    // compaction and of a repair.
    static QString PrefixoRestauracao(const QString &database);
    static QString PrefixoAnterior(const QString &database);
    static QString PrefixoCompactacao(const QString &database);
    static QString PrefixoReparacao(const QString &database);
    // The work file of a new database ("Novo", "Salvar Como") beside the file it becomes.
    static QString PrefixoNovo(const QString &database);
    // Copies the bytes of from (closed, held by the caller) into the file to, made
    // durable. Raises EKVError beginning with failure, with the cause.
    static void CopiarConteudo(const QString &from, const QString &to, const QString &failure);
    // What opening a file with the embedded engine tells of it: a database of this
    // product (DBINFO.APPKEY equal to the product key or, with no key stored, a database
    // that has table CORRESPONSABILIDADE), a database of another program, a file the
    // engine says is no database (or a damaged one), or a file that did not open for
    // another cause (in use, unreadable...), which says nothing of its content.
    enum class TConteudo { DoProduto, DeOutroPrograma, NaoEBanco, NaoAbriu };
    static TConteudo Verificar(const QString &fileName, QString *reason = nullptr);
    // Whether the file opens with the embedded engine as a database of this product.
    // On false, reason holds the cause.
    static bool IsProductDatabase(const QString &fileName, QString *reason = nullptr);
    // Whether the file opens with the embedded engine at all.
    static bool OpensAsDatabase(const QString &fileName, QString *reason = nullptr);
    // Puts newFile, checked by the caller, in place of target, which the caller holds
    // (TKVDatabaseFileHold) when it exists: newFile is held from here on, so that from
    // the check until it bears target's name nothing attaches either file. The two
    // files change names in one step where the file system can; the previous target then
    // goes. A target that is a symbolic link stays one: the file it leads to is replaced
    // (newFile must stand beside that file). On failure target stays as it was and
    // EKVError is raised.
    static void ReplaceDatabaseFile(const QString &newFile, const QString &target);
    // rename(2): replaces the destination in one step; false when it failed.
    static bool RenameOver(const QString &from, const QString &to);
    // Exchanges the names of two files in one step; false when the file system cannot.
    static bool ExchangeNames(const QString &a, const QString &b);
};

// A new database file ("Novo", "Salvar Como") made in a work file beside target and then
// put in its place. A target that exists is held from the start, as a maintenance holds
// its file: no copy opens it and no maintenance works on it until the new file bears its
// name, and nothing that has it open loses its work. A name that another program takes
// meanwhile is never replaced unseen. The work file goes unless it was put in place. A
// target that is a symbolic link stays one: the file it leads to is made or replaced, with
// the work file beside it.
class TKVNewDatabaseFile {
public:
    // failure begins every message raised (EKVError): the target in use, no work file.
    TKVNewDatabaseFile(const QString &target, const QString &failure);
    ~TKVNewDatabaseFile();
    TKVNewDatabaseFile(const TKVNewDatabaseFile &) = delete;
    TKVNewDatabaseFile &operator=(const TKVNewDatabaseFile &) = delete;

    // The work file to fill, empty and for its owner only.
    QString FileName() const { return m_work; }
    // Puts the complete work file under the target's name (with the replaced file's
    // permission bits and group); raises EKVError, the target as it was.
    void PutInPlace();

private:
    QString m_target;
    QString m_failure;
    QString m_work;
    std::unique_ptr<TKVDatabaseWorkLock> m_lock;
    std::unique_ptr<TKVDatabaseFileHold> m_hold;
    bool m_done = false;
};
