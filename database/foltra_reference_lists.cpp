/*
 * Fills the regulator's code tables from text files, all rows of a file or none. Load finds the
 * file, lets rowCount decide whether the table still lacks its list, has Read turn the bytes into
 * checked rows and writes them with insertRows inside writeInTransaction; an EKVError on the way
 * becomes a Refused result. LoadAllAndReport gathers refusals into one message, while
 * CarregarSeVazia does the work on demand for one table and returns its message as text.
 * GuardarCodigoSemLista stores a bare code that rowCount does not count, so the list can still be
 * loaded afterwards.
 */
#include "database/foltra_reference_lists.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/validation/kv_valid_digits.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <limits>

namespace FOLTRAReferenceLists {

namespace {

// Returns the error instead of throwing it, so the throw stays visible at the caller. The final
// full stop is added here, so the text in what comes without one.
EKVError lineError(const QString &fileName, int line, const QString &what)
{
    return EKVError(QStringLiteral("Arquivo %1, linha %2: %3.").arg(fileName).arg(line).arg(what));
}

bool isNumber(const QString &s) { return !s.isEmpty() && KVValidDigits::AllDigits(s); }

// The code as it is stored, or the error of the line.
QString checkCode(const TReferenceList &list, const QString &code, const QString &fileName, int line)
{
    // Tested before isNumber, which is false for empty text as well, so that an empty field gets
    // its own message.
    if (code.isEmpty())
        throw lineError(fileName, line, QStringLiteral("o código está vazio"));
    if (!isNumber(code))
        throw lineError(fileName, line, QStringLiteral("o código \"%1\" não é um número").arg(code));
    // A text code is stored exactly as written, leading zeros included: "0123" and "123" are two
    // different codes for such a list.
    if (!list.integerCode) {
        if (code.size() > list.codeLength)
            throw lineError(fileName,
                            line,
                            QStringLiteral("o código %1 tem %2 dígitos e o máximo é %3")
                                .arg(code)
                                .arg(code.size())
                                .arg(list.codeLength));
        return code;
    }
    bool ok = false;
    const qint64 value = code.toLongLong(&ok);
    // Two limits meet here. A number too long for 64 bits fails the conversion, and one such as
    // 2147483648 converts but does not fit the 32-bit INTEGER column; 2147483647 is the largest
    // code accepted.
    if (!ok || value > std::numeric_limits<qint32>::max())
        throw lineError(fileName, line, QStringLiteral("o código %1 é grande demais").arg(code));
    // The value comes from digits without a sign, so a reservedCode of -1 matches nothing. Where
    // the reserved code is 0, both "0" and "00" are refused.
    if (value == list.reservedCode)
        throw lineError(fileName,
                        line,
                        QStringLiteral("o código %1 é reservado: todo banco de dados já tem essa linha").arg(value));
    // Writing the number back drops leading zeros: "007" becomes "7". Read looks for duplicates on
    // this form, so both spellings count as one code.
    return QString::number(value);
}

// Accepts a comma or a point and returns the point form: "12,5" gives "12.5" and "5" stays "5".
// "100" fails for its third digit, and "5," because a separator needs a decimal after it. The
// value stays text, so no binary rounding touches the decimals here.
QString checkPercentage(const QString &text, const QString &fileName, int line)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})(?:[.,]([0-9]{1,6}))?$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        throw lineError(fileName,
                        line,
                        QStringLiteral("o percentual \"%1\" deve ser um número com até 2 dígitos antes da vírgula e "
                                       "até 6 depois")
                            .arg(text));
    return m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + QLatin1Char('.') + m.captured(2);
}

QString engineText(const QSqlError &error) { return KVData::EngineMessage(error); }

// Rows the list's file gave the table: the reserved one and the codes kept without a
// description while the list was missing are left out.
int rowCount(QSqlDatabase &db, const TReferenceList &list)
{
    // Table and column names come from the fixed descriptions above, never from input.
    QSqlQuery q(db);
    // With a reserved code 0 and one code kept with an empty description, the count is 0 and the
    // list may still be loaded. One described row besides the reserved one is enough to block the
    // load.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + list.table + QStringLiteral(" WHERE ") +
                  list.descriptionColumn + QStringLiteral(" IS NOT NULL AND ") + list.descriptionColumn +
                  QStringLiteral(" <> ''");
    if (list.reservedCode >= 0)
        sql += QStringLiteral(" AND ") + list.codeColumn + QStringLiteral(" <> ?");
    q.prepare(sql);
    // Must test the same condition as the clause added above, so that the number of bound values
    // equals the number of placeholders.
    if (list.reservedCode >= 0)
        q.addBindValue(list.reservedCode);
    // A COUNT(*) query yields one row even for an empty table, so a failing next() is an error
    // here and not a count of zero.
    if (!q.exec() || !q.next())
        throw EKVError(QStringLiteral("Não foi possível contar as linhas da tabela %1: %2")
                           .arg(list.table, engineText(q.lastError())));
    return q.value(0).toInt();
}

