#pragma once
// The regulator's code lists that the template ships empty (posts, countries, kinds
// of investment asset, market-risk accounts), loaded from the files of the
// installation's reference folder into a database whose table holds none of them.
// A table with rows is never changed; a file with one bad line loads nothing.
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace FOLTRAReferenceLists {

struct TReferenceList {
    QString table;    // "TB_CARGO"
    QString fileName; // "TB_CARGO.csv" in the reference folder
    QString caption;  // "Cargos", for messages
    QString codeColumn;
    QString descriptionColumn;
    bool integerCode; // INTEGER column; otherwise text of digits up to codeLength
    int codeLength;
    int descriptionLength;    // the column's length
    QString percentageColumn; // a third field, DECIMAL(8,6); empty when the list has none
    int reservedCode;         // the row every database already has (-1: none)
    QString origin;           // what the file is: the regulator's table it comes from
    QString item;             // what one line of the file stands for ("um cargo")
};

// TB_CARGO, TB_PAISES, TB_TIPO_BEM_INVESTIMENTO, RISCO_MERCADO_CONTA.
const QList<TReferenceList> &Lists();
// The list of that table (any case); raises EKVError for another table.
const TReferenceList &List(const QString &table);

struct TRow {
    QString code;
    QString description;
    QString percentage; // with a "." before the decimals; empty without the field
};

// Every row of the file's bytes: UTF-8 (with or without byte-order mark) or
// Windows-1252, a header line, then "code;description" (";percentage") per line;
// blank lines are passed over. The first bad line raises EKVError
// "Arquivo <fileName>, linha <n>: <what is wrong>."
QList<TRow> Read(const TReferenceList &list, const QByteArray &bytes, const QString &fileName);

enum class TLoadOutcome { Loaded, TableHasRows, FileMissing, Refused };

struct TLoadResult {
    QString table;
    TLoadOutcome outcome = TLoadOutcome::FileMissing;
    int rows = 0;    // rows inserted
    QString file;    // full name of the file read; empty when missing
    QString message; // why a file was refused
};

// Loads the list's file of folder into db when the table has no rows (besides the
// reserved one), in one transaction of its own; an error rolls it back and gives
// Refused with its message.
TLoadResult Load(QSqlDatabase &db, const TReferenceList &list, const QString &folder);
// Every list.
QList<TLoadResult> LoadAll(QSqlDatabase &db, const QString &folder);
// LoadAll from the reference folder, then one warning box with the refused files.
// A file refused for the same reason is shown once per run while it is unchanged
// (the same file is offered to a new database and again when it is opened).
void LoadAllAndReport(QSqlDatabase &db);
// The same on the database file, opened for it under a connection of its own, when
// the reference folder holds a list at all. A file that does not open is left alone.
void LoadAllAndReport(const QString &databaseFile);
// True when the reference folder holds the file of at least one list.
bool AnyFileInFolder();

// What the list's file is and how it is written (the regulator's table it comes
// from, the character sets, the header and the fields of a line), one sentence.
QString DescricaoArquivo(const TReferenceList &list);

// That the list of the table is not installed in the open database: whether its
// file is missing from the reference folder or waits for the database to be opened
// again, naming the file and the folder.
QString MensagemListaNaoInstalada(const QString &table);

// For a window about to show the rows of the table: while the table is empty (the
// reserved row aside) its file of folder is loaded now, so that a file put in the
// folder while the program runs is read the next time the list is needed. Empty when
// the table has rows afterwards; otherwise the text that says which file is missing,
// or why it was refused, and in which folder it is looked for.
QString CarregarSeVazia(QSqlDatabase &db, const QString &table, const QString &folder);
// The same with the reference folder.
QString CarregarSeVazia(QSqlDatabase &db, const QString &table);
// The same on the program's connection, for a check about to need the list: inside
// a transaction open there the list is loaded under a savepoint of it.
QString CarregarSeVazia(const QString &table);

// While the list of the table is not installed, a code the user's rows name is kept
// in the table without a description, so that those rows can be stored (their foreign
// key needs the row). Loading the list later gives the code its description, or leaves
// it without one, and then the checks refuse it as a code the list does not hold.
// Writes on the program's connection, in the transaction open there. An empty or
// unreadable code raises EKVError.
void GuardarCodigoSemLista(const QString &table, const QString &code);

} // namespace FOLTRAReferenceLists
