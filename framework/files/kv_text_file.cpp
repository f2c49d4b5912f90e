/*
 * Reads and writes line-based text files and checks their values against field definitions. Open
 * settles the encoding and direction, ReadLine then takes lines out of a chunked buffer, and Close
 * flushes and resets it; m_pos marks the first unread byte in that buffer throughout.
 * TKVDelimitedTextFile adds the splitting of each line into values, reusing the same list from
 * line to line. Validate compares such a list with the definitions, correcting values in place and
 * collecting alerts. Failed reads, writes and flushes raise EKVError, whereas a failed open shows
 * a message and returns false.
 */
#include "framework/files/kv_text_file.h"

#include "framework/data/kv_data_field.h"
#include "framework/files/kv_file_error.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_text_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/validation/kv_valid.h"

#include <QFileInfo>
#include <cmath>

namespace {

const QString kNewLine = QStringLiteral("\r\n");
constexpr qsizetype kReadChunk = 256 * 1024;

// The whole file is valid UTF-8 and holds non-ASCII text (read in chunks).
bool IsUtf8WithoutMark(QFile &file)
{
    // One checker takes all the chunks in order, so its verdict covers the whole file.
    KVTextCodec::TUtf8Check check;
    QByteArray chunk;
    while (!file.atEnd()) {
        chunk = file.read(kReadChunk);
        // Nothing read before the end of the file means a read error; the file is then treated as
        // not being UTF-8.
        if (chunk.isEmpty())
            return false;
        check.Feed(chunk.constData(), chunk.size());
    }
    // Pure ASCII text reads the same in either encoding, so it does not need the UTF-8 flag.
    return check.NonAscii() && check.Valid();
}

// Blank: nothing left after trimming blanks and control characters.
bool IsBlank(const QString &line)
{
    // A first character above the space already proves the line is not blank and saves the
    // trimming.
    if (!line.isEmpty() && line.at(0).unicode() > 32)
        return false;
    return KVString::Empty(line);
}

// After removing every ',', '.', '-' and '+' and trimming, a non-empty run of
// digits is left. Scans in place: this runs for every amount of an import.
bool DigitsApartFromMarks(const QString &value)
{
    // Blanks may surround the digits but not divide them. "1.234,56-" passes; "12 34" fails,
    // because the space moves the state to Trailing and the 3 comes after it. Marks are ignored
    // wherever they stand, and a value of marks alone stays in Leading and fails.
    enum { Leading, Digits, Trailing } state = Leading;
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == u',' || c == u'.' || c == u'-' || c == u'+')
            continue;
        if (c >= u'0' && c <= u'9') {
            if (state == Trailing)
                return false;
            state = Digits;
        } else if (c <= 32) {
            if (state == Digits)
                state = Trailing;
        } else {
            return false;
        }
    }
    return state != Leading;
}