void insertRows(QSqlDatabase &db, const TReferenceList &list, const QList<TRow> &rows)
{
    // Decides the column list, the placeholders and the third binding together; the three have to
    // agree.
    const bool withPercentage = !list.percentageColumn.isEmpty();
    QSqlQuery q(db);
    // A code kept while the list was missing gets its description: the user's rows
    // that name it stay where they are.
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO %1 (%2, %3%4) VALUES (?, ?%5) MATCHING (%2)")
                            .arg(list.table,
                                 list.codeColumn,
                                 list.descriptionColumn,
                                 withPercentage ? QStringLiteral(", ") + list.percentageColumn : QString(),
                                 withPercentage ? QStringLiteral(", ?") : QString());
    // Prepared once and executed for each row. The positions bound below follow the column order
    // of the statement: code, description, then the percentage where the list has one.
    if (!q.prepare(sql))
        throw EKVError(QStringLiteral("Não foi possível preparar a gravação da tabela %1: %2")
                           .arg(list.table, engineText(q.lastError())));
    for (const TRow &row : rows) {
        // The conversion cannot overflow for rows made by Read, because checkCode has already
        // limited integer codes to the 32-bit range.
        q.bindValue(0, list.integerCode ? QVariant(row.code.toInt()) : QVariant(row.code));
        q.bindValue(1, row.description);
        if (withPercentage)
            q.bindValue(2, row.percentage);
        // Rows executed before the failing one are not undone here. That is left to the
        // transaction or savepoint around the call, so insertRows must run inside
        // writeInTransaction.
        if (!q.exec())
            throw EKVError(QStringLiteral("Não foi possível gravar o código %1 na tabela %2: %3")
                               .arg(row.code, list.table, engineText(q.lastError())));
    }
}

// The program's connection when db is its handle; nullptr for a connection of its own.
TKVConnection *programConnection(const QSqlDatabase &db)
{
    TKVConnection *c = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"));
    // QSqlDatabase objects are lightweight handles, and several copies can stand for one
    // connection. The connection names are therefore compared, not the objects.
    return c && c->Connected() && c->Handle().connectionName() == db.connectionName() ? c : nullptr;
}

// Runs write in a transaction of its own or, on the program's connection while a
// transaction is open there (an import saving its file), under a savepoint of that
// transaction: the list is then kept or undone with the work that needed it.
void writeInTransaction(QSqlDatabase &db, const TReferenceList &list, const std::function<void()> &write)
{
    // The connection's own wrapper has to be used here, since it knows whether a transaction is
    // already open. When write throws, Release or Commit is skipped and the exception goes on to
    // the caller.
    if (TKVConnection *c = programConnection(db)) {
        if (c->InTransaction()) {
            TKVSavepoint point(c);
            write();
            point.Release();
        } else {
            TKVTransaction own(c);
            write();
            own.Commit();
        }
        return;
    }
    // Reached for a connection that is not the program's, where Qt's own transaction calls are
    // used.
    if (!db.transaction())
        throw EKVError(QStringLiteral("Não foi possível começar a gravação da tabela %1: %2")
                           .arg(list.table, engineText(db.lastError())));
    // The commit is inside the try as well, so a failed commit is rolled back like a failed write.
    // The rethrow lets Load turn the error into a Refused result.
    try {
        write();
        if (!db.commit())
            throw EKVError(
                QStringLiteral("Não foi possível gravar a tabela %1: %2").arg(list.table, engineText(db.lastError())));
    } catch (...) {
        db.rollback();
        throw;
    }
}

// What was already shown in this run: file, its size and time, and the message.
QSet<QString> &shownRefusals()
{
    // Lives as long as the process, so the memory of shown refusals spans several databases opened
    // in one run.
    static QSet<QString> shown;
    return shown;
}

