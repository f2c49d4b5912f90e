#pragma once
// A database file on disk: the names of the work files beside it, whether a file opens
// as a database (of this product), and putting a new file in its place. Used by the
// backup and by compaction and repair, below both.
#include <QString>
#include <QStringList>

class TKVDatabaseFile {
public:
    // Work files beside a database begin with its file name and one of these tags:
    // the expansion of a restore, the previous file during a swap, the folders of a
    // compaction and of a repair.
    static QString PrefixoRestauracao(const QString &database);
    static QString PrefixoAnterior(const QString &database);
    static QString PrefixoCompactacao(const QString &database);
    static QString PrefixoReparacao(const QString &database);
    // Whether the file opens with the embedded engine as a database of this product:
    // DBINFO.APPKEY equal to the product key or, with no key stored, a database that
    // has table CORRESPONSABILIDADE. On false, reason holds the cause.
    static bool IsProductDatabase(const QString &fileName, QString *reason = nullptr);
    // Whether the file opens with the embedded engine at all.
    static bool OpensAsDatabase(const QString &fileName, QString *reason = nullptr);
    // Puts newFile in place of target. The current target steps aside under a free name
    // and is removed only once the new file has been opened (as a database of the
    // product when requireProduct); on any failure it comes back and EKVError is raised.
    static void ReplaceDatabaseFile(const QString &newFile, const QString &target, bool requireProduct);
    // The other attachments to the file that the engine's monitoring tables list, one
    // text each naming the process ("o programa \"/usr/bin/diops\" (processo 123)");
    // empty when the file has none, or when the engine does not open it at all (a
    // damaged file has nobody attached). A file that another process of the engine
    // holds gives one entry saying so.
    static QStringList OtherAttachments(const QString &database);
    // The refusal of a maintenance while others are attached.
    static QString OtherAttachmentsText(const QString &database, const QStringList &others);
    // rename(2): replaces the destination in one step; false when it failed.
    static bool RenameOver(const QString &from, const QString &to);

private:
    static bool checkFile(const QString &fileName, QString *reason, bool requireProduct);
};
