#include "database/zq_database_choice.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_database_lock.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/system/kv_exception.h"
#include "database/kv_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace ZQDatabaseChoice {

namespace {
QString quotedPath(const QString &name)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(name) + QStringLiteral("\"");
}

QString resolved(const QString &name)
{
    const QFileInfo info(name.trimmed());
    const QString canonical = info.canonicalFilePath(); // links resolved; empty when missing
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// "pela outra cópia do DIOPS…", "pelo programa…", "por outro programa".
QString porQuem(qint64 pid)
{
    const QString quem = KVDatabaseLock::NomeDoProcesso(pid);
    if (quem.startsWith(QStringLiteral("a ")))
        return QStringLiteral("pela ") + quem.mid(2);
    if (quem.startsWith(QStringLiteral("o ")))
        return QStringLiteral("pelo ") + quem.mid(2);
    return QStringLiteral("por ") + quem;
}

// Who else has the file open or works on it. The locks tell it without touching the
// file; where they cannot (a file system that lists no locks), the engine's refusal of
// an attachment does, with no name.
KVDatabaseLock::TUso usoDe(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return {};
    KVDatabaseLock::TUso uso = KVDatabaseLock::QuemUsa(file);
    if (uso.holder != KVDatabaseLock::THolder::None)
        return uso;
    const QString id = QStringLiteral("em_uso_") + QUuid::createUuid().toString(QUuid::Id128);
    TKVDBConnection *registry = TKVDBConnection::GetInstance();
    try {
        TZQAppDBInfo::AddConnection(registry, file, id);
        TKVConnection *conn = registry->GetConnection(id);
        conn->Open();
        conn->Close();
    } catch (const EKVError &e) {
        if (KVData::EngineFaultOf(e.message()) == KVData::TKVEngineFault::InUse)
            uso.holder = KVDatabaseLock::THolder::EngineElsewhere;
    }
    registry->DeleteConnection(id);
    return uso;
}

QString atualContinuaAberto()
{
    // Said only when there is one: at the start no database is open yet.
    TKVConnection *atual = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"));
    return atual && atual->Connected() ? QStringLiteral("\r\n\r\nO banco de dados atual continua aberto.") : QString();
}
} // namespace

bool SameFile(const QString &a, const QString &b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return resolved(a) == resolved(b);
}

QString ProposedNewName(const QString &folder, const QString &base, const QString &ext)
{
    const QDir dir(folder);
    QString name = base + QLatin1Char('.') + ext;
    for (int n = 2; dir.exists(name); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + ext;
    return name;
}

QString RefuseNewFile(const QString &chosen, const QString &openDatabase)
{
    if (!SameFile(chosen, openDatabase))
        return QString();
    return QStringLiteral("O arquivo ") + quotedPath(chosen) +
           QStringLiteral(" é o banco de dados aberto e não pode ser substituído por um banco de dados novo.\r\n\r\n"
                          "Escolha outro nome para o novo banco de dados.");
}

QString ReplaceQuestion(const QString &chosen)
{
    return QStringLiteral("O arquivo ") + quotedPath(chosen) + QStringLiteral(" já existe. Substitui ?");
}

QString CheckExisting(const QString &chosen)
{
    const QString head = QStringLiteral("O arquivo ") + quotedPath(chosen) +
                         QStringLiteral(" não pode ser aberto como banco de dados do ") + TZQAppInfo().AppName() +
                         QStringLiteral(".");
    if (!QFileInfo(chosen).isFile())
        return head + QStringLiteral("\r\nO arquivo não foi encontrado.");
    // A database another copy or program has open is said as such, with who has it.
    if (InUseByAnotherCopy(chosen))
        return InUseNotice(chosen) + atualContinuaAberto();
    QString reason;
    if (TKVBackup::IsProductDatabase(chosen, &reason))
        return QString();
    // The connection's own text already names the file: keep only what follows it.
    const QString opening = QStringLiteral("Não foi possível abrir o banco de dados ");
    if (reason.startsWith(opening)) {
        const int end = reason.indexOf(QStringLiteral("\r\n"));
        reason = end < 0 ? QString() : reason.mid(end + 2);
    }
    return head + QStringLiteral("\r\n") + reason.trimmed() + atualContinuaAberto();
}

bool InUseByAnotherCopy(const QString &file) { return usoDe(file).holder != KVDatabaseLock::THolder::None; }

QString InUseNotice(const QString &file)
{
    const KVDatabaseLock::TUso uso = usoDe(file);
    // A maintenance's text already says what runs there and that it ends.
    if (uso.holder == KVDatabaseLock::THolder::MaintenanceElsewhere)
        return uso.texto;
    return QStringLiteral("O banco de dados ") + quotedPath(file) + QStringLiteral(" está em uso ") + porQuem(uso.pid) +
           QStringLiteral(" e não pode ser usado por esta cópia do ") + TZQAppInfo().AppName() + QStringLiteral(".");
}

QString InUseText(const QString &file)
{
    return InUseNotice(file) + QStringLiteral("\r\n\r\n"
                                              "Deseja abrir outro arquivo de banco de dados?\r\n\r\n"
                                              "Sim: abrir outro arquivo.\r\n"
                                              "Não: criar um banco de dados novo.\r\n"
                                              "Cancelar: continuar sem banco de dados.");
}

} // namespace ZQDatabaseChoice
