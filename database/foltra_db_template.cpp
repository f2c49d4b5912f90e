#include "database/foltra_db_template.h"

#include "framework/files/kv_file_error.h"
#include "framework/system/kv_exception.h"
#include "database/foltra_reference_lists.h"
#include "database/kv_database_file.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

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
    const QString failure = QStringLiteral("Não foi possível criar o Banco de Dados \"") + fileName +
                            QStringLiteral("\".");
    QByteArray bytes;
    try {
        bytes = Bytes();
    } catch (const EKVError &e) {
        throw EKVError(failure + QStringLiteral("\r\n") + e.message());
    }
    // Made whole beside the name and put in place only when complete: a failure leaves
    // the name as it was, and a file that exists there is replaced only while nothing
    // has it open (held from here on). The operator's accounts are for its owner only;
    // a file replaced keeps its mode.
    TKVNewDatabaseFile novo(fileName, failure);
    {
        QFile out(novo.FileName());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush() ||
            ::fsync(out.handle()) != 0)
            throw EKVError(failure + QStringLiteral("\r\n") + KVFileError::Texto(out));
    }
    // The lists the template ships empty, from the installation's reference folder,
    // before anybody can open the file.
    FOLTRAReferenceLists::LoadAllAndReport(novo.FileName());
    novo.PutInPlace();
}

} // namespace FOLTRADBTemplate
