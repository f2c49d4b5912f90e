#pragma once
// Fixtures of filed XML and the files the reading tests derive from them.
#include "tests/support/test_support.h"
#include "framework/system/kv_exception.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace reading_test {

inline QString Fixture(const QString &name)
{
    return diops::test::DataPath(QStringLiteral("xml_arquivado/") + name);
}

inline QString Write(const diops::test::TempFolder &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

inline QByteArray Bytes(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

// The message of the EKVError the call raises; empty when it raises none.
template <class F>
QString ErrorOf(F &&call)
{
    try {
        call();
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

} // namespace reading_test
