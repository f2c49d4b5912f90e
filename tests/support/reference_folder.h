#pragma once
// A temporary reference folder named by the installation setting for the lifetime
// of the object, to put list, chart and schema files in under their fixed names.
#include "framework/files/kv_reference_folder.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace diops::test {

class ReferenceFolder {
public:
    ReferenceFolder() : m_env(KVNetSettings::EnvironmentName(KVReferenceFolder::FolderSetting).toLatin1())
    {
        qputenv(m_env.constData(), m_folder.path().toUtf8());
    }
    ~ReferenceFolder() { qunsetenv(m_env.constData()); }
    ReferenceFolder(const ReferenceFolder &) = delete;
    ReferenceFolder &operator=(const ReferenceFolder &) = delete;

    QString path() const { return m_folder.path(); }
    // Writes the bytes as fileName (a path below the folder, such as "xsd/a.xsd").
    void put(const QString &fileName, const QByteArray &bytes) const
    {
        const QString target = m_folder.file(fileName);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << target.toStdString();
        f.write(bytes);
    }
    // Copies the fixture of tests/data under the fixed name.
    void putFixture(const QString &fileName, const QString &fixture) const
    {
        QFile f(DataPath(fixture));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fixture.toStdString();
        put(fileName, f.readAll());
    }

private:
    TempFolder m_folder;
    QByteArray m_env;
};

} // namespace diops::test
