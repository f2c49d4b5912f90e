#include "database/foltra_db_template.h"

#include "framework/system/kv_exception.h"
#include "database/foltra_reference_lists.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FOLTRADBTemplate {
namespace {

QByteArray readResource(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("O recurso ") + name + QStringLiteral(" não está no programa."));
    return f.readAll();
}

} // namespace

QByteArray Bytes() { return readResource(QStringLiteral(":/database/DBTEMPLATE")); }

QByteArray ScratchBytes() { return readResource(QStringLiteral(":/database/DBRASCUNHO")); }

QString SchemaScript() { return QString::fromUtf8(readResource(QStringLiteral(":/database/schema.sql"))); }

void CreateDatabase(const QString &fileName)
{
    auto failure = [&](const QString &cause) {
        return EKVError(QStringLiteral("Não foi possível criar o Banco de Dados \"") + fileName +
                        QStringLiteral("\".\nEKVError \n") + cause);
    };
    QByteArray bytes;
    try {
        bytes = Bytes();
    } catch (const EKVError &e) {
        throw failure(e.message());
    }
    const bool replaces = QFileInfo::exists(fileName);
    QSaveFile out(fileName);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        throw failure(out.errorString());
    // The operator's accounts are for its owner only; a file replaced keeps its mode.
    if (!replaces && !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString why = out.errorString();
        out.cancelWriting();
        throw failure(why);
    }
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        throw failure(why);
    }
    if (!out.commit())
        throw failure(out.errorString());
    // The lists the template ships empty, from the installation's reference folder.
    FOLTRAReferenceLists::LoadAllAndReport(fileName);
}

} // namespace FOLTRADBTemplate