QString refusalKey(const TLoadResult &r)
{
    const QFileInfo info(r.file);
    // Saving a changed file normally alters its size or time and so its key, which lets a new
    // refusal appear. The message is part of the key too: the same file refused for another
    // reason, such as an error of the database, is also shown.
    return r.file + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n') + r.message;
}

} // namespace

const QList<TReferenceList> &Lists()
{
    // The values follow the member order of TReferenceList, so a new member there must be added at
    // the same place in each entry. For example "true, 0, 50, QString(), -1" means an integer
    // code, no code length, descriptions of up to 50 characters, no percentage and no reserved
    // row. The code length is 0 for integer codes because checkCode does not look at it for them.
    static const QList<TReferenceList> lists{
        // clang-format off
        {QStringLiteral("TB_CARGO"), QStringLiteral("TB_CARGO.csv"), QStringLiteral("cargos"),
         QStringLiteral("ID_CARGO"), QStringLiteral("DESCRICAO"), true, 0, 50, QString(), -1,
         QStringLiteral("a tabela de cargos da ANS para o DIOPS (os cargos de administradores e representantes)"),
         QStringLiteral("um cargo")},
        {QStringLiteral("TB_PAISES"), QStringLiteral("TB_PAISES.csv"), QStringLiteral("países"),
         QStringLiteral("ID_PAIS"), QStringLiteral("DESCRICAO"), true, 0, 60, QString(), -1,
         QStringLiteral("a tabela de países da ANS para o DIOPS"), QStringLiteral("um país")},
        {QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"), QStringLiteral("TB_TIPO_BEM_INVESTIMENTO.csv"),
         QStringLiteral("tipos de bem de investimento"), QStringLiteral("ID_TIPO_BEM_INVESTIMENTO"),
         QStringLiteral("DESCRICAO"), true, 0, 50, QString(), 0,
         QStringLiteral("a tabela de tipos de bem de investimento da ANS para os ativos garantidores do DIOPS"),
         QStringLiteral("um tipo")},
        {QStringLiteral("RISCO_MERCADO_CONTA"), QStringLiteral("RISCO_MERCADO_CONTA.csv"),
         QStringLiteral("contas de risco de mercado"), QStringLiteral("CONTA"), QStringLiteral("DESCRICAO"), false, 9,
         120, QStringLiteral("PERCENTUAL"), -1,
         QStringLiteral("a lista de contas da ANS para o quadro do risco de mercado do capital baseado em riscos "
                        "(Risco de Mercado - ALM), com o fator de risco de cada conta"),
         QStringLiteral("uma conta")},
        // clang-format on
    };
    return lists;
}

const TReferenceList &List(const QString &table)
{
    // Lists() returns a static object, so the reference handed out stays valid after the loop and
    // callers may keep it.
    for (const TReferenceList &list : Lists())
        if (list.table.compare(table, Qt::CaseInsensitive) == 0)
            return list;
    throw EKVError(QStringLiteral("A tabela %1 não é uma lista de referência.").arg(table));
}

