/*
 * Named database connections, the transactions and savepoints on them, and the wording of engine
 * errors are handled here. The registry owns each TKVConnection under a lower-case id, and the
 * connection reaches its Qt counterpart by a generated name. The guards work through the
 * connection's depth count and rollback-only mark: the outermost TKVTransaction starts and ends
 * the real transaction, inner ones count and can condemn it, and a TKVSavepoint can undo a step
 * and lift that condemnation. A connection must be open before a guard is made, and guards must
 * end in the reverse order of their creation.
 */
#include "framework/data/kv_data_connection.h"

#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_database_lock.h"
#include "framework/system/kv_exception.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

QString KVData::EngineStatusText(const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    // fb_interpret moves this pointer on to the next message at each call and returns 0 after the
    // last one. Moving a local copy leaves the caller's own pointer at the start of the status
    // vector.
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        lines << QString::fromLocal8Bit(buffer);
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- TKVConnection

TKVConnection::TKVConnection(const QString &connectionID) : m_id(connectionID)
{
    // The serial keeps Qt names apart even when two objects carry the same id, as when a
    // connection is deleted and added again: "diops:x:1", then "diops:x:2".
    static QAtomicInt serial;
    m_qtName = QStringLiteral("diops:") + connectionID + QLatin1Char(':') +
               QString::number(serial.fetchAndAddRelaxed(1));
}

TKVConnection::~TKVConnection() { Close(); }

QString TKVConnection::SpecificOption(const QString &name) const
{
    // The search runs from the end because AddConnection appends its options without removing
    // earlier ones: after "a=1" and a later "a=2" the answer is "2". An option that is absent and
    // one with an empty value both give an empty string.
    const QString prefix = name + QLatin1Char('=');
    for (auto it = SpecificOptions.crbegin(); it != SpecificOptions.crend(); ++it)
        if (it->startsWith(prefix, Qt::CaseInsensitive))
            return it->mid(prefix.size());
    return QString();
}

QString TKVConnection::qtDriverName() const
{
    // These are the names TKVDBConnection::ProviderName gives, compared in lower case, so a name
    // changed there must change here too. An unknown name gives an empty driver, which Open
    // refuses.
    const QString p = ProviderName.toLower();
    if (p == QLatin1String("interbase"))
        return QStringLiteral("QIBASE");
    if (p == QLatin1String("sqlite"))
        return QStringLiteral("QSQLITE");
    if (p == QLatin1String("postgresql"))
        return QStringLiteral("QPSQL");
    if (p == QLatin1String("mysql"))
        return QStringLiteral("QMYSQL");
    if (p == QLatin1String("oracle"))
        return QStringLiteral("QOCI");
    if (p == QLatin1String("db2"))
        return QStringLiteral("QDB2");
    if (p == QLatin1String("sql server") || p == QLatin1String("access"))
        return QStringLiteral("QODBC");
    return QString();
}

namespace KVData {

// The first match wins, so the order of the tests is part of the rule. The engine reports many
// causes inside an "I/O error" text, and for that reason the general ReadError test comes last. A
// refused lock may also carry "lock" operation, so NoLocks must come before InUse. The search
// texts are in lower case like m, while the lock folder is looked for in the original message,
// where its path keeps its case.
TKVEngineFault EngineFaultOf(const QString &engineMessage)
{
    const QString m = engineMessage.toLower();
    // Every lock refused by the system (ENOLCK), whichever operation asked for it: the
    // file is where no lock can be had at all, not in use.
    if (m.contains(QLatin1String("no locks available")))
        return TKVEngineFault::NoLocks;
    // The engine's own folder, not the database, when the directive failed on it.
    if (m.contains(QLatin1String("operating system directive")) && !TKVDataEngine::LockFolder().isEmpty() &&
        engineMessage.contains(TKVDataEngine::LockFolder()))
        return TKVEngineFault::LockFolder;
    if (m.contains(QLatin1String("connection shutdown")))
        return TKVEngineFault::EngineStopped;
    // Must precede the ReadError test: a failed write on a full disk also speaks of an I/O error
    // and would otherwise be blamed on access permission.
    if (m.contains(QLatin1String("no space left on device")) || m.contains(QLatin1String("file too large")) ||
        m.contains(QLatin1String("disk quota exceeded")) || m.contains(QLatin1String("insufficient disk space")))
        return TKVEngineFault::DiskFull;
    if (m.contains(QLatin1String("read-only database")) || m.contains(QLatin1String("read-only file system")) ||
        m.contains(QLatin1String("read-write access")))
        return TKVEngineFault::ReadOnly;
    if (m.contains(QLatin1String("is not a valid database")) || m.contains(QLatin1String("wrong ods version")) ||
        m.contains(QLatin1String("unsupported on-disk structure")))
        return TKVEngineFault::NotADatabase;
    // A text with both "lock" operation and "i/o error" is InUse because this test comes first.
    if (m.contains(QLatin1String("database already opened")) || m.contains(QLatin1String("\"lock\" operation")) ||
        m.contains(QLatin1String("lock time-out")) || m.contains(QLatin1String("object in use")))
        return TKVEngineFault::InUse;
    // A missing file is reported as an I/O error during "open" followed by this text, so it is
    // told apart before the general test below.
    if (m.contains(QLatin1String("no such file or directory")))
        return TKVEngineFault::Missing;
    if (m.contains(QLatin1String("permission denied")) || m.contains(QLatin1String("\"read\" operation")) ||
        m.contains(QLatin1String("i/o error")))
        return TKVEngineFault::ReadError;
    return TKVEngineFault::Other;
}

// Other has no sentence and gives an empty string, which Open takes to mean that just the engine's
// detail is shown.
QString EngineFaultText(TKVEngineFault fault)
{
    switch (fault) {
    case TKVEngineFault::NotADatabase:
        return QStringLiteral("O arquivo não é um banco de dados válido ou está danificado.");
    case TKVEngineFault::InUse:
        return QStringLiteral("O banco de dados está em uso por outra cópia do programa.");
    case TKVEngineFault::Missing:
        return QStringLiteral("O arquivo do banco de dados não foi encontrado.");
    case TKVEngineFault::ReadError:
        return QStringLiteral("Não foi possível ler o arquivo do banco de dados: verifique a permissão de acesso "
                              "a ele e se o disco está disponível.");
    case TKVEngineFault::ReadOnly:
        return QStringLiteral("O banco de dados não aceita gravação: o arquivo, a sua pasta ou o disco estão somente "
                              "para leitura (sem permissão de gravação).");
    case TKVEngineFault::DiskFull:
        return QStringLiteral("Não foi possível gravar no arquivo do banco de dados: o disco está cheio ou o arquivo "
                              "atingiu o tamanho máximo que o sistema permite.");
    case TKVEngineFault::LockFolder:
        return QStringLiteral("O motor do banco de dados não tem acesso à sua pasta de controle \"") +
               TKVDataEngine::LockFolder() +
               QStringLiteral("\": este usuário não tem permissão de acesso a ela (ela pode ter sido criada por outro "
                              "usuário deste computador). Defina outra pasta na variável de ambiente FIREBIRD_LOCK "
                              "ou peça ao administrador que dê acesso a ela.");
    case TKVEngineFault::EngineStopped:
        return QStringLiteral("O motor do banco de dados deste programa foi encerrado. Feche o programa e abra-o "
                              "novamente; o arquivo do banco de dados não foi alterado.");
    case TKVEngineFault::NoLocks:
        return QStringLiteral("O sistema recusou todos os bloqueios que o motor do banco de dados pediu sobre o "
                              "arquivo: ele está em uma pasta (em geral um compartilhamento de rede) que não oferece "
                              "bloqueio de arquivos, sem o qual o banco de dados não pode ser aberto com segurança. "
                              "O arquivo não foi alterado. Copie o banco de dados para uma pasta deste computador e "
                              "abra a cópia, ou peça ao administrador da rede que ative o serviço de bloqueio de "
                              "arquivos do compartilhamento.");
    case TKVEngineFault::Other:
        break;
    }
    return QString();
}

} // namespace KVData

void TKVConnection::Open()
{
    // An open connection is left as it is, so changed settings take effect after Close and a new
    // Open.
    if (Connected())
        return;
    const QString driver = qtDriverName();
    if (driver.isEmpty() || !QSqlDatabase::isDriverAvailable(driver))
        throw EKVError(QStringLiteral("O tipo de banco de dados \"") + ProviderName +
                       QStringLiteral("\" não está disponível nesta instalação."));
    // A Qt connection can remain registered without being open; it is removed before its name is
    // used again.
    if (QSqlDatabase::contains(m_qtName))
        QSqlDatabase::removeDatabase(m_qtName);
    // The embedded engine reaches a file of this computer only from a lock folder of its
    // own (its default one may be another user's).
    if (driver == QLatin1String("QIBASE") && Server.isEmpty())
        TKVDataEngine::CheckLockFolder();
    // A file of this computer: refused while another copy of the program works on it
    // (restore, compaction, repair, backup), and held as open by this copy meanwhile.
    if (driver == QLatin1String("QIBASE") && Server.isEmpty() && !Database.trimmed().isEmpty())
        m_use = std::make_unique<TKVDatabaseUse>(Database);
    {
        // The handle lives in its own block, because Qt expects no handle to a connection to be
        // left when removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_qtName);
        if (!Server.isEmpty())
            db.setHostName(Server);
        if (Port > 0)
            db.setPort(Port);
        db.setDatabaseName(Database);
        db.setUserName(Username);
        db.setPassword(Password);
        // Text is exchanged in UTF-8, the character set CreateDatabaseFile gives a new database.
        if (driver == QLatin1String("QIBASE"))
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open()) {
            // Taken before the handle is let go, since the error is read through it.
            const QString message = KVData::EngineMessage(db.lastError());
            // Replaces the handle with an empty one, so that none refers to the connection while
            // it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_qtName);
            // A failed opening must not leave the file marked as held open by this copy of the
            // program.
            m_use.reset();
            // A cause the user can act on in Portuguese first, the engine's own text as detail.
            const KVData::TKVEngineFault fault = KVData::EngineFaultOf(message);
            QString cause = KVData::EngineFaultText(fault);
            // In use: by whom, as the locks on the file tell.
            if (fault == KVData::TKVEngineFault::InUse && Server.isEmpty()) {
                // When the holder can be named, its text replaces the general sentence; when it
                // cannot, the general one stays.
                const QString quem = KVDatabaseLock::QuemUsa(Database).texto;
                if (!quem.isEmpty())
                    cause = quem;
            }
            throw EKVConnectionError(QStringLiteral("Não foi possível abrir o banco de dados \"") + Database +
                                         QStringLiteral("\".") +
                                         (cause.isEmpty() ? QString() : QStringLiteral("\r\n") + cause) +
                                         QStringLiteral("\r\n\r\nDetalhe: ") + message,
                                     message,
                                     fault);
        }
    }
    // Transaction state left from an earlier use of this object must not carry over: a depth other
    // than 0 would make the next TKVTransaction count itself as an inner one and start nothing.
    m_txDepth = 0;
    m_rollbackOnly = false;
    // The generation moves here and whenever a guard starts, commits or rolls back the real
    // transaction, so two readings of it tell whether one of these came between them.
    ++m_generation;
}

