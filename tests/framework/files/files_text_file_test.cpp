/*
 * Exercises reading, writing, splitting and validating text files against real files in a
 * temporary folder. A typical test writes raw bytes, builds a reader on the path, sets its
 * options, calls Open, then alternates Eof and ReadLine. With the delimited reader, ReadLine also
 * leaves the split columns in values, which Validate can then check against field definitions.
 * Validate rewrites the values in place and leaves its findings in the file's alert list, so that
 * list describes the latest call only. The expected texts and numbers pin exact behaviour,
 * including message wording and line numbers.
 */
#include "framework/data/kv_data_field.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <gtest/gtest.h>

namespace files_text_file_test {

namespace {

using namespace diops::test;

// Needs a file that is already open, since Eof throws on a closed one. Eof is asked before each
// read, so an empty file gives an empty list rather than one blank line.
QStringList ReadAll(TKVTextFile &file)
{
    QStringList lines;
    while (!file.Eof())
        lines << file.ReadLine();
    return lines;
}

TEST(TextFile, EncodingFollowsTheMarkOrTheBytes)
{
    // The header flag drops the first line from the result when data follows it. The utf8 flag is
    // what IsUtf8 must report, which is false for plain ASCII even though those bytes are also
    // valid UTF-8.
    struct Case {
        const char *what;
        QByteArray bytes;
        bool header;
        bool utf8;
        QStringList lines;
    };
    // The euro sign matters here: Windows-1252 stores it as byte 80 hex, where Latin-1 has a
    // control character, so a Latin-1 decoder would fail these cases.
    const QString acentos = QStringLiteral("Operação;Saúde;€");
    // Decoding is decided for the file as a whole. In the cut sequence, the final E2 82 lacks its
    // third byte, so even the valid C3 A7 before it is read as two Windows-1252 characters. The EF
    // BB case is the exception: it stays UTF-8 and each stray byte becomes one U+FFFD.
    const std::vector<Case> cases = {
        // clang-format off
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + acentos.toUtf8() + "\r\nx\r\n", false, true, {acentos, "x"}},
        {"UTF-8 with mark and header",
         QByteArray("\xEF\xBB\xBF") + "conta;valor\r\n" + acentos.toUtf8() + "\r\n",
         true,
         true,
         {acentos}},
        {"Windows-1252",
         QByteArray("Opera\xE7\xE3o;Sa\xFA"
                    "de;\x80\r\n"),
         false,
         false,
         {acentos}},
        // Bytes that are valid UTF-8 with non-ASCII text are UTF-8, mark or not.
        {"UTF-8 without mark", QByteArray("a\xC3\xA7\xE2\x82\xAC\n"), false, true, {QStringLiteral("a\u00E7\u20AC")}},
        {"UTF-8 without mark, with header",
         QByteArray("c\xC3\xB3"
                    "digo\r\nAPLICA\xC3\x87\xC3\x95"
                    "ES\r\n"),
         true,
         true,
         {QStringLiteral("APLICA\u00C7\u00D5ES")}},
        // One byte that UTF-8 cannot hold, and the whole file is Windows-1252.
        {"UTF-8 look-alike with a Windows-1252 byte",
         QByteArray("a\xC3\xA7\r\nSa\xFA"
                    "de\r\n"),
         false,
         false,
         {QStringLiteral("a\u00C3\u00A7"), QStringLiteral("Sa\u00FAde")}},
        {"a UTF-8 sequence cut at the end",
         QByteArray("a\xC3\xA7\xE2\x82"),
         false,
         false,
         {QStringLiteral("a\u00C3\u00A7\u00E2\u201A")}},
        {"plain ASCII", QByteArray("a;b\n"), false, false, {QStringLiteral("a;b")}},
        {"EF BB without the third byte is still UTF-8",
         QByteArray("\xEF\xBB"
                    "a;b\n"),
         false,
         true,
         {QStringLiteral("\uFFFD\uFFFDa;b")}},
        // clang-format on
    };
    TempFolder dir;
    for (const Case &c : cases) {
        TKVTextFile file(WriteFile(dir.file(QStringLiteral("f.txt")), c.bytes), TModeFile::tmfOpenRead);
        file.FirstLineIsHeader = c.header;
        ASSERT_TRUE(file.Open()) << c.what;
        // Asked before the first ReadLine, so the encoding must be known as soon as the file is
        // open.
        EXPECT_EQ(file.IsUtf8(), c.utf8) << c.what;
        EXPECT_EQ(ReadAll(file), c.lines) << c.what;
    }
}

TEST(TextFile, MarkNeverReachesTheFirstValue)
{
    TempFolder dir;
    TKVDelimitedTextFile file(WriteFile(dir.file(QStringLiteral("b.csv")),
                                        "\xEF\xBB\xBF"
                                        "12345678;Conta\r\n"),
                              TModeFile::tmfOpenRead);
    ASSERT_TRUE(file.Open());
    // The returned text is ignored because the call is made for its side effect of filling values.
    // A mark left in place would stick to the front of 12345678 and spoil any comparison or
    // numeric check on that column.
    file.ReadLine();
    EXPECT_EQ(file.values, QStringList({"12345678", "Conta"}));
}

TEST(TextFile, LineBreaksCountersAndBlankLines)
{
    TempFolder dir;
    // Seven lines end at LF or at the end of the file. The lone CR inside the fourth is dropped
    // without breaking it, giving "ab", and the final "d" counts although no line break follows
    // it.
    const QString path = WriteFile(dir.file(QStringLiteral("l.txt")), "cab\r\n\r\n  \t\na\rb\nc\r\n\nd");
    {
        // Without options, blank lines are returned as they stand, including the blanks and tab of
        // the third line.
        TKVTextFile file(path, TModeFile::tmfOpenRead);
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(ReadAll(file), QStringList({"cab", "", "  \t", "ab", "c", "", "d"}));
        EXPECT_EQ(file.GetCurrentLineNumber(), 7);
    }
    TKVTextFile file(path, TModeFile::tmfOpenRead);
    file.SkipBlankLines = true;
    file.FirstLineIsHeader = true;
    ASSERT_TRUE(file.Open());
    QStringList lines;
    QList<int> numbers;
    while (!file.Eof()) {
        lines << file.ReadLine();
        numbers << file.GetCurrentLineNumber();
    }
    EXPECT_EQ(lines, QStringList({"ab", "c", "d"}));
    EXPECT_EQ(numbers, QList<int>({4, 5, 7}));
}

TEST(TextFile, EmptyFileAndHeaderOnly)
{
    TempFolder dir;
    TKVTextFile empty(WriteFile(dir.file(QStringLiteral("e.txt")), QByteArray()), TModeFile::tmfOpenRead);
    ASSERT_TRUE(empty.Open());
    EXPECT_TRUE(empty.Eof());
    // A file of zero bytes has no size to divide by, so the percentage is expected to be 0.
    EXPECT_EQ(empty.GetReadParcent(), 0);

    TKVTextFile header(WriteFile(dir.file(QStringLiteral("h.txt")), "conta;saldo\r\n"), TModeFile::tmfOpenRead);
    header.FirstLineIsHeader = true;
    ASSERT_TRUE(header.Open());
    // When the header is the only line it is returned as data instead of being skipped, so a
    // caller that sets FirstLineIsHeader can still receive the header text.
    EXPECT_EQ(header.ReadLine(), QStringLiteral("conta;saldo"));
    EXPECT_EQ(header.GetCurrentLineNumber(), 1);
    EXPECT_TRUE(header.Eof());
}

TEST(TextFile, ReadPercentageIsAnEstimate)
{
    TempFolder dir;
    TKVTextFile file(WriteFile(dir.file(QStringLiteral("p.txt")), "0123456789\n0123456789\n"), TModeFile::tmfOpenRead);
    ASSERT_TRUE(file.Open());
    file.ReadLine();
    // The figures fit two bytes counted for each line break, though this file has only LF. The
    // file has 22 bytes and a line counts as 10 + 2, so 12 * 100 / 22 gives 54.
    EXPECT_EQ(file.GetReadParcent(), 54);
    file.ReadLine();
    // Two lines count as 24 of 22 bytes, which gives 109. Code that shows progress must cope with
    // values above 100.
    EXPECT_EQ(file.GetReadParcent(), 109);
}

TEST(TextFile, OpenFailures)
{
    // Captures the messages shown to the user, so the test can tell failures that throw from
    // failures that display a warning and return false.
    ScriptedScope scope;
    TempFolder dir;
    TKVTextFile missing(dir.file(QStringLiteral("nada.txt")), TModeFile::tmfOpenRead);
    try {
        missing.Open();
        // Reached only if Open returns normally, so a missing file that merely gave false would
        // fail the test too.
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo não existe ") + dir.file(QStringLiteral("nada.txt")));
    }
    // The missing file is reported by the exception alone; no message may be displayed as well.
    EXPECT_TRUE(scope.ui().History().empty());

    // The path exists, so the missing-file exception does not apply, but a folder cannot be opened
    // as text. This failure takes the other route: a warning and a false result.
    TKVTextFile folder(dir.path(), TModeFile::tmfOpenRead);
    EXPECT_FALSE(folder.Open());
    // In write mode a file that does not exist yet is normal. What fails here is the parent
    // folder, which was never created.
    TKVTextFile badPath(dir.file(QStringLiteral("sem/pasta/x.txt")), TModeFile::tmfOpenWrite);
    EXPECT_FALSE(badPath.Open());
    // One message for the folder and one for the bad path. The assertion also guards the calls to
    // back() below.
    ASSERT_EQ(scope.ui().History().size(), 2u);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Não foi possível abrir o arquivo"));
    // Only the start of the text is compared, so whatever follows the path is left open.
    EXPECT_TRUE(scope.ui().History().back().text.startsWith(
        QStringLiteral("Não foi possível abrir o arquivo. Verifique se ele não está aberto.\r\n\r\nArquivo: ") +
        dir.file(QStringLiteral("sem/pasta/x.txt")) + QStringLiteral("\r\n")));
    EXPECT_EQ(scope.ui().History().back().flags, KVMsg::OK | KVMsg::IconWarning);
    // A closed reader refuses to read instead of pretending the file is empty.
    EXPECT_THROW(badPath.Eof(), EKVError);
    EXPECT_THROW(badPath.ReadLine(), EKVError);
    EXPECT_THROW(badPath.WriteLine(QStringLiteral("x")), EKVError);
}

TEST(TextFile, WritesWindows1252WithCrLf)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("saida.csv"));
    {
        // The block makes sure the writer is closed and destroyed before the bytes are read back
        // from disk.
        TKVDelimitedTextFile out(path, TModeFile::tmfOpenWrite);
        ASSERT_TRUE(out.Open());
        // The last character is Cyrillic and has no place in Windows-1252, so it is written as a
        // question mark instead of failing the write.
        out.WriteLine(QStringLiteral("Operação;€;\u0416"));
        // A null string still produces a line, consisting of CR LF alone.
        out.WriteLine(QString());
        out.Close();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Opera\xE7\xE3o;\x80;?\r\n\r\n"));
}

