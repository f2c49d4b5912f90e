/*
 * Runs command-line tools and reads XML so that tests can compare the program's output with an
 * independent result. Md5Cp1252, XmlLint and EpilogueHash go through RunTool, which blocks and
 * reports failure in its result; XmlLeaves parses in process. Failed checks here are non-fatal, so
 * the caller still gets a value back.
 */
#include "tests/support/test_xml_tools.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QDomDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace diops::test {

TToolResult RunTool(const QString &program, const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(program, args);
    TToolResult r;
    // exitCode keeps its initial -1 here.
    if (!p.waitForStarted(10000)) {
        r.err = "não iniciou: " + program.toUtf8();
        return r;
    }
    p.write(input);
    // Signals end of input; iconv and md5sum read until then and would otherwise keep waiting.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QString Md5Cp1252(const QString &text)
{
    // Without transliteration, iconv fails on a character Windows-1252 lacks. "é" goes in as C3 A9
    // and comes out as E9.
    const TToolResult bytes = RunTool(
        QStringLiteral("iconv"),
        {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("CP1252")},
        text.toUtf8());
    EXPECT_EQ(bytes.exitCode, 0) << bytes.err.toStdString();
    const TToolResult sum = RunTool(QStringLiteral("md5sum"), {}, bytes.out);
    EXPECT_EQ(sum.exitCode, 0) << sum.err.toStdString();
    // md5sum prints the file name after the 32 digits.
    return QString::fromLatin1(sum.out.left(32));
}

TToolResult XmlLint(const QString &file)
{
    return RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
}

QString FiledXml(const QString &name) { return DataPath(QStringLiteral("xml_arquivado/") + name); }

QStringList EpilogueHash(const QString &file)
{
    const QString script = QDir(DataPath()).filePath(QStringLiteral("../support/xml_epilogue_hash.py"));
    const TToolResult r = RunTool(QStringLiteral("/usr/bin/python3"), {script, file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Skipping empty parts drops the one after the final newline.
    return QString::fromLatin1(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

namespace {

void xmlLeavesOf(const QDomElement &element, const QString &prefix, QStringList &out)
{
    const QString path = prefix.isEmpty() ? element.tagName() : prefix + u'/' + element.tagName();
    // Text beside child elements is dropped, as are attributes: <a>x<b>1</b><c/></a> gives "a/b=1"
    // and "a/c=".
    if (element.firstChildElement().isNull()) {
        out << path + u'=' + element.text();
        return;
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        xmlLeavesOf(child, path, out);
}

} // namespace

QStringList XmlLeaves(const QString &text)
{
    QDomDocument doc;
    QString erro;
    EXPECT_TRUE(doc.setContent(text, &erro)) << erro.toStdString() << " " << text.toStdString();
    QStringList out;
    // Starts below the root, so its tag is in no path.
    for (QDomElement child = doc.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        xmlLeavesOf(child, QString(), out);
    return out;
}

// Case-sensitive, order kept: prefix "a/b=" turns "a/b=1" into "1".
QStringList WithPrefix(const QStringList &lines, const QString &prefix)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.startsWith(prefix))
            out << l.mid(prefix.size());
    return out;
}

} // namespace diops::test
