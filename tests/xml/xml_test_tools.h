#pragma once
// Outside tools the XML tests check the program against: iconv and md5sum for the
// digests, xmllint for well-formedness, Python's lxml for the epilogue hash.
#include "tests/support/test_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace xml_test {

struct TToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline TToolResult Run(const QString &program, const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(program, args);
    TToolResult r;
    if (!p.waitForStarted(10000)) {
        r.err = "não iniciou: " + program.toUtf8();
        return r;
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// MD5 (lower-case hex) of the text's Windows-1252 bytes, as iconv and md5sum give it.
inline QString Md5Cp1252(const QString &text)
{
    const TToolResult bytes = Run(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                             QStringLiteral("-t"), QStringLiteral("CP1252")},
                                  text.toUtf8());
    EXPECT_EQ(bytes.exitCode, 0) << bytes.err.toStdString();
    const TToolResult sum = Run(QStringLiteral("md5sum"), {}, bytes.out);
    EXPECT_EQ(sum.exitCode, 0) << sum.err.toStdString();
    return QString::fromLatin1(sum.out.left(32));
}

// xmllint --noout on the file: exit code and messages.
inline TToolResult XmlLint(const QString &file)
{
    return Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
}

// The epilogue hash recomputed from the parsed file by tests/xml/epilogue_hash.py,
// then the hash the file holds.
inline QStringList EpilogueHash(const QString &file)
{
    const QString script = QDir(diops::test::DataPath()).filePath(QStringLiteral("../xml/epilogue_hash.py"));
    const TToolResult r = Run(QStringLiteral("/usr/bin/python3"), {script, file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromLatin1(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QByteArray ReadBytes(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

} // namespace xml_test