// Checks all lines before returning, so the caller gets the complete list or an exception and can
// write the result without checking it again. Codes come out in the form checkCode returns and
// percentages with a point.
QList<TRow> Read(const TReferenceList &list, const QByteArray &bytes, const QString &fileName)
{
    // Without a byte-order mark, text that is not valid UTF-8 is Windows-1252.
    const KVReferenceFolder::TReferenceLines text = KVReferenceFolder::DecodeLines(bytes, true);
    const int fields = list.percentageColumn.isEmpty() ? 2 : 3;
    const QString header = list.percentageColumn.isEmpty() ? QStringLiteral("código;descrição")
                                                           : QStringLiteral("conta;descrição;percentual");
    // A decoding error is excepted because it has a line number and a message of its own, raised
    // after the loop.
    if (text.lines.isEmpty() && text.invalidUtf8Line == 0)
        throw lineError(
            fileName,
            1,
            QStringLiteral("o arquivo está vazio; a primeira linha deve ser o cabeçalho \"%1\"").arg(header));

    QList<TRow> rows;
    // Maps each accepted code to the line it stood on, so that the duplicate message can name both
    // places.
    QHash<QString, int> seen;
    bool headerSeen = false;
    for (int i = 0; i < text.lines.size(); ++i) {
        // Counts from 1 and includes blank lines, so the number in a message is the one a text
        // editor shows.
        const int number = i + 1;
        const QString &line = text.lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(';'));
        // The first line that is not blank is taken as the header. Its wording is not compared
        // with the expected one; it is refused only when its first field is a number, since
        // skipping it would lose a row.
        if (!headerSeen) {
            // A data line in its place means the header is missing: it is not passed over.
            if (isNumber(parts.first().trimmed()))
                throw lineError(
                    fileName, number, QStringLiteral("a primeira linha deve ser o cabeçalho \"%1\"").arg(header));
            headerSeen = true;
            continue;
        }
        // The split keeps empty parts, so a stray separator counts: "10;Diretor;" has 3 fields and
        // is refused for a list of 2. A description can therefore hold no semicolon.
        if (parts.size() != fields)
            throw lineError(fileName,
                            number,
                            QStringLiteral("a linha deve ter %1 campos separados por \";\" e tem %2")
                                .arg(fields)
                                .arg(parts.size()));
        TRow row;
        row.code = checkCode(list, parts[0].trimmed(), fileName, number);
        if (const auto it = seen.constFind(row.code); it != seen.constEnd())
            throw lineError(
                fileName, number, QStringLiteral("o código %1 já aparece na linha %2").arg(row.code).arg(it.value()));
        seen.insert(row.code, number);
        row.description = parts[1].trimmed();
        if (row.description.isEmpty())
            throw lineError(fileName, number, QStringLiteral("a descrição está vazia"));
        // Measured after trimming, in QString's UTF-16 units, so the limit concerns the text that
        // is stored and not the spaces around it.
        if (row.description.size() > list.descriptionLength)
            throw lineError(fileName,
                            number,
                            QStringLiteral("a descrição tem %1 caracteres e o máximo é %2")
                                .arg(row.description.size())
                                .arg(list.descriptionLength));
        if (fields == 3)
            row.percentage = checkPercentage(parts[2].trimmed(), fileName, number);
        rows << row;
    }
    // Raised after the loop, so that a fault in the lines that were decoded is reported first.
    if (text.invalidUtf8Line != 0)
        throw lineError(fileName, text.invalidUtf8Line, QStringLiteral("o texto não é UTF-8 válido"));
    if (rows.isEmpty())
        throw lineError(fileName,
                        static_cast<int>(text.lines.size()) + 1,
                        QStringLiteral("o arquivo não tem nenhuma linha depois do cabeçalho"));
    return rows;
}

// Reports through the result and lets no EKVError out; other exceptions still pass to the caller.
TLoadResult Load(QSqlDatabase &db, const TReferenceList &list, const QString &folder)
{
    TLoadResult result;
    result.table = list.table;
    result.file = KVReferenceFolder::FindFile(list.fileName, folder);
    // The outcome is still FileMissing, the initial value of TLoadResult, so nothing has to be set
    // before returning.
    if (result.file.isEmpty())
        return result;
    try {
        // Counting comes before reading, so a file is not judged at all when the table already has
        // its rows. A failed count is caught below and also gives Refused.
        if (rowCount(db, list) > 0) {
            result.outcome = TLoadOutcome::TableHasRows;
            return result;
        }
        QFile file(result.file);
        if (!file.open(QIODevice::ReadOnly))
            throw EKVError(QStringLiteral("Arquivo %1: não foi possível abri-lo para leitura.\r\n%2")
                               .arg(QFileInfo(result.file).fileName(), KVFileError::Texto(file)));
        // The whole file is parsed before a transaction starts, so a bad line costs no database
        // write.
        const QList<TRow> rows = Read(list, file.readAll(), QFileInfo(result.file).fileName());
        writeInTransaction(db, list, [&] { insertRows(db, list, rows); });
        // Set after the write has returned, so Loaded implies that the rows were committed or that
        // their savepoint was released.
        result.outcome = TLoadOutcome::Loaded;
        result.rows = static_cast<int>(rows.size());
    } catch (const EKVError &e) {
        result.outcome = TLoadOutcome::Refused;
        result.message = e.message();
    }
    return result;
}

QList<TLoadResult> LoadAll(QSqlDatabase &db, const QString &folder)
{
    QList<TLoadResult> results;
    // A refused list does not stop the ones after it, and the results keep the order of Lists().
    for (const TReferenceList &list : Lists())
        results << Load(db, list, folder);
    return results;
}