void TKVConnection::Close()
{
    // Let go only after the engine has: declared below, so it goes last.
    const std::unique_ptr<TKVDatabaseUse> use = std::move(m_use);
    // Nothing is registered with Qt, but the hold on the file is still given up on return, as use
    // goes out of scope.
    if (!QSqlDatabase::contains(m_qtName))
        return;
    {
        // Without the false, database() would open a closed connection just to close it again.
        QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
        if (db.isOpen()) {
            // Work not yet committed is undone explicitly before the connection goes, not left to
            // the driver.
            if (m_txDepth > 0)
                db.rollback();
            db.close();
        }
    }
    // Called after the block above, when db no longer exists.
    QSqlDatabase::removeDatabase(m_qtName);
    m_txDepth = 0;
    m_rollbackOnly = false;
}

bool TKVConnection::Connected() const
{
    // The false keeps the question from changing the answer: database() would otherwise try to
    // open the connection.
    return QSqlDatabase::contains(m_qtName) && QSqlDatabase::database(m_qtName, false).isOpen();
}

QString TKVConnection::AvisoDeUso() const { return m_use && Connected() ? m_use->Aviso() : QString(); }

QSqlDatabase TKVConnection::Handle() const
{
    // A connection not registered with Qt gives an invalid handle. A valid one shares the
    // connection, so it must not be kept past Close, which removes the connection from Qt's list.
    if (!QSqlDatabase::contains(m_qtName))
        return QSqlDatabase();
    return QSqlDatabase::database(m_qtName, false);
}

