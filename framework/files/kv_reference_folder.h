#pragma once
// The installation's reference folder: the regulator's published code lists, charts
// of accounts and XML schemas, which the program does not carry. The folder is an
// installation setting; the names of the files in it are fixed (README).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace KVReferenceFolder {

// Installation setting naming the folder: ini [Reference] Folder, or the
// environment variable DIOPS_REFERENCE_FOLDER.
inline const char *const FolderSetting = "Reference/Folder";
// Subfolder holding each schema file with the type files it includes.
inline const char *const SchemaSubfolder = "xsd";

// The folder the setting names (a relative name counts from the program's data
// folder), or "referencia" in the program's data folder. Absolute, without a
// trailing "/"; it need not exist.
QString Folder();
// Folder() + "/xsd".
QString SchemaFolder();

// Full name of the file of that name in the folder (letter case ignored when there
// is no exact match); empty when the folder does not hold it.
QString FindFile(const QString &fileName, const QString &folder = Folder());

// The text lines of a reference file, without their line breaks (CR LF or LF; a break
// after the last line is optional). UTF-8 when the bytes begin with its byte-order
// mark, or, with utf8WithoutMark, when all of them are valid UTF-8; otherwise
// Windows-1252.
struct TReferenceLines {
    QStringList lines;
    // In a UTF-8 file, the number (from 1) of the first line that is not valid UTF-8,
    // lines then holding the lines before it; 0 when there is none.
    int invalidUtf8Line = 0;
};
TReferenceLines DecodeLines(const QByteArray &bytes, bool utf8WithoutMark);

// "o arquivo <name> não foi encontrado na pasta <folder>" (no capital, no full stop),
// for messages that say what the missing file would have given.
QString MissingFileText(const QString &fileName, const QString &folder = Folder());
// Where the folder is set, for the end of those messages.
QString FolderHint();

// "O esquema <name> não foi encontrado na pasta <schema folder>." and the hint.
QString MissingSchemaMessage(const QString &schemaFileName);
// Full name of the schema file in the schema folder; raises EKVError with
// MissingSchemaMessage when it is not there.
QString SchemaFile(const QString &schemaFileName);
// The targetNamespace of the schema file of the schema folder. Raises EKVError when
// the file is missing, cannot be read, is not an XML schema or declares none.
QString SchemaTargetNamespace(const QString &schemaFileName);
// configured, trimmed, when it is not blank; otherwise the targetNamespace of the
// schema file (raising as SchemaTargetNamespace does).
QString ResolveNamespace(const QString &configured, const QString &schemaFileName);

} // namespace KVReferenceFolder
