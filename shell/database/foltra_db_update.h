#pragma once
// The schema updater of the product: the ordered register of version steps and the
// pass that brings a database of any earlier version to the current one.
#include "framework/system/kv_exception.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class TKVDBUpdate;

// What a step's actions run through: every statement goes into the step's own
// transaction on the updater's connection.
class TFOLTRADBUpdateContext {
public:
    explicit TFOLTRADBUpdateContext(TKVDBUpdate &updater) : m_updater(updater) {}
    // Runs one statement. When it fails: an ignorable statement changes nothing and
    // the step goes on (returns false); any other ends the step (raises).
    bool Command(const QString &sql, bool ignorable = false);
    // Runs every statement of a script; the first that fails ends the step.
    void Script(const QString &script);
    // Ends the step's transaction here and starts the next one, for a statement that
    // must see a column added before it. What is committed stays when a later
    // statement fails, so every part must leave the data whole.
    void Commit();
    // Runs a script that may have run in part before: a column, generator, trigger,
    // constraint or index already there is not created again, a constraint already
    // gone is not dropped, a column already NOT NULL is not altered, and a COMMIT
    // statement calls Commit(). The other statements must be safe to repeat.
    void ScriptOnce(const QString &script);
    TKVDBUpdate &Updater() { return m_updater; }

private:
    TKVDBUpdate &m_updater;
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
};

class TFOLTRADBUpdate {
public:
    TFOLTRADBUpdate(); // the product's register
    explicit TFOLTRADBUpdate(QList<TFOLTRADBUpdateStep> steps);

    // Runs, oldest first, each step newer than the version the database had at the
    // start; each in its own transaction, with its version recorded in DBINFO in that
    // same transaction. A failing step is rolled back, shown in the window
    // "Ocorreu um Problema" with the failing statement, and ends the pass: false is
    // returned and the database keeps the version of the last step that completed.
    // On success the connection is closed and opened again, so it sees the new
    // metadata, and the code lists of the reference folder are loaded into tables
    // still empty (FOLTRAReferenceLists). Raises EKVError when a database without
    // DBINFO has no readable VERSAO.
    bool Execute(QSqlDatabase &connection);
    // The same on the "default" connection (closed and opened again at the end).
    bool Execute();

    // The register of every version step, oldest first.
    static const QList<TFOLTRADBUpdateStep> &Steps();
    // The current schema version (the newest step).
    static QString CurrentVersion();
    // ".0" appended once to a version with fewer than three dots ("" -> ".0").
    static QString NormalizeVersion(const QString &version);
    // Versions compare as text, character code by character code.
    static bool VersionBelow(const QString &a, const QString &b);

private:
    QList<TFOLTRADBUpdateStep> m_steps;
};
