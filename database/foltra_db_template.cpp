#include "database/foltra_db_template.h"

#include "framework/files/kv_atomic_file.h"
#include "framework/system/kv_exception.h"
#include "database/foltra_reference_lists.h"

#include <QFile>
#include <QFileInfo>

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
                        QStringLiteral("\".\n") + cause);
    };
    QByteArray bytes;
    try {
        bytes = Bytes();
    } catch (const EKVError &e) {
        throw failure(e.message());
    }
    // Written whole or not at all; the operator's accounts are for its owner only, and a
    // file replaced keeps its mode. A failure says why (a full disk, no permission...).
    TKVAtomicFile out(fileName);
    if (!out.Open() || !out.Write(bytes.constData(), bytes.size()) || !out.Commit())
        throw failure(out.ErrorText());
    // The lists the template ships empty, from the installation's reference folder.
    FOLTRAReferenceLists::LoadAllAndReport(fileName);
}

} // namespace FOLTRADBTemplate