// The encoding of the existing file has to be found before its content is discarded, because
// afterwards nothing is left to detect it from.
TEST(TextFile, RewritingAUtf8FileKeepsUtf8)
{
    TempFolder dir;
    const QString path = WriteFile(dir.file(QStringLiteral("u.txt")),
                                   "\xEF\xBB\xBF"
                                   "old\r\n");
    TKVTextFile out(path, TModeFile::tmfOpenWrite);
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.IsUtf8());
    out.WriteLine(QStringLiteral("ação"));
    out.Close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old text is gone and the mark is not written back. The accented letters alone are enough
    // for a later read to recognise UTF-8.
    EXPECT_EQ(f.readAll(), QStringLiteral("ação\r\n").toUtf8());
}

TEST(DelimitedTextFile, Splitting)
{
    // ReadLine's result, the values and the Line property are checked separately because they can
    // differ for the same input.
    struct Case {
        const char *line;
        // Zero means no fixed number of columns. With 2, "a;b;;" keeps just a and b, while
        // ReadLine still returns the full line.
        int fieldsCount;
        QStringList values;
        const char *returned;
        // Null means that the property is not checked for this row.
        const char *lineProperty;
    };
    // A line wrapped as a whole in one pair of quotes loses them and is then split, so "a;b;c"
    // gives three values; "a";"b" only looks wrapped and is split normally. Inside quotes a
    // delimiter is text and a doubled quote is one quote. An unclosed quote runs to the end of the
    // line, and text after a closing quote joins the same value. Blanks around unquoted values are
    // kept.
    const std::vector<Case> cases = {
        {"\"a;b;c\"", 0, {"a", "b", "c"}, "\"a;b;c\"", "a;b;c"},
        {"\"a\";\"b\"", 0, {"a", "b"}, "\"a\";\"b\"", "\"a\";\"b\""},
        {"a;;b;", 0, {"a", "", "b", ""}, "a;;b;", "a;;b;"},
        {"\"x\"\"y\";z", 0, {"x\"y", "z"}, "\"x\"\"y\";z", "\"x\"\"y\";z"},
        {"1;\"Caixa; bancos\";  3 ", 0, {"1", "Caixa; bancos", "  3 "}, "1;\"Caixa; bancos\";  3 ", nullptr},
        {";;;", 0, {"", "", "", ""}, ";;;", ";;;"},
        {";;;", 2, {"", ""}, "", nullptr},
        {"a;b;;", 2, {"a", "b"}, "a;b;;", nullptr},
        {"\"aberto;x", 0, {"aberto;x"}, "\"aberto;x", nullptr},
        {"\"a\"b;c", 0, {"ab", "c"}, "\"a\"b;c", nullptr},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        TKVDelimitedTextFile file(WriteFile(dir.file(QStringLiteral("s.csv")), QByteArray(c.line) + "\r\n"),
                                  TModeFile::tmfOpenRead);
        file.FieldsCount = c.fieldsCount;
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(file.ReadLine(), QString::fromUtf8(c.returned)) << c.line;
        EXPECT_EQ(file.values, c.values) << c.line;
        if (c.lineProperty) {
            EXPECT_EQ(file.Line, QString::fromUtf8(c.lineProperty)) << c.line;
        }
    }
}

