#pragma once
// The schema updater of the product: the ordered register of version steps and the
// pass that brings a database of any earlier version to the current one.
#include "framework/system/kv_exception.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>

#include "framework/files/kv_patterns.h"
#include "framework/system/kv_service_registry.h"

#include <QVariant>
#include <type_traits>

class TKVDBUpdate;

// What one pass of the updater has seen, for the steps that depend on an earlier
// step of the same pass and for the one notice of what this version does not carry.
struct TFOLTRADBUpdatePass {
    QStringList ran;           // versions completed in this pass, oldest first
    QStringList chartsMissing; // descriptions of charts of accounts not carried
    bool marketRiskListMissing = false;
    bool commitRefused = false;      // the engine refused a commit of the step under way
    bool passwordsProtected = false; // clear passwords of an older version were encrypted
    // What the step under way made: the statements that take it back, those since its
    // last commit apart from those already committed, and whether a committed part
    // removed an object that was there before (then nothing is taken back, as what the
    // step made may hold what it moved out of the removed object).
    QStringList undoPending;
    QStringList undoCommitted;
    bool removedCommitted = false;
    bool removedPending = false;
    // Rows the steps of the pass deleted, by table, for the one notice at the end.
    QMap<QString, qint64> rowsRemoved;
    QMap<QString, qint64> rowsRemovedStep; // of the step under way
    // Values a step emptied because they do not fit a column, by "TABLE.COLUMN".
    QMap<QString, qint64> valuesCleared;
    QMap<QString, qint64> valuesClearedStep; // of the step under way
};

// What a step's actions run through: every statement goes into the step's own
// transaction on the updater's connection.
class TFOLTRADBUpdateContext {
public:
    TFOLTRADBUpdateContext(TKVDBUpdate &updater, TFOLTRADBUpdatePass &pass) : m_updater(updater), m_pass(pass) {}
    explicit TFOLTRADBUpdateContext(TKVDBUpdate &updater) : m_updater(updater), m_pass(m_ownPass) {}
    // Runs one statement. When it fails: an ignorable statement changes nothing and
    // the step goes on (returns false); any other ends the step (raises).
    bool Command(const QString &sql, bool ignorable = false);
    // The same with values bound to the statement's parameters, in order.
    bool Command(const QString &sql, const QVariantList &values, bool ignorable = false);
    // Runs every statement of a script; the first that fails ends the step.
    void Script(const QString &script);
    // Runs the statements of a script until one fails; the failing one changes
    // nothing, the rest are not run, and the step goes on. False when one failed.
    bool ScriptSwallowed(const QString &script);
    // Ends the step's transaction here and starts the next one, for a statement that
    // must see a column added before it. What is committed stays when a later
    // statement fails, so every part must leave the data whole.
    void Commit();
    // Runs a script that may have run in part before: a table, column, generator,
    // trigger, constraint or index already there is not created again, a table,
    // column or constraint already gone is not dropped, a column already NOT NULL is
    // not altered, and a COMMIT statement calls Commit(). The other statements must
    // be safe to repeat.
    void ScriptOnce(const QString &script);

    // Rows of a query with values bound in order (QSql::HighPrecision for amounts).
    QList<QVariantList> Rows(const QString &sql, const QVariantList &values = {});
    // The first value of the first row; invalid when there is no row.
    QVariant Value(const QString &sql, const QVariantList &values = {});
    bool HasTable(const QString &table);
    // Names of the constraints of a type ("PRIMARY KEY", "FOREIGN KEY", "UNIQUE") on a
    // table, read from the catalogue, whatever names they were given; for foreign
    // keys, only those to the table named in references when it is given.
    QStringList Constraints(const QString &table, const QString &type, const QString &references = QString());
    // The columns of a constraint or index, in order, joined by ",".
    QString ColumnsOf(const QString &constraintOrIndex);
    bool HasColumn(const QString &table, const QString &column);
    // max(field) + 1 of the table on the updater's connection (1 when empty). Both
    // names are the program's own, never input.
    qint64 NextId(const QString &table, const QString &field);

    // Calls a service of a later library, which works on the program's connection:
    // what the step did so far is committed first so that the service sees it, and
    // the step's next transaction starts after it. A service nobody registered
    // raises the registry's message before anything is committed.
    template <class Signature, class... Args>
    auto Call(const TKVServiceKey<Signature> &key, Args &&...args)
    {
        std::function<Signature> service = KVServiceRegistry::Get(key);
        HandOver();
        try {
            if constexpr (std::is_void_v<decltype(service(std::forward<Args>(args)...))>) {
                service(std::forward<Args>(args)...);
                TakeBack();
            } else {
                auto result = service(std::forward<Args>(args)...);
                TakeBack();
                return result;
            }
        } catch (...) {
            TakeBack();
            throw;
        }
    }