// ---------------------------------------------------------------- TKVDBConnection

TKVDBConnection::TKVDBConnection()
{
    // Makes Qt's own connection list exist before this object, so that it is still
    // there when the registry is destroyed at process end.
    (void)QSqlDatabase::connectionNames();
    // The default connection exists from the start, so code can hold its pointer before
    // AddConnection fills in the settings.
    m_connections.emplace(QStringLiteral("default"), std::make_unique<TKVConnection>(QStringLiteral("default")));
}

TKVDBConnection::~TKVDBConnection() = default;

TKVDBConnection *TKVDBConnection::GetInstance()
{
    static TKVDBConnection instance;
    return &instance;
}

// The result is stored in the connection's ProviderName and read back by qtDriverName, so a new
// driver needs an entry in both places.
QString TKVDBConnection::ProviderName(TKVDataDriver driver)
{
    switch (driver) {
    case ddAccess:
        return QStringLiteral("Access");
    case ddPostgreSQL:
        return QStringLiteral("PostgreSQL");
    case ddMSSQL:
        return QStringLiteral("SQL Server");
    case ddFirebird:
        return QStringLiteral("InterBase");
    case ddMySQL:
        return QStringLiteral("MySQL");
    case ddOracle:
        return QStringLiteral("Oracle");
    case ddDB2:
        return QStringLiteral("DB2");
    case ddSQLite:
        return QStringLiteral("SQLite");
    }
    return QString();
}

