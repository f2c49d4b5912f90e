/*
 * Finds the fixture and source folders, with DIOPS_TEST_DATA taking precedence over the path
 * compiled in.
 */
#include "tests/support/test_support.h"

#include <QDir>
#include <QtGlobal>

namespace diops::test {

QString DataPath(const QString &fileName)
{
    QString base = qEnvironmentVariable("DIOPS_TEST_DATA");
    if (base.isEmpty())
        base = QStringLiteral(DIOPS_SOURCE_DIR "/tests/data");
    return fileName.isEmpty() ? base : QDir(base).filePath(fileName);
}

QString SourcePath(const QString &fileName)
{
    // Two levels above the data folder: "/src/tests/data" gives "/src". An overridden data folder
    // therefore moves this root too.
    const QString root = QDir::cleanPath(DataPath() + QStringLiteral("/../.."));
    return fileName.isEmpty() ? root : QDir(root).filePath(fileName);
}

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/diops-test-XXXXXX")) {}

} // namespace diops::test