    // Runs work that calls several services (KVServiceRegistry::Get) as one hand-over.
    void OnProgramConnection(const std::function<void()> &work)
    {
        HandOver();
        try {
            work();
        } catch (...) {
            TakeBack();
            throw;
        }
        TakeBack();
    }

    // A message box through the user-interface door; returns the button pressed.
    int Message(const QString &text, const QString &caption, int flags);

    // The engine's message of the last ignorable statement that failed.
    QString LastError() const { return m_lastError; }

    TFOLTRADBUpdatePass &Pass() { return m_pass; }
    TKVDBUpdate &Updater() { return m_updater; }

private:
    void HandOver();
    void TakeBack();
    // What a statement that ran made and removed, kept in the pass.
    void BeforeStatement(const QString &sql);
    void AfterStatement(const QString &sql, const QSqlQuery &done);
    // What follows a statement: kept in the pass when it ran, else ignored or raised.
    bool settle(const QSqlQuery &q, const QString &sql, bool ran, bool ignorable);
    // The part of the step so far is committed.
    void Committed();

    TKVDBUpdate &m_updater;
    TFOLTRADBUpdatePass m_ownPass;
    TFOLTRADBUpdatePass &m_pass;
    QString m_lastError;
    qint64 m_dropCount = -1; // rows of the table the statement under way drops
};

// A statement of a step that failed: the step is rolled back and the pass stops.
class EFOLTRADBUpdateStepError : public EKVError {
public:
    EFOLTRADBUpdateStepError(const QString &errorClass, const QString &message, const QString &statement);
    QString statement;
};

struct TFOLTRADBUpdateStep {
    QString version;
    // Empty when this version of the program cannot run the step: a database below it
    // stops there with a clear message and keeps its version.
    std::function<void(TFOLTRADBUpdateContext &)> actions;
    // Taken also when the database is already at this version (the last step).
    bool rerunAtItsVersion = false;
    // For a step taken again at its version: whether it has anything to do there, asked
    // on the program's connection before the pass opens one of its own. Unset: it runs.
    std::function<bool(const QSqlDatabase &)> pending = nullptr;
};

class TFOLTRADBUpdate {
public:
    TFOLTRADBUpdate(); // the product's register
    explicit TFOLTRADBUpdate(QList<TFOLTRADBUpdateStep> steps);

    // Observers of the pass: one notification per step taken (Text names the work,
    // Position the step among those taken, Max the last position).
    void AddObserver(IObserver *observer) { m_progress.AddObserver(observer); }

    // Runs, oldest first, each step newer than the version the database had at the
    // start; each in its own transaction, with its version recorded in DBINFO in that
    // same transaction. A failing step is rolled back, shown in the window
    // "Ocorreu um Problema" with the failing statement, and ends the pass: false is
    // returned and the database keeps the version of the last step that completed.
    // On success the connection is closed and opened again, so it sees the new
    // metadata, and the code lists of the reference folder are loaded into tables
    // still empty (FOLTRAReferenceLists). When no step has anything to do (the
    // database at the current version, its step found done) only the lists are
    // loaded: no connection of the pass's own, the connection left as it was. Raises EKVError when a database without
    // DBINFO has no readable VERSAO.
    bool Execute(QSqlDatabase &connection);
    // The same on the "default" connection (closed and opened again at the end when a
    // step ran).
    bool Execute();

    // The register of every version step, oldest first.
    static const QList<TFOLTRADBUpdateStep> &Steps();
    // The current schema version (the newest step).
    static QString CurrentVersion();
    // ".0" appended once to a version with fewer than three dots ("" -> ".0").
    static QString NormalizeVersion(const QString &version);
    // Versions compare as text, character code by character code.
    static bool VersionBelow(const QString &a, const QString &b);

    // The statements of the template that make the tables named (upper case): each
    // table, its constraints added afterwards, its indexes and the generator and
    // trigger that number its key, in the template's order.
    static QString TemplateObjects(const QStringList &tables);

private:
    // Whether a step will be taken for a database at version (already normalised).
    bool anyStepPending(const QSqlDatabase &connection, const QString &version) const;

    QList<TFOLTRADBUpdateStep> m_steps;
    TSubject m_progress;
    bool m_stepsRan = false; // the last Execute took a step and opened the connection again
};