void TKVDBConnection::AddConnection(const TKVDatabaseServerStruct &databaseServer)
{
    AddConnection(QStringLiteral("default"), databaseServer);
}

void TKVDBConnection::AddConnection(const QString &connectionID, const TKVDatabaseServerStruct &databaseServer)
{
    const QString id = connectionID.toLower();
    // An id already known keeps its object and receives new settings, so pointers handed out by
    // GetConnection stay valid across a change of database.
    auto it = m_connections.find(id);
    if (it == m_connections.end())
        it = m_connections.emplace(id, std::make_unique<TKVConnection>(id)).first;
    TKVConnection &c = *it->second;
    // Closed before the settings change, so the object never describes one database while
    // connected to another. It is not opened again here; that is left to the caller.
    c.Close();
    c.ProviderName = ProviderName(databaseServer.DatabaseProvider);
    c.Server = databaseServer.Host;
    c.Database = databaseServer.DatabaseName;
    c.Port = databaseServer.Port;
    c.Username = databaseServer.Username;
    c.Password = databaseServer.Password;
    // Options are added after those of earlier calls, and SpecificOption takes the last one of a
    // name.
    for (auto p = databaseServer.Param.cbegin(); p != databaseServer.Param.cend(); ++p)
        c.SpecificOptions << p.key() + QLatin1Char('=') + p.value();
}

// The default connection is taken for granted by its callers, so its absence raises an error here,
// whereas the overload with an id returns nullptr and leaves the check to the caller.
TKVConnection *TKVDBConnection::GetConnection() const
{
    auto it = m_connections.find(QStringLiteral("default"));
    if (it == m_connections.end())
        throw EKVError(QStringLiteral("A conexão \"default\" não está registrada."));
    return it->second.get();
}

TKVConnection *TKVDBConnection::GetConnection(const QString &connectionID) const
{
    auto it = m_connections.find(connectionID.toLower());
    return it == m_connections.end() ? nullptr : it->second.get();
}

QStringList TKVDBConnection::ConnectedTo(const QString &database, const QString &except) const
{
    // Brings two spellings of a path to one form, links included, so that the same file compares
    // equal. canonicalFilePath is empty for a file that does not exist; the tidied absolute path
    // stands in for it then.
    const auto canonical = [](const QString &name) {
        const QFileInfo fi(name.trimmed());
        return fi.canonicalFilePath().isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : fi.canonicalFilePath();
    };
    const QString target = canonical(database);
    QStringList ids;
    // Connections with a server are left out, because their path belongs to the server and could
    // match a local file by chance. The excluded id is lowered, as ids are stored in lower case.
    for (const auto &[id, connection] : m_connections)
        if (id != except.toLower() && connection->Server.isEmpty() && !connection->Database.trimmed().isEmpty() &&
            connection->Connected() && canonical(connection->Database) == target)
            ids << id;
    return ids;
}

