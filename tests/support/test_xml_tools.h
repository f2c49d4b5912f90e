#pragma once
// Outside tools the XML tests check the program against: iconv and md5sum for the
// digests, xmllint for well-formedness, Python's lxml for the epilogue hash.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace diops::test {

struct TToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs program with args, input on its standard input; -1 when it did not start or end normally.
TToolResult RunTool(const QString &program, const QStringList &args, const QByteArray &input = QByteArray());

// MD5 (lower-case hex) of the text's Windows-1252 bytes, as iconv and md5sum give it.
QString Md5Cp1252(const QString &text);

// xmllint --noout on the file: exit code and messages.
TToolResult XmlLint(const QString &file);

// A fixture of filed XML (tests/data/xml_arquivado).
QString FiledXml(const QString &name);

// The epilogue hash recomputed from the parsed file by tests/support/xml_epilogue_hash.py,
// then the hash the file holds.
QStringList EpilogueHash(const QString &file);

// Each leaf element under the root of the XML text as "path=text" (path of tag names
// joined by "/", from the root's child), in document order; a text that does not parse
// fails the test.
QStringList XmlLeaves(const QString &text);

// The lines that start with prefix, without it.
QStringList WithPrefix(const QStringList &lines, const QString &prefix);

} // namespace diops::test