void LoadAllAndReport(QSqlDatabase &db)
{
    const QString folder = KVReferenceFolder::Folder();
    QStringList refused;
    for (const TLoadResult &r : LoadAll(db, folder)) {
        if (r.outcome != TLoadOutcome::Refused)
            continue;
        const QString key = refusalKey(r);
        // Refusals already shown are dropped before the message is built; when none is left, no
        // box appears.
        if (shownRefusals().contains(key))
            continue;
        shownRefusals().insert(key);
        refused << r.message;
    }
    if (refused.isEmpty())
        return;
    KVUserInterface::Current().MessageBox(
        QStringLiteral("Estas listas de referência não foram carregadas; nenhuma linha delas foi gravada no banco de "
                       "dados:\n\n") +
            refused.join(QLatin1Char('\n')) +
            QStringLiteral("\n\nCorrija os arquivos na pasta %1; eles serão carregados quando o banco de dados for "
                           "aberto novamente.")
                .arg(QDir::toNativeSeparators(folder)),
        QStringLiteral("Listas de referência"),
        KVMsg::OK | KVMsg::IconWarning);
}

void LoadAllAndReport(const QString &databaseFile)
{
    // Spares opening the database when there is nothing to load.
    if (!AnyFileInFolder())
        return;
    try {
        const TZQTemporaryConnection file(databaseFile, QStringLiteral("listas"));
        // The overload called next takes a non-const reference, so the handle needs a named
        // variable. Its type also selects the overload for an open database, not this one again.
        QSqlDatabase handle = file.Connection()->Handle();
        LoadAllAndReport(handle);
    } catch (const EKVError &) {
        // A file that cannot be opened here fails with its own message when it is opened
        // for work, and the lists are offered to it again then.
    }
}

bool AnyFileInFolder()
{
    const QString folder = KVReferenceFolder::Folder();
    for (const TReferenceList &list : Lists())
        if (!KVReferenceFolder::FindFile(list.fileName, folder).isEmpty())
            return true;
    return false;
}

QString DescricaoArquivo(const TReferenceList &list)
{
    QString text = QStringLiteral("O arquivo %1 é %2, em texto UTF-8 (com ou sem marca de ordem de bytes) ou "
                                  "Windows-1252: a primeira linha é um cabeçalho e cada uma das seguintes traz ")
                       .arg(list.fileName, list.origin);
    // Has to describe the same formats that Read accepts, and chooses between them by the same
    // test on percentageColumn. A changed limit in checkPercentage needs a changed sentence here.
    if (list.percentageColumn.isEmpty())
        text += QStringLiteral("\"código;descrição\" de %1, com o código um número inteiro e a descrição de até %2 "
                               "caracteres")
                    .arg(list.item)
                    .arg(list.descriptionLength);
    else
        text += QStringLiteral("\"conta;descrição;percentual\" de %1, com a conta de até %2 dígitos, a descrição de "
                               "até %3 caracteres e o percentual com até 2 dígitos antes e até 6 depois da vírgula "
                               "ou do ponto")
                    .arg(list.item)
                    .arg(list.codeLength)
                    .arg(list.descriptionLength);
    if (list.reservedCode >= 0)
        text += QStringLiteral("; o código %1 não entra no arquivo, porque todo banco de dados já tem essa linha")
                    .arg(list.reservedCode);
    return text + QLatin1Char('.');
}

// Does not look at the table itself: the caller must already know that the list is not installed.
// An unknown table name raises from List.
QString MensagemListaNaoInstalada(const QString &table)
{
    const TReferenceList &list = List(table);
    const QString folder = KVReferenceFolder::Folder();
    const QString file = KVReferenceFolder::FindFile(list.fileName, folder);
    const QString start = QStringLiteral("A lista de %1 (%2) não está instalada").arg(list.caption, list.table);
    if (file.isEmpty())
        return start + QStringLiteral(": ") + KVReferenceFolder::MissingFileText(list.fileName, folder) +
               QStringLiteral(". ") + DescricaoArquivo(list) + QLatin1Char(' ') + KVReferenceFolder::FolderHint();
    return start + QStringLiteral(" neste banco de dados. O arquivo %1 da pasta %2 é carregado quando o banco de dados "
                                  "é aberto: abra o banco de dados novamente para carregá-lo.")
                       .arg(QFileInfo(file).fileName(), QDir::toNativeSeparators(folder));
}