bool TKVDBConnection::DeleteConnection(const QString &connectionID)
{
    auto it = m_connections.find(connectionID.toLower());
    if (it == m_connections.end())
        return false;
    // Erasing destroys the connection, whose destructor closes it. Pointers and guards that still
    // refer to it become invalid, so they must be gone before this call.
    m_connections.erase(it);
    return true;
}

// ---------------------------------------------------------------- TKVTransaction

TKVTransaction::TKVTransaction(TKVConnection *connection)
    : m_conn(connection ? connection : TKVDBConnection::GetInstance()->GetConnection())
{
    if (!m_conn->Connected())
        throw EKVError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    // Just the guard that finds a depth of 0 starts a real transaction. An inner guard takes the
    // depth from 1 to 2 and shares the transaction already running.
    if (m_conn->m_txDepth == 0) {
        QSqlDatabase db = m_conn->Handle();
        // Raised before the depth changes, so a failed start leaves the count at 0 and the next
        // guard can try again.
        if (!db.transaction())
            throw EKVError(
                KVData::ErrorText(QStringLiteral("iniciar a transação"), KVData::EngineMessage(db.lastError())));
        m_outer = true;
        m_conn->m_rollbackOnly = false;
        ++m_conn->m_generation;
    }
    ++m_conn->m_txDepth;
}

TKVTransaction::~TKVTransaction()
{
    // Leaving the scope without Commit, for instance through an exception, counts as a failure and
    // undoes the work.
    if (!m_done)
        Rollback();
}

void TKVTransaction::Commit()
{
    if (m_done)
        throw EKVError(QStringLiteral("A transação já foi encerrada."));
    // An inner commit writes nothing by itself: its changes last only if the outermost guard
    // commits too.
    if (!m_outer) {
        m_done = true;
        --m_conn->m_txDepth;
        return;
    }
    QSqlDatabase db = m_conn->Handle();
    // An inner step failed and the caller may not have noticed. Committing now would save the
    // other steps without it, so all of it is undone and the caller gets an error.
    if (m_conn->m_rollbackOnly) {
        Rollback();
        throw EKVError(QStringLiteral("A gravação foi desfeita porque uma etapa anterior falhou."));
    }
    // The guard counts as ended before the commit is tried, so if it fails the rollback below is
    // the only one and the destructor does nothing more.
    m_done = true;
    m_conn->m_txDepth = 0;
    ++m_conn->m_generation;
    if (!db.commit()) {
        // Read before the rollback, which could replace the error held by the connection.
        const QString message = KVData::EngineMessage(db.lastError());
        db.rollback();
        throw EKVError(KVData::ErrorText(QStringLiteral("gravar a transação"), message));
    }
}

void TKVTransaction::Rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_outer) {
        // An inner guard cannot undo its part alone, so it condemns the whole transaction: the
        // outermost Commit will then roll back and raise. A step that may fail without this effect
        // needs a TKVSavepoint around it.
        m_conn->m_rollbackOnly = true;
        --m_conn->m_txDepth;
        return;
    }
    m_conn->m_txDepth = 0;
    m_conn->m_rollbackOnly = false;
    ++m_conn->m_generation;
    // The connection may have been closed meanwhile, and Close has then already undone the work.
    if (m_conn->Connected())
        m_conn->Handle().rollback();
}

// ---------------------------------------------------------------- TKVSavepoint

