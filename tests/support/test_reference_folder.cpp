/*
 * Points the reference folder setting at a temporary folder through an environment variable, and
 * writes files into it. The constructor sets the variable, and the destructor unsets it before the
 * folder member is destroyed.
 */
#include "tests/support/test_reference_folder.h"

#include "framework/net/kv_net_settings.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace diops::test {

ReferenceFolder::ReferenceFolder() : m_env(KVNetSettings::EnvironmentName(KVReferenceFolder::FolderSetting).toLatin1())
{
    qputenv(m_env.constData(), m_folder.path().toUtf8());
}

ReferenceFolder::~ReferenceFolder() { qunsetenv(m_env.constData()); }

void ReferenceFolder::put(const QString &fileName, const QByteArray &bytes) const
{
    const QString target = m_folder.file(fileName);
    QDir().mkpath(QFileInfo(target).absolutePath());
    WriteFile(target, bytes);
}

void ReferenceFolder::putFixture(const QString &fileName, const QString &fixture) const
{
    // A missing fixture fails the test and leaves only this function: nothing is written, and the
    // caller carries on.
    ASSERT_TRUE(QFile::exists(DataPath(fixture))) << fixture.toStdString();
    put(fileName, ReadFile(DataPath(fixture)));
}

} // namespace diops::test
