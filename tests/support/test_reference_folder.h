#pragma once
// A temporary reference folder named by the installation setting for the lifetime
// of the object, to put list, chart and schema files in under their fixed names.
#include "framework/files/kv_reference_folder.h"
#include "tests/support/test_support.h"

#include <QByteArray>
#include <QString>

namespace diops::test {

class ReferenceFolder {
public:
    ReferenceFolder();
    ~ReferenceFolder();
    ReferenceFolder(const ReferenceFolder &) = delete;
    ReferenceFolder &operator=(const ReferenceFolder &) = delete;

    QString path() const { return m_folder.path(); }
    // Writes the bytes as fileName (a path below the folder, such as "xsd/a.xsd").
    void put(const QString &fileName, const QByteArray &bytes) const;
    // Copies the fixture of tests/data under the fixed name.
    void putFixture(const QString &fileName, const QString &fixture) const;

private:
    TempFolder m_folder;
    QByteArray m_env;
};

} // namespace diops::test