TEST(DelimitedTextFile, BlankLineRuleUsesTheFilesDelimiter)
{
    // With FieldsCount set, a line of nothing but delimiters and blanks reads as
    // an empty text; a ';' is plain text when the delimiter is another one.
    struct Case {
        const char *line;
        char delimiter;
        const char *returned;
    };
    // The pair of rows with two semicolons shows the rule: the same line is blank under ';' but
    // ordinary text under '|'. One real character, as in the last row, keeps the line whole.
    const std::vector<Case> cases = {
        {"| | |", '|', ""},
        {"\t \t", '\t', ""},
        {";;", '|', ";;"},
        {";;", ';', ""},
        {"a||", '|', "a||"},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        TKVDelimitedTextFile file(WriteFile(dir.file(QStringLiteral("d.txt")), QByteArray(c.line) + "\r\n"),
                                  TModeFile::tmfOpenRead);
        file.Delimiter = QLatin1Char(c.delimiter);
        // Any non-zero count turns the blank-line rule on; in the splitting test the line ";;;"
        // comes back unchanged when the count is zero.
        file.FieldsCount = 2;
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(file.ReadLine(), QString::fromUtf8(c.returned)) << c.line;
    }
}

TEST(DelimitedTextFile, OtherDelimiterAndNoAutomaticSplit)
{
    TempFolder dir;
    const QString path = WriteFile(dir.file(QStringLiteral("t.txt")), "a|b;c\n");
    TKVDelimitedTextFile pipe(path, TModeFile::tmfOpenRead);
    pipe.Delimiter = QLatin1Char('|');
    ASSERT_TRUE(pipe.Open());
    pipe.ReadLine();
    EXPECT_EQ(pipe.values, QStringList({"a", "b;c"}));

    TKVDelimitedTextFile manual(path, TModeFile::tmfOpenRead);
    // ReadLine then returns the line without touching values, so a caller that wants columns has
    // to split the text itself.
    manual.AutomaticFillFields = false;
    ASSERT_TRUE(manual.Open());
    EXPECT_EQ(manual.ReadLine(), QStringLiteral("a|b;c"));
    EXPECT_TRUE(manual.values.isEmpty());
}