// True when CorrigirDecimal would return the value unchanged: an optional
// minus, digits, a comma and one or two decimals. Spares the general
// conversion for amounts already written the Brazilian way.
bool IsNormalisedDecimal(const QString &value)
{
    // "-1234,5" passes. "1.234,56" stops at the point, "12,345" has three decimals and ",5" has no
    // integer digits, so those three go through the general conversion.
    const qsizetype n = value.size();
    qsizetype i = (n > 0 && value.at(0) == QLatin1Char('-')) ? 1 : 0;
    const qsizetype intStart = i;
    while (i < n && value.at(i) >= QLatin1Char('0') && value.at(i) <= QLatin1Char('9'))
        ++i;
    if (i == intStart || i >= n || value.at(i) != QLatin1Char(','))
        return false;
    const qsizetype decimals = n - i - 1;
    if (decimals < 1 || decimals > 2)
        return false;
    for (qsizetype k = i + 1; k < n; ++k) {
        if (value.at(k) < QLatin1Char('0') || value.at(k) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Splitting of a line without quotes (the same result as the quote-aware
// split); the strings of the previous line are reused, so that reading a
// large file does not allocate per value.
void SplitPlain(const QString &line, QChar delimiter, QStringList &values)
{
    const QChar *data = line.constData();
    const qsizetype n = line.size();
    qsizetype count = 0;
    qsizetype start = 0;
    // Stores the piece from start up to end, overwriting a string left from the previous line
    // where there is one and appending only beyond that.
    auto put = [&](qsizetype end) {
        if (count < values.size())
            values[count].setUnicode(data + start, end - start);
        else
            values.append(QString(data + start, end - start));
        ++count;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == delimiter) {
            put(i);
            start = i + 1;
        }
    }
    // The piece after the last delimiter counts even when empty: "a;;b" gives three values and
    // "a;" gives two.
    put(n);
    // Removes what is left of a previous line that had more values.
    if (values.size() > count)
        values.resize(count);
}

} // namespace

// ---------------------------------------------------------------- TTextField

TTextField::TTextField(const QString &fieldName, TTextFieldType fieldType, int fieldLen, bool onlyNumeric)
    : FieldName(fieldName), FieldType(fieldType), FieldLen(fieldLen), OnlyNumeric(onlyNumeric)
{
}

// The field lives on the heap, so the returned reference stays valid when later additions make the
// list reallocate. It ends when the definitions are cleared or destroyed.
TTextField &TTextFieldDef::Add(const QString &fieldName, TTextFieldType fieldType, int fieldLen, bool onlyNumeric)
{
    Fields.push_back(std::make_unique<TTextField>(fieldName, fieldType, fieldLen, onlyNumeric));
    return *Fields.back();
}

// Takes ownership of the field; a null pointer is ignored.
void TTextFieldDef::Add(std::unique_ptr<TTextField> field)
{
    if (field)
        Fields.push_back(std::move(field));
}

// ---------------------------------------------------------------- TKVTextFile

TKVTextFile::TKVTextFile() = default;

// Only stores the name and mode; no file is touched until Open.
TKVTextFile::TKVTextFile(const QString &fileName, TModeFile mode) : FileName(fileName), Mode(mode) {}

TKVTextFile::~TKVTextFile()
{
    try {
        Close();
    } catch (const EKVError &) {
        // A destructor cannot report; callers that care call Close themselves.
    }
}

// A missing file to read raises EKVError, but a file that cannot be opened shows a message and
// gives false, so callers must test the result before reading or writing.
bool TKVTextFile::Open()
{
    const QFileInfo info(FileName);
    if (Mode == TModeFile::tmfOpenRead && (FileName.isEmpty() || !info.exists()))
        throw EKVError(QStringLiteral("O arquivo não existe ") + FileName);
    // Reopening starts by closing the earlier file, which can itself raise if pending output
    // cannot be flushed.
    if (m_file.isOpen())
        Close();

    m_bytesRead = 0;
    // A size of -1 stands for a file that does not exist yet; GetReadParcent then answers 0.
    m_bytesFile = info.exists() ? static_cast<double>(info.size()) : -1;
    m_currentLineNumber = 0;
    m_buffer.clear();
    m_pos = 0;
    Line.clear();

    // The encoding must be found before m_file is opened, because opening for writing truncates
    // the file and the mark would be gone.
    m_utf8 = false;
    if (info.exists() && info.isFile()) {
        QFile probe(FileName);
        if (probe.open(QIODevice::ReadOnly)) {
            // peek does not advance, so the check below still reads the file from its first byte.
            m_utf8 = probe.peek(2) == QByteArrayLiteral("\xEF\xBB");
            // A file read without a mark is UTF-8 when its bytes are valid
            // UTF-8 holding non-ASCII text; a file written keeps the mark's rule.
            if (!m_utf8 && Mode == TModeFile::tmfOpenRead)
                m_utf8 = IsUtf8WithoutMark(probe);
        }
    }

    m_reading = Mode == TModeFile::tmfOpenRead;
    m_file.setFileName(FileName);
    bool ok = false;
    QString failure;
    // A folder passes the existence test above, so it is caught here with a reason the user can
    // understand.
    if (m_reading && info.isDir()) {
        failure = QStringLiteral("O caminho é uma pasta.");
    } else {
        ok = m_file.open(m_reading ? QIODevice::ReadOnly : (QIODevice::WriteOnly | QIODevice::Truncate));
        if (!ok)
            failure = KVFileError::Texto(m_file);
    }
    if (!ok) {
        KVUserInterface::Current().MessageBox(
            QStringLiteral("Não foi possível abrir o arquivo. Verifique se ele não está aberto.") + kNewLine +
                kNewLine + QStringLiteral("Arquivo: ") + FileName + kNewLine + failure,
            QStringLiteral("Não foi possível abrir o arquivo"),
            KVMsg::OK | KVMsg::IconWarning);
        return false;
    }
    return true;
}

// The action is a Portuguese infinitive that completes the sentence, such as "ler" or "gravar".
// Call it while m_file still holds the error, since its text is read here.
void TKVTextFile::RaiseIoError(const QString &action) const
{
    throw EKVError(QStringLiteral("Erro ao %1 o arquivo %2.\r\n%3").arg(action, FileName, KVFileError::Texto(m_file)));
}

void TKVTextFile::RequireReading(const char *operation) const
{
    if (!m_file.isOpen())
        throw EKVError(QStringLiteral("O arquivo não está aberto (%1): %2").arg(QLatin1String(operation), FileName));
    if (!m_reading)
        throw EKVError(
            QStringLiteral("O arquivo não está aberto para leitura (%1): %2").arg(QLatin1String(operation), FileName));
}

// Drops the bytes already consumed, moves the unread ones to the front and appends up to one
// chunk. False means the end of the file. Because the bytes move, any index or pointer into
// m_buffer taken before the call is stale afterwards.
bool TKVTextFile::FillBuffer()
{
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kReadChunk);
    const qint64 got = m_file.read(m_buffer.data() + old, kReadChunk);
    if (got < 0) {
        // Restores the buffer to the unread bytes alone, so the unfilled space is not mistaken for
        // content after the exception.
        m_buffer.resize(old);
        RaiseIoError(QStringLiteral("ler"));
    }
    m_buffer.resize(old + got);
    return got > 0;
}

// May read from the disk: the end is known only once the buffer is used up and another read brings
// nothing.
bool TKVTextFile::Eof()
{
    RequireReading("EOF");
    if (m_pos < m_buffer.size())
        return false;
    return !FillBuffer();
}

// Callers must have seen Eof() return false; at the end of the file this would still return an
// empty line and count it.
QString TKVTextFile::ReadPhysicalLine()
{
    qsizetype end = -1;
    qsizetype searchFrom = m_pos;
    while (true) {
        end = m_buffer.indexOf('\n', searchFrom);
        if (end >= 0)
            break;
        // Remembered as a distance from m_pos because FillBuffer moves the data. With m_pos at 100
        // and 150 bytes buffered, 50 have been searched, and after the refill the search goes on
        // at index 50 instead of starting over.
        const qsizetype scanned = m_buffer.size() - m_pos;
        if (!FillBuffer()) {
            end = m_buffer.size(); // last line without a line break
            break;
        }
        searchFrom = m_pos + scanned;
    }
    // Taken only after the loop, when no further refill can move the buffer.
    const char *data = m_buffer.constData() + m_pos;
    qsizetype length = end - m_pos;
    // Steps over the line feed, or stays at the end when the last line has none.
    m_pos = end < m_buffer.size() ? end + 1 : end;

    if (length > 0 && data[length - 1] == '\r')
        --length; // CR LF
    QString line;
    if (memchr(data, '\r', static_cast<size_t>(length)) == nullptr) {
        line = m_utf8 ? QString::fromUtf8(data, length) : KVAnsi::Decode(data, length);
    } else {
        // Other carriage returns inside the line are removed, so "a\rb" becomes "ab". The copy is
        // made only for lines that contain one.
        QByteArray bytes(data, length);
        bytes.replace("\r", "");
        line = m_utf8 ? QString::fromUtf8(bytes) : KVAnsi::Decode(bytes);
    }
    ++m_currentLineNumber;
    // A mark left in the text would become part of the first value.
    if (m_utf8 && m_currentLineNumber == 1 && line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    // Counts characters plus two for a line break, not the bytes actually consumed, so the
    // progress figure is an estimate.
    m_bytesRead += static_cast<double>(line.size()) + 2;
    return line;
}

QString TKVTextFile::ReadLine()
{
    RequireReading("ReadLine");
    QString last;
    while (!Eof()) {
        last = ReadPhysicalLine();
        if (FirstLineIsHeader && m_currentLineNumber == 1)
            continue;
        if (!SkipBlankLines || !IsBlank(last))
            break;
    }
    return last;
}

// Adds the line break itself and encodes with the choice made in Open.
void TKVTextFile::WriteLine(const QString &value)
{
    if (!m_file.isOpen() || m_reading)
        throw EKVError(QStringLiteral("O arquivo não está aberto para gravação: ") + FileName);
    const QString text = value + kNewLine;
    const QByteArray bytes = m_utf8 ? text.toUtf8() : KVAnsi::Encode(text);
    // A short write counts as a failure too. QFile buffers its output, so a full disk may show up
    // only at the flush in Close.
    if (m_file.write(bytes) != bytes.size())
        RaiseIoError(QStringLiteral("gravar"));
}

// Does nothing when the file is not open, so repeated calls and the one in the destructor are
// harmless.
void TKVTextFile::Close()
{
    if (!m_file.isOpen())
        return;
    const bool flushFailed = !m_reading && !m_file.flush();
    // The text is taken before close(), which clears the error. The exception comes last, so the
    // file is closed and the buffer reset even when the flush failed.
    const QString error = KVFileError::Texto(m_file);
    m_file.close();
    m_buffer.clear();
    m_pos = 0;
    if (flushFailed)
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo %1.\r\n%2").arg(FileName, error));
}

int TKVTextFile::GetReadParcent() const
{
    if (m_bytesFile <= 0)
        return 0;
    // Truncated, not rounded: 199 of 200 bytes gives 99.
    return static_cast<int>(std::trunc(m_bytesRead / m_bytesFile * 100.0));
}

// Values are changed in place as they are checked: integers are trimmed, decimals rewritten and
// long texts cut. The alerts of the previous call are discarded first, so they must be read before
// the next line is validated.
bool TKVTextFile::Validate(QStringList &values, const TTextFieldDef &fieldDefs)
{
    m_alertList.Clear();
    bool result = true;
    // Every alert makes the result false, warnings included, so a line whose only issue was a text
    // cut to size also returns false. Callers need the alert types to tell the two apart.
    auto add = [&](TAlertType type, const TTextField &def, const QString &text, const QString &value) {
        auto alert = std::make_unique<TKVAlert>(type, text);
        alert->Field = def.FieldName;
        alert->Content = value;
        m_alertList.AddAlert(std::move(alert));
        result = false;
    };
    const QString campo = QStringLiteral("O campo  ");
    for (int i = 0; i < fieldDefs.Count(); ++i) {
        const TTextField &def = fieldDefs.At(i);
        // A short line: the missing value is empty and the definition decides.
        const bool present = i < values.size();
        QString value = present ? values.at(i) : QString();
        // An optional blank value skips all checks and stays exactly as it was read.
        if (!def.IsRequired && IsBlank(value))
            continue;
        switch (def.FieldType) {
        case TTextFieldType::ftInteger:
            value = KVString::Trim(value);
            // Nothing is written back for a column the line lacks, so the list never grows here.
            if (present)
                values[i] = value;
            if (!KVString::IsNumeric(value))
                add(TAlertType::atError,
                    def,
                    campo + def.FieldName + QStringLiteral(" deve conter somente números de 0 a 9.") + kNewLine +
                        QStringLiteral("Valor informado: ") + value,
                    value);
            break;
        case TTextFieldType::ftDecimal: {
            if (!DigitsApartFromMarks(value))
                add(TAlertType::atError,
                    def,
                    campo + def.FieldName + QStringLiteral(" deve conter somente números de 0 a 9") + kNewLine +
                        QStringLiteral("Valor informado:  ") + value,
                    value);
            else if (present && !IsNormalisedDecimal(value))
                values[i] = KVString::CorrigirDecimal(value);
            break;
        }
        case TTextFieldType::ftDate:
            if (!KVValid::ValidDate(value, true))
                add(TAlertType::atError,
                    def,
                    campo + def.FieldName + QStringLiteral(" não contém uma data válida.") + kNewLine +
                        QStringLiteral("Valor informado: ") + value,
                    value);
            break;
        case TTextFieldType::ftString:
            if (def.OnlyNumeric && !KVString::IsNumeric(value)) {
                add(TAlertType::atError,
                    def,
                    campo + def.FieldName + QStringLiteral(" deve conter apenas caracteres alfanuméricos.") + kNewLine +
                        QStringLiteral("Informado: ") + value,
                    value);
            } else if (value.size() > def.FieldLen && def.TruncateIfExceedLength) {
                // left() with a negative length returns the whole string, hence the lower limit of
                // 0. With FieldLen 5, "ABCDEFG" is stored as "ABCDE" and the warning shows both.
                const QString cut = value.left(qMax(def.FieldLen, 0));
                add(TAlertType::atWarning,
                    def,
                    QStringLiteral("O valor informado para o campo  ") + def.FieldName +
                        QStringLiteral(" contém um tamanho maior que o permitido. Portanto será considerado "
                                       "somente até o tamanho máximo permitido.") +
                        kNewLine + QStringLiteral("Informado: ") + value + QStringLiteral("    considerado: ") + cut,
                    value);
                if (present)
                    values[i] = cut;
            }
            break;
        }
    }
    return result;
}

// ------------------------------------------------------- TKVDelimitedTextFile

TKVDelimitedTextFile::TKVDelimitedTextFile() = default;

TKVDelimitedTextFile::TKVDelimitedTextFile(const QString &fileName, TModeFile mode) : TKVTextFile(fileName, mode) {}

QString TKVDelimitedTextFile::ReadLine()
{
    QString line = TKVTextFile::ReadLine();
    // FillFields works on the member Line, so it has to be set before the call. The local copy is
    // what the caller receives, and FillFields may empty it.
    Line = line;
    if (AutomaticFillFields)
        FillFields(line);
    return line;
}

void TKVDelimitedTextFile::FillFields(QString &line)
{
    const QString read = line;
    const QChar quote = QLatin1Char('"');
    // Handles a line quoted as a whole: "a;b" in one pair of quotes loses them and splits into two
    // values. When quotes remain inside, as with two separately quoted values, the line is kept as
    // read for the quote-aware split.
    if (!Line.isEmpty() && Line.startsWith(quote) && Line.endsWith(quote)) {
        const QString inner = Line.mid(1, Line.size() - 2);
        Line = inner.contains(quote) ? read : inner;
    }
    // SplitPlain would turn an empty line into one empty value, so the list is cleared instead.
    if (Line.isEmpty())
        values.clear();
    else if (!Line.contains(quote))
        SplitPlain(Line, Delimiter, values);
    else
        KVString::Split(Line, values, Delimiter);

    if (FieldsCount > 0) {
        KVString::RemoveLastEmptyFields(values, FieldsCount);
        QString stripped = read;
        // From here on Line holds the text without its delimiters, so "a;b" becomes "ab". A line
        // of delimiters alone becomes empty, and the caller's line is then emptied as well.
        Line = KVString::Trim(stripped.remove(Delimiter));
        if (KVString::Empty(Line))
            line.clear();
    }
}

void TKVDelimitedTextFile::FillTextFieldDef(const TKVFieldList &FieldList, const QStringList &fields)
{
    // Cleared first, so an exception in the loop leaves no definitions and a count of 0 instead of
    // a half-filled set.
    fieldDefs.Clear();
    FieldsCount = 0;
    TTextFieldDef built; // filled whole before it replaces the definitions
    for (const QString &name : fields) {
        const std::unique_ptr<TKVField> field = FieldList.FindField(name);
        if (!field)
            continue; // a blank name describes nothing
        TTextFieldType type = TTextFieldType::ftString;
        // The leading :: selects the data field's own type names, several of which are spelled
        // like those of TTextFieldType. Types not listed are treated as text.
        switch (field->FieldType) {
        case ::ftDate:
            type = TTextFieldType::ftDate;
            break;
        case ::ftDecimal:
        case ::ftFloat:
            type = TTextFieldType::ftDecimal;
            break;
        case ::ftByte:
        case ::ftSmallInt:
        case ::ftInteger:
        case ::ftBigInt:
            type = TTextFieldType::ftInteger;
            break;
        default:
            break;
        }
        TTextField &def = built.Add(field->FieldName, type, field->Length, field->OnlyNumeric);
        def.IsRequired = field->IsRequired;
        def.TruncateIfExceedLength = field->TruncateIfExceedLength;
    }
    fieldDefs.Fields = std::move(built.Fields);
    // Counts the definitions built, not the names passed in, since skipped names add none. A count
    // above 0 also switches on the trailing-field handling in FillFields.
    FieldsCount = fieldDefs.Count();
}