QString CarregarSeVazia(QSqlDatabase &db, const QString &table, const QString &folder)
{
    const TReferenceList &list = List(table);
    const QString start = QStringLiteral("A lista de %1 (%2) não está instalada").arg(list.caption, list.table);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    try {
        // Counted here although Load counts again, so that a database error is given as such and
        // not as a refused file.
        if (rowCount(db, list) > 0)
            return QString();
    } catch (const EKVError &e) {
        return start + QStringLiteral(": ") + e.message();
    }
    const TLoadResult r = Load(db, list, folder);
    switch (r.outcome) {
    case TLoadOutcome::Loaded:
    // Possible even after the count above, if other work filled the table in between. The rows are
    // there, so the caller may go on as after a load.
    case TLoadOutcome::TableHasRows:
        return QString();
    case TLoadOutcome::FileMissing:
        return start + QStringLiteral(": ") + KVReferenceFolder::MissingFileText(list.fileName, folder) +
               QStringLiteral(". Coloque o arquivo %1 nessa pasta; ele será lido na próxima vez que a lista for "
                              "usada. ")
                   .arg(list.fileName) +
               DescricaoArquivo(list) + QLatin1Char(' ') + KVReferenceFolder::FolderHint();
    // Leaves the switch for the text below, the one outcome that needs the reason found by Load.
    case TLoadOutcome::Refused:
        break;
    }
    return start + QStringLiteral(": o arquivo %1 da pasta %2 foi recusado e nenhuma linha dele foi gravada. %3 "
                                  "Corrija o arquivo; ele será lido na próxima vez que a lista for usada. %4")
                       .arg(QFileInfo(r.file).fileName(), shownFolder, r.message, DescricaoArquivo(list));
}

QString CarregarSeVazia(QSqlDatabase &db, const QString &table)
{
    return CarregarSeVazia(db, table, KVReferenceFolder::Folder());
}

QString CarregarSeVazia(const QString &table)
{
    QSqlDatabase db = TKVDBConnection::GetInstance()->GetConnection()->Handle();
    return CarregarSeVazia(db, table);
}

// May be called repeatedly for one code: a row that already has it is left as it is, with or
// without a description.
void GuardarCodigoSemLista(const QString &table, const QString &code)
{
    const TReferenceList &list = List(table);
    const QString trimmed = code.trimmed();
    // Carries the verdict through both branches, so the single test below covers empty text,
    // non-digits, overflow and excess length.
    bool number = isNumber(trimmed);
    QVariant value = trimmed;
    if (number && list.integerCode) {
        const qint64 n = trimmed.toLongLong(&number);
        // A code such as 3000000000 converts to 64 bits but exceeds the 32-bit column, so it is
        // refused. The narrowed value on the next line is then not used, because the throw comes
        // before the first query.
        number = number && n <= std::numeric_limits<qint32>::max();
        value = int(n);
    } else if (number) {
        // Text codes are checked for length but keep their zeros, as checkCode does, so a list
        // loaded later finds the same key.
        number = trimmed.size() <= list.codeLength;
    }
    if (!number)
        throw EKVError(QStringLiteral("O código \"%1\" não pode ser guardado na lista de %2 (%3): %4.")
                           .arg(trimmed,
                                list.caption,
                                list.table,
                                list.integerCode
                                    ? QStringLiteral("o código deve ser um número inteiro")
                                    : QStringLiteral("o código deve ter de 1 a %1 dígitos").arg(list.codeLength)));
    // Table and column names come from the fixed descriptions above, never from input.
    TKVQueryPtr found = KVData::CreateQuery(QStringLiteral("SELECT COUNT(*) FROM ") + list.table +
                                            QStringLiteral(" WHERE ") + list.codeColumn +
                                            QStringLiteral(" = :pCodigo"));
    found->SetParam(QStringLiteral("pCodigo"), value);
    found->Open(QStringLiteral("procurar o código %1 na tabela %2").arg(trimmed, list.table));
    if (found->FieldValue(0).toInt() > 0)
        return;
    // Releases the finished select before the insert is created.
    found.reset();
    // The empty description is the mark rowCount leaves out. With any other text the table would
    // seem to have its list, and the file would no longer be loaded.
    TKVQueryPtr keep = KVData::CreateQuery(QStringLiteral("INSERT INTO ") + list.table + QStringLiteral(" (") +
                                           list.codeColumn + QStringLiteral(", ") + list.descriptionColumn +
                                           QStringLiteral(") VALUES (:pCodigo, '')"));
    keep->SetParam(QStringLiteral("pCodigo"), value);
    keep->ExecSQL(QStringLiteral("guardar o código %1 na tabela %2").arg(trimmed, list.table));
}

} // namespace FOLTRAReferenceLists