TEST(TextFieldValidation, Rules)
{
    // The normalised text is what Validate must leave in the list, whether or not it accepts the
    // value. Rejected values stay as typed, while accepted ones may be trimmed or rewritten.
    struct Case {
        const char *what;
        TTextFieldType type;
        int len;
        bool onlyNumeric;
        // Changes the outcome for an empty integer, which is then reported. An empty plain string
        // passes even when required.
        bool required;
        bool truncate;
        const char *value;
        bool ok;
        const char *normalised;
        const char *message; // nullptr: no finding
        // Compared only in rows that expect a message; in the others it is a filler.
        TAlertType alertType;
    };
    using F = TTextFieldType;
    const auto E = TAlertType::atError;
    const auto W = TAlertType::atWarning;
    // In decimals the comma is the output separator. In "1.234,56" the point marks thousands and
    // is dropped, but alone in "-10.5" it becomes the comma. Extra decimals are cut, not rounded,
    // so "10,567" gives "10,56", and a whole "12" gains ",00" while "-1234,5" is not padded.
    // Integers accept digits only, so "-5" fails. Dates must exist and not fall before 1900.
    const std::vector<Case> cases = {
        // clang-format off
        {"optional empty integer", F::ftInteger, 0, false, false, false, "  ", true, "  ", nullptr, E},
        {"optional empty date", F::ftDate, 0, false, false, false, "", true, "", nullptr, E},
        {"required empty string", F::ftString, 5, false, true, false, "", true, "", nullptr, E},
        {"required empty integer", F::ftInteger, 0, false, true, false, "", false, "",
         "O campo  Qtd deve conter somente números de 0 a 9.\r\nValor informado: ", E},
        {"integer with blanks", F::ftInteger, 0, false, false, false, " 42 ", true, "42", nullptr, E},
        {"negative integer", F::ftInteger, 0, false, false, false, "-5", false, "-5",
         "O campo  Qtd deve conter somente números de 0 a 9.\r\nValor informado: -5", E},
        {"decimal", F::ftDecimal, 0, false, false, false, "1.234,56", true, "1234,56", nullptr, E},
        {"decimal with point", F::ftDecimal, 0, false, false, false, "-10.5", true, "-10,5", nullptr, E},
        {"decimal already normalised", F::ftDecimal, 0, false, false, false, "-1234,5", true, "-1234,5", nullptr, E},
        {"decimal with three decimals", F::ftDecimal, 0, false, false, false, "10,567", true, "10,56", nullptr, E},
        {"decimal with blanks", F::ftDecimal, 0, false, false, false, " 12,5 ", true, "12,5", nullptr, E},
        {"whole decimal", F::ftDecimal, 0, false, false, false, "12", true, "12,00", nullptr, E},
        {"decimal with inner blank", F::ftDecimal, 0, false, false, false, "1 2", false, "1 2",
         "O campo  Qtd deve conter somente números de 0 a 9\r\nValor informado:  1 2", E},
        {"signs only", F::ftDecimal, 0, false, true, false, "+-", false, "+-",
         "O campo  Qtd deve conter somente números de 0 a 9\r\nValor informado:  +-", E},
        {"bad decimal", F::ftDecimal, 0, false, false, false, "12a", false, "12a",
         "O campo  Qtd deve conter somente números de 0 a 9\r\nValor informado:  12a", E},
        {"date", F::ftDate, 0, false, true, false, "29/02/2024", true, "29/02/2024", nullptr, E},
        {"bad date", F::ftDate, 0, false, true, false, "30/02/2024", false, "30/02/2024",
         "O campo  Qtd não contém uma data válida.\r\nValor informado: 30/02/2024", E},
        {"date before 1900", F::ftDate, 0, false, true, false, "31/12/1899", false, "31/12/1899",
         "O campo  Qtd não contém uma data válida.\r\nValor informado: 31/12/1899", E},
        {"numeric string", F::ftString, 14, true, false, false, "12a", false, "12a",
         "O campo  Qtd deve conter apenas caracteres alfanuméricos.\r\nInformado: 12a", E},
        {"long string kept", F::ftString, 3, false, false, false, "abcdef", true, "abcdef", nullptr, E},
        {"long string cut", F::ftString, 3, false, false, true, "abcdef", false, "abc",
         "O valor informado para o campo  Qtd contém um tamanho maior que o permitido. Portanto será "
         "considerado somente até o tamanho máximo permitido.\r\nInformado: abcdef    considerado: abc",
         W},
        // clang-format on
    };
    // Never opened, since Validate works on the values passed in. Sharing one object across the
    // rows also proves that each call drops the previous findings: a passing row after a failing
    // one must count zero.
    TKVTextFile file;
    for (const Case &c : cases) {
        TTextFieldDef defs;
        // Add returns a reference to the stored definition, so the flags set through it are seen
        // by Validate.
        TTextField &def = defs.Add(QStringLiteral("Qtd"), c.type, c.len, c.onlyNumeric);
        def.IsRequired = c.required;
        def.TruncateIfExceedLength = c.truncate;
        QStringList values = {QString::fromUtf8(c.value)};
        EXPECT_EQ(file.Validate(values, defs), c.ok) << c.what;
        EXPECT_EQ(values.at(0), QString::fromUtf8(c.normalised)) << c.what;
        const TKVAlertList &alerts = file.GetAlertList();
        if (!c.message) {
            EXPECT_EQ(alerts.Count(), 0) << c.what;
            // With no finding there is no first alert to inspect, so the checks below must be
            // skipped.
            continue;
        }
        ASSERT_EQ(alerts.Count(), 1) << c.what;
        EXPECT_EQ(alerts.At(0).Text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(alerts.At(0).AlertType, c.alertType) << c.what;
        EXPECT_EQ(alerts.At(0).Field, QStringLiteral("Qtd")) << c.what;
    }
}

TEST(TextFieldValidation, TruncationAloneIsAWarning)
{
    TKVTextFile file;
    TTextFieldDef defs;
    defs.Add(QStringLiteral("Nome"), TTextFieldType::ftString, 2).TruncateIfExceedLength = true;
    QStringList values = {QStringLiteral("abc")};
    // A false result does not mean that the line is unusable. Cutting "abc" to two characters also
    // gives false, so callers must look at HasError or the counts to tell a shortened value from a
    // rejected one.
    EXPECT_FALSE(file.Validate(values, defs));
    EXPECT_EQ(file.GetAlertList().GetWarningsCount(), 1);
    EXPECT_EQ(file.GetAlertList().GetErrorsCount(), 0);
    EXPECT_FALSE(file.GetAlertList().HasError());
}

TEST(TextFieldValidation, ShortLinesCountMissingValuesAsEmpty)
{
    TKVTextFile file;
    TTextFieldDef defs;
    // The numeric flag is what makes an empty Conta a finding; a required string without it would
    // pass when empty.
    defs.Add(QStringLiteral("Conta"), TTextFieldType::ftString, 20, true).IsRequired = true;
    defs.Add(QStringLiteral("Descricao"), TTextFieldType::ftString, 50);
    defs.Add(QStringLiteral("Saldo"), TTextFieldType::ftDecimal, 0);
    defs.Add(QStringLiteral("Qtd"), TTextFieldType::ftInteger, 0).IsRequired = true;

    QStringList values = {QStringLiteral("123")};
    EXPECT_FALSE(file.Validate(values, defs));
    ASSERT_EQ(file.GetAlertList().Count(), 1);
    EXPECT_EQ(file.GetAlertList().At(0).Field, QStringLiteral("Qtd"));
    // Missing columns are treated as empty for the checks only; the list is not padded to the
    // number of definitions.
    EXPECT_EQ(values, QStringList({"123"}));

    QStringList none;
    EXPECT_FALSE(file.Validate(none, defs));
    // Conta and Qtd are the two required fields, and both are now missing. The optional ones add
    // nothing.
    EXPECT_EQ(file.GetAlertList().Count(), 2);

    QStringList extra = {"1", "x", "2.5", "7", "sobra"};
    EXPECT_TRUE(file.Validate(extra, defs));
    EXPECT_EQ(file.GetAlertList().Count(), 0);
    // Values beyond the last definition are neither checked nor changed, while "2.5" is still
    // normalised to "2,5".
    EXPECT_EQ(extra, QStringList({"1", "x", "2,5", "7", "sobra"}));
}

TEST(TextFieldValidation, AlertsCollectedPerLine)
{
    TempFolder dir;
    TKVDelimitedTextFile file(
        WriteFile(dir.file(QStringLiteral("imp.csv")), "CONTA;VALOR\r\n1;10,00\r\n\r\nx;1\r\n2;abc\r\n3\r\n"),
        TModeFile::tmfOpenRead);
    file.FirstLineIsHeader = true;
    file.SkipBlankLines = true;
    file.fieldDefs.Add(QStringLiteral("Conta"), TTextFieldType::ftInteger, 0).IsRequired = true;
    file.fieldDefs.Add(QStringLiteral("Valor"), TTextFieldType::ftDecimal, 0).IsRequired = true;
    ASSERT_TRUE(file.Open());
    QMap<int, QString> errors;
    while (!file.Eof()) {
        file.ReadLine();
        // Reading does not validate by itself. The check must come after ReadLine, which fills
        // values, and the alert text must be copied before the next call replaces it.
        if (!file.Validate(file.values, file.fieldDefs))
            errors.insert(file.GetCurrentLineNumber(), file.GetAlertList().ToStringMessage());
    }
    EXPECT_EQ(errors.keys(), QList<int>({4, 5, 6}));
    EXPECT_TRUE(errors.value(4).contains(QStringLiteral("Conta")));
    EXPECT_TRUE(errors.value(5).contains(QStringLiteral("Valor informado:  abc")));
    EXPECT_TRUE(errors.value(6).contains(QStringLiteral("Valor")));
}

TEST(DelimitedTextFile, DefinitionsFromFieldDescriptions)
{
    TKVFieldList list;
    // The list takes ownership of the field, and the returned pointer is used only to set flags
    // while the list is alive.
    TKVField *conta = list.AddField(std::make_unique<TKVField>(QStringLiteral("Conta"), ftString, 20, 0));
    conta->OnlyNumeric = true;
    conta->IsRequired = true;
    list.AddField(std::make_unique<TKVField>(QStringLiteral("Data"), ftDate, 10, 0));
    TKVField *valor = list.AddField(std::make_unique<TKVField>(QStringLiteral("Valor"), ftDecimal, 15, 2));
    valor->TruncateIfExceedLength = true;
    list.AddField(std::make_unique<TKVField>(QStringLiteral("Qtd"), ftInteger, 9, 0));

    TKVDelimitedTextFile file;
    // Definitions follow the order of the names given, not that of the list. Names match without
    // regard to case: "valor" finds the field, and the definition takes the field's own spelling,
    // "Valor".
    file.FillTextFieldDef(
        list, {QStringLiteral("valor"), QStringLiteral("Conta"), QStringLiteral("Data"), QStringLiteral("Qtd")});
    ASSERT_EQ(file.FieldsCount, 4);
    EXPECT_EQ(file.fieldDefs.At(0).FieldName, QStringLiteral("Valor"));
    EXPECT_EQ(file.fieldDefs.At(0).FieldType, TTextFieldType::ftDecimal);
    EXPECT_TRUE(file.fieldDefs.At(0).TruncateIfExceedLength);
    EXPECT_EQ(file.fieldDefs.At(1).FieldType, TTextFieldType::ftString);
    EXPECT_EQ(file.fieldDefs.At(1).FieldLen, 20);
    EXPECT_TRUE(file.fieldDefs.At(1).OnlyNumeric);
    EXPECT_TRUE(file.fieldDefs.At(1).IsRequired);
    EXPECT_EQ(file.fieldDefs.At(2).FieldType, TTextFieldType::ftDate);
    EXPECT_EQ(file.fieldDefs.At(3).FieldType, TTextFieldType::ftInteger);

    // An unknown name raises and leaves no half-built definitions.
    EXPECT_THROW(file.FillTextFieldDef(list, {QStringLiteral("Conta"), QStringLiteral("Nada")}), EKVError);
    // The four definitions from the earlier successful call are gone too, so after a failure the
    // file must be given its definitions again.
    EXPECT_EQ(file.FieldsCount, 0);
    EXPECT_EQ(file.fieldDefs.Count(), 0);
}

} // namespace

} // namespace files_text_file_test