TKVSavepoint::TKVSavepoint(TKVConnection *connection)
    : m_conn(connection ? connection : TKVDBConnection::GetInstance()->GetConnection())
{
    if (!m_conn->Connected() || !m_conn->InTransaction())
        throw EKVError(QStringLiteral("Não há transação aberta para o ponto de retorno."));
    static QAtomicInt counter;
    // The counter gives each point its own name, starting at KV_PONTO_1. A name repeated within a
    // transaction would replace the earlier point, and an outer guard would then return to the
    // wrong place.
    m_name = QStringLiteral("KV_PONTO_") + QString::number(counter.fetchAndAddRelaxed(1) + 1);
    // The depth later shows whether the transaction of this point is still running, and the saved
    // mark is what Rollback puts back.
    m_depth = m_conn->m_txDepth;
    m_rollbackOnly = m_conn->m_rollbackOnly;
    run(QStringLiteral("SAVEPOINT ") + m_name, QStringLiteral("marcar o ponto de retorno"));
}

TKVSavepoint::~TKVSavepoint()
{
    if (m_done)
        return;
    // An exception must not leave a destructor: it would end the program, above all while another
    // one is being handled.
    try {
        Rollback();
    } catch (const std::exception &) {
        // The transaction is condemned instead (below); nothing else can be done here.
    }
}

void TKVSavepoint::run(const QString &sql, const QString &purpose)
{
    QSqlQuery q(m_conn->Handle());
    if (!q.exec(sql))
        throw EKVError(KVData::ErrorText(purpose, KVData::EngineMessage(q.lastError())));
}

void TKVSavepoint::Release()
{
    if (m_done)
        return;
    // Release keeps the changes and drops just the point. Being marked first, the guard does not
    // also attempt a rollback in its destructor when the statement fails.
    m_done = true;
    run(QStringLiteral("RELEASE SAVEPOINT ") + m_name, QStringLiteral("liberar o ponto de retorno"));
}

void TKVSavepoint::Rollback()
{
    if (m_done)
        return;
    // Marked before the statement runs, so an explicit Rollback that raises is not repeated by the
    // destructor.
    m_done = true;
    // The transaction ended meanwhile (an outer guard rolled back): nothing to undo.
    if (!m_conn->Connected() || m_conn->m_txDepth < m_depth)
        return;
    try {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name, QStringLiteral("desfazer até o ponto de retorno"));
    } catch (...) {
        // The changes after the point could not be taken back, so the transaction as a whole must
        // not be committed.
        m_conn->m_rollbackOnly = true;
        throw;
    }
    // Failures after the point are undone, and the condemnation they caused goes with them. If the
    // mark was false at the start and an inner guard set it to true, it is false again and the
    // outer guard can commit; if it was already true at the start, it stays true.
    m_conn->m_rollbackOnly = m_rollbackOnly;
}

// ---------------------------------------------------------------- KVData

