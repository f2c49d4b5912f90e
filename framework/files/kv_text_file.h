#pragma once
// Line-by-line text files for imports and the few delimited exports.
// A file whose first two bytes are EF BB is UTF-8 (its byte-order mark is
// dropped from the first line); so is a file read without a mark whose bytes
// are valid UTF-8 holding non-ASCII text; any other file is Windows-1252.
#include "framework/data/kv_windows_alert_list.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TKVFieldList;

enum class TTextFieldType { ftString, ftDate, ftDecimal, ftInteger };

enum class TModeFile { tmfOpenRead, tmfOpenWrite, tmfOpenReadWrite };

// Definition of one value of a line.
class TTextField {
public:
    TTextField(const QString &fieldName, TTextFieldType fieldType, int fieldLen, bool onlyNumeric);

    QString FieldName;
    TTextFieldType FieldType = TTextFieldType::ftString;
    int FieldLen = 0;
    QString FieldHeader; // carried for callers; the checks do not use it
    bool OnlyNumeric = false;
    // An empty value goes through the checks too (otherwise it passes).
    bool IsRequired = false;
    // A string longer than FieldLen is cut to it, with a warning.
    bool TruncateIfExceedLength = false;
};

// The definitions of a line's values, in order: Fields[i] describes value i.
class TTextFieldDef {
public:
    TTextFieldDef() = default;
    TTextFieldDef(const TTextFieldDef &) = delete;
    TTextFieldDef &operator=(const TTextFieldDef &) = delete;

    // Appends a definition and returns it, so that callers can set the flags.
    TTextField &Add(const QString &fieldName, TTextFieldType fieldType, int fieldLen, bool onlyNumeric = false);
    void Add(std::unique_ptr<TTextField> field);
    void Clear() { Fields.clear(); }
    int Count() const { return static_cast<int>(Fields.size()); }
    const TTextField &At(int index) const { return *Fields.at(static_cast<size_t>(index)); }

    std::vector<std::unique_ptr<TTextField>> Fields;
};

class TKVTextFile {
public:
    TKVTextFile();
    TKVTextFile(const QString &fileName, TModeFile mode);
    TKVTextFile(const TKVTextFile &) = delete;
    TKVTextFile &operator=(const TKVTextFile &) = delete;
    // Closes the file when it is still open.
    virtual ~TKVTextFile();

    QString FileName;
    TModeFile Mode = TModeFile::tmfOpenRead;
    // ReadLine passes over lines that are empty after trimming.
    bool SkipBlankLines = false;
    // ReadLine passes over the first line of the file.
    bool FirstLineIsHeader = false;
    // The last line read (as the delimited reader leaves it).
    QString Line;

    // Opens FileName as Mode says. A missing file in read mode raises
    // "O arquivo não existe <name>"; any other failure shows a warning box and
    // returns false. Writing modes create or empty the file.
    bool Open();
    bool IsOpen() const { return m_file.isOpen(); }
    // True when no further line can be read. Raises when the file is not open for reading.
    bool Eof();
    // The next line that is not passed over; an empty text at the end.
    virtual QString ReadLine();
    // Writes value and CR LF in the file's encoding.
    virtual void WriteLine(const QString &value);
    // Flushes (raising on a write error) and closes.
    void Close();

    // After a ReadLine, the 1-based physical line number of the line returned
    // (header and skipped lines counted).
    int GetCurrentLineNumber() const { return m_currentLineNumber; }
    // Estimated read percentage: characters read, plus two per line, against
    // the file's size in bytes.
    int GetReadParcent() const;
    // True when Open chose UTF-8.
    bool IsUtf8() const { return m_utf8; }

    // Findings of the last Validate.
    TKVAlertList &GetAlertList() { return m_alertList; }
    // Checks and normalises one line's values against the definitions. A value
    // missing from a short line counts as empty. Returns false when any finding
    // (error or truncation warning) was added.
    bool Validate(QStringList &values, const TTextFieldDef &fieldDefs);

protected:
    // Reads one physical line (LF or CR LF ended; other CRs dropped) and counts it.
    QString ReadPhysicalLine();
    bool FillBuffer();

private:
    [[noreturn]] void RaiseIoError(const QString &action) const;
    void RequireReading(const char *operation) const;

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_utf8 = false;
    bool m_reading = false;
    int m_currentLineNumber = 0;
    double m_bytesFile = -1;
    double m_bytesRead = 0;
    TKVAlertList m_alertList;
};

class TKVDelimitedTextFile : public TKVTextFile {
public:
    TKVDelimitedTextFile();
    TKVDelimitedTextFile(const QString &fileName, TModeFile mode);

    QChar Delimiter = QLatin1Char(';');
    // ReadLine splits the line into values.
    bool AutomaticFillFields = true;
    // When above 0, trailing empty values beyond this count are dropped and a
    // line holding nothing but delimiters and blanks reads as an empty text.
    int FieldsCount = 0;
    // The values of the last line read.
    QStringList values;
    TTextFieldDef fieldDefs;

    // The base ReadLine; Line keeps the line and, with AutomaticFillFields,
    // FillFields runs on it. Returns the line read.
    QString ReadLine() override;
    // Rebuilds fieldDefs from entity field descriptions, one per name in order
    // (name, length, only-numeric, required and truncate flags copied), and
    // sets FieldsCount. Date fields check as dates, decimal and float fields as
    // decimals, integer fields as integers, any other type as text. A name the
    // list lacks raises its error and leaves the definitions empty.
    void FillTextFieldDef(const TKVFieldList &FieldList, const QStringList &fields);
    // Splits Line into values. A line wrapped whole in double quotes (with no
    // other quote inside) is unwrapped first; quoted values may hold the
    // delimiter, and "" inside them stands for one quote.
    void FillFields(QString &line);
};