QString KVData::KeyRefusalText(const QString &engineMessage)
{
    // "violation of FOREIGN KEY constraint "FK" on table "T"", the engine's reason, then
    // "Problematic key value is ("COLUMN" = value, ...)".
    static const QRegularExpression rule(
        QStringLiteral("violation of (FOREIGN KEY|PRIMARY or UNIQUE KEY) constraint \"[^\"]*\" on table \"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    // The value ends where the engine's next message (" - ") or its text ends.
    static const QRegularExpression value(QStringLiteral("Problematic key value is \\((.*?)\\)(?= - |\\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A message that is no key violation gives an empty text, which sends ErrorText on to its
    // other causes.
    const QRegularExpressionMatch r = rule.match(engineMessage);
    if (!r.hasMatch())
        return QString();
    const QString table = r.captured(2);
    // The key ends at a ")" followed by " - " or by the end of the text, so a parenthesis inside a
    // value does not cut it: ("NOME" = 'a (b) c') gives NOME = 'a (b) c'. A message without a key
    // gives an empty one, and the sentence is then written without it.
    QString key = value.match(engineMessage).captured(1).trimmed();
    key.remove(QLatin1Char('"'));
    const QString ofKey = key.isEmpty() ? QString() : QStringLiteral(" (") + key + QLatin1Char(')');
    // Whatever is not a foreign key here is a primary or unique one, the other choice in the
    // pattern, and so a duplicate.
    if (r.captured(1).compare(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Já existe um registro com a mesma chave na tabela %1%2.").arg(table, ofKey);
    // The engine uses this phrase when the record being deleted or changed is the one referred to;
    // without it, the record being written points to a code that does not exist.
    if (engineMessage.contains(QLatin1String("references are present"), Qt::CaseInsensitive))
        return QStringLiteral("O registro não pode ser excluído nem ter o seu código alterado: há registros na tabela "
                              "%1 que fazem referência a ele%2.")
            .arg(table, ofKey);
    // Table and key are filled in by one arg call, so a "%1" inside a key value stays as it is and
    // is not taken for a place to fill.
    return QStringLiteral("O registro da tabela %1 faz referência a um código que não está cadastrado na tabela de "
                          "origem%2.")
        .arg(table, ofKey);
}

QString KVData::ErrorText(const QString &purpose, const QString &engineMessage)
{
    // The purpose completes "Não foi possível", so callers pass a phrase that starts with an
    // infinitive, such as "gravar a transação"; a blank one gets a general phrase.
    const QString what = purpose.trimmed().isEmpty() ? QStringLiteral("executar o comando no banco de dados") : purpose;
    // A refused key is said in Portuguese; the engine's own text follows as the detail.
    if (const QString key = KeyRefusalText(engineMessage); !key.isEmpty())
        return QStringLiteral("Não foi possível ") + what + QStringLiteral(".\r\n") + key +
               QStringLiteral("\r\n\r\nDetalhe: ") + engineMessage;
    // A disk that takes no more and a file that takes no writes are said in Portuguese.
    const TKVEngineFault fault = EngineFaultOf(engineMessage);
    // These three are the faults explained here; for the others the engine's own text stands
    // alone. Open does its own wording and can explain all but Other.
    const bool said = fault == TKVEngineFault::DiskFull || fault == TKVEngineFault::ReadOnly ||
                      fault == TKVEngineFault::ReadError;
    return QStringLiteral("Não foi possível ") + what + QStringLiteral(".\r\n") +
           (said ? EngineFaultText(fault) + QStringLiteral("\r\n") : QString()) + QStringLiteral("\r\n") +
           engineMessage;
}

QString KVData::EngineMessage(const QSqlError &error, TKVEngineText form)
{
    const QString db = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    // The form chooses between the two texts Qt keeps, and DatabaseOrDriver and DriverAndDatabase
    // fall back on the one that is present when the other is empty. DatabaseOnly has no such
    // fallback and may return an empty string.
    switch (form) {
    case TKVEngineText::DatabaseOrDriver:
        return db.isEmpty() ? driver : db;
    case TKVEngineText::DriverAndDatabase:
        if (db.isEmpty())
            return driver;
        if (driver.isEmpty())
            return db;
        return driver + u'\n' + db;
    case TKVEngineText::DatabaseOnly:
        return db;
    }
    return db;
}

void KVData::CreateDatabaseFile(const QString &fileName, int pageSize)
{
    // The engine is checked before anything else, since the calls further down go to its client
    // library directly and not through a Qt driver.
    TKVDataEngine::CheckEngine();
    if (QFile::exists(fileName))
        throw EKVError(QStringLiteral("O arquivo \"") + fileName + QStringLiteral("\" já existe."));
    // The statement takes the file name and the password as literals (DDL has no
    // parameters): quotes are doubled so neither can end the literal.
    auto literal = [](const QString &v) -> QString {
        // A file named d'água.fdb goes into the statement as 'd''água.fdb'.
        QString s = v;
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    };
    const QByteArray sql = (QStringLiteral("CREATE DATABASE ") + literal(fileName) + QStringLiteral(" USER ") +
                            literal(TKVDataEngine::AdminUser()) + QStringLiteral(" PASSWORD ") +
                            literal(TKVDataEngine::AdminPassword()) + QStringLiteral(" PAGE_SIZE ") +
                            QString::number(pageSize) + QStringLiteral(" DEFAULT CHARACTER SET UTF8"))
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    // Both handles start at 0 because there is neither an attachment nor a transaction yet: CREATE
    // DATABASE makes the attachment itself and returns it in db. The length 0 in the call below
    // means that the text ends at its null character.
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        throw EKVError(QStringLiteral("Não foi possível criar o banco de dados \"") + fileName +
                       QStringLiteral("\".\r\n\r\n") + KVData::EngineStatusText(status));
    // Creating the database leaves this process attached to it. Without the detach the new file
    // would stay in use after the function returns.
    if (db)
        isc_detach_database(status, &db);
}
