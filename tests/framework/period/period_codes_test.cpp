/*
 * Pins the arithmetic on period codes, texts of four year digits plus a two-digit month or
 * quarter, with or without a slash between them. Several tests are tables of a label, a deferred
 * call and the expected text, run by one shared loop; dates, lists, differences and errors are
 * asserted directly. The functions are called as static members of the monthly class M and the
 * quarterly class T, so the tests share no state and can run in any order. Input out of range has
 * several pinned outcomes, among them an empty text, a value that simply steps on, and an
 * EKVError.
 */
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace period_codes_test {

namespace {

// The call is kept as a function so that it runs inside the loop of CheckAll, next to its own
// label, and not while the table is being built.
struct TextCase {
    const char *what;
    std::function<QString()> call;
    const char *expected;
};

// EXPECT_EQ lets the remaining rows run after a wrong one, and the label tells which row it was.
// An exception from a call is not caught here and ends the whole test, so calls that must throw
// are checked with try or EXPECT_THROW instead.
void CheckAll(const std::vector<TextCase> &cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(c.call(), QString::fromUtf8(c.expected)) << c.what;
}

using M = TCompetenciaMensal;
using T = TCompetenciaTrimestral;
// Decodes as UTF-8, which accented texts such as "Março" need to compare equal.
const QString S(const char *s) { return QString::fromUtf8(s); }

TEST(PeriodCodes, CommonOperations)
{
    // The year 1000 row needs padding: 1000 - 1 = 999 must come out as "0999", or the code would
    // lose its fixed width. IncluirBarra leaves a code that already has its slash as it is, so
    // applying it twice does no harm.
    CheckAll({
        {"GetAno", [] { return T::GetAno(S("2024/01")); }, "2024"},
        {"GetAnoAnterior slash", [] { return M::GetAnoAnterior(S("2024/01")); }, "2023"},
        {"GetAnoAnterior year 1000", [] { return M::GetAnoAnterior(S("100001")); }, "0999"},
        {"ExcluirBarra", [] { return T::ExcluirBarra(S("2024/01")); }, "202401"},
        {"IncluirBarra plain", [] { return T::IncluirBarra(S("202401")); }, "2024/01"},
        {"IncluirBarra slash", [] { return T::IncluirBarra(S("2024/01")); }, "2024/01"},
        {"MostrarFormatado", [] { return M::MostrarFormatado(S("2024/12")); }, "2024/12"},
    });
}

TEST(PeriodCodes, MonthSteps)
{
    // A step carries into the next or previous year at 12 and 01 and returns the code without a
    // slash, so "2024/12" gives "202501"; a step of 0 hands back the text as given, slash
    // included. Month 13 is neither refused nor carried. Fourteen back from 202403 is 3 months to
    // 202312 and 11 more to 202301. The count is taken modulo 256: 257 = 256 + 1 moves one month.
    CheckAll({
        {"previous across year", [] { return M::GetAnterior(S("202401")); }, "202312"},
        {"previous", [] { return M::GetAnterior(S("202407")); }, "202406"},
        {"next across year, slash", [] { return M::GetProximo(S("2024/12")); }, "202501"},
        {"next", [] { return M::GetProximo(S("202409")); }, "202410"},
        {"next out of range steps on", [] { return M::GetProximo(S("202413")); }, "202414"},
        {"N previous 0", [] { return M::GetNAnterior(S("2024/03"), 0); }, "2024/03"},
        {"N previous 14", [] { return M::GetNAnterior(S("202403"), 14); }, "202301"},
        {"N next 10", [] { return M::GetNProximo(S("202403"), 10); }, "202501"},
        {"N next low eight bits", [] { return M::GetNProximo(S("202403"), 257); }, "202404"},
        {"first of previous year", [] { return M::GetPrimeiroDoAnoAnterior(S("202405")); }, "202301"},
        {"last of previous year", [] { return M::GetUltimoDoAnoAnterior(S("202405")); }, "202312"},
        {"first of year", [] { return M::GetPrimeiroDoAnoAtual(S("202405")); }, "202401"},
        {"last of year", [] { return M::GetUltimoDoAnoAtual(S("202405")); }, "202412"},
        {"GetMes", [] { return M::GetMes(S("202405")); }, "05"},
    });
}

TEST(PeriodCodes, QuarterSteps)
{
    // Here the carry is at 04. Five back from 202402 passes 202401, 202304, 202303 and 202302 to
    // reach 202301; three on from 202403 passes 202404 and 202501 to reach 202502.
    CheckAll({
        {"previous across year", [] { return T::GetAnterior(S("202301")); }, "202204"},
        {"next across year, slash", [] { return T::GetProximo(S("2024/04")); }, "202501"},
        {"next", [] { return T::GetProximo(S("202402")); }, "202403"},
        {"N previous 5", [] { return T::GetNAnterior(S("202402"), 5); }, "202301"},
        {"N next 3", [] { return T::GetNProximo(S("202403"), 3); }, "202502"},
        {"first of year", [] { return T::GetPrimeiroDoAnoAtual(S("202403")); }, "202401"},
        {"last of year", [] { return T::GetUltimoDoAnoAtual(S("202403")); }, "202404"},
        {"first of previous year", [] { return T::GetPrimeiroDoAnoAnterior(S("202403")); }, "202301"},
        {"last of previous year", [] { return T::GetUltimoDoAnoAnterior(S("202403")); }, "202304"},
        {"GetTrimestre", [] { return T::GetTrimestre(S("202403")); }, "03"},
    });
}

TEST(PeriodCodes, ConversionsAndNames)
{
    // A quarter becomes its last month, its number times three, so 03 gives 09. A month becomes
    // the quarter it lies in, so 03 is still 01 and 04 begins 02. Numbers out of range give an
    // empty text here, unlike CompetenciaParaData, which throws for them. GetMesStr names the last
    // month of the quarter in capitals, while GetNomeMes keeps mixed case.
    CheckAll({
        {"quarter to month", [] { return T::ConverterParaMensal(S("202403")); }, "202409"},
        {"quarter 01 to month", [] { return T::ConverterParaMensal(S("202401")); }, "202403"},
        {"quarter 05 to month", [] { return T::ConverterParaMensal(S("202405")); }, ""},
        {"month to quarter", [] { return M::ConverterParaTrimestral(S("202411")); }, "202404"},
        {"month 03 to quarter", [] { return M::ConverterParaTrimestral(S("202403")); }, "202401"},
        {"month 04 to quarter", [] { return M::ConverterParaTrimestral(S("202404")); }, "202402"},
        {"month 13 to quarter", [] { return M::ConverterParaTrimestral(S("202413")); }, ""},
        {"month name, slash", [] { return M::GetNomeMes(S("2024/03")); }, "Março"},
        {"month name 12", [] { return M::GetNomeMes(S("202412")); }, "Dezembro"},
        {"month name 13", [] { return M::GetNomeMes(S("202413")); }, ""},
        {"year and month name", [] { return M::GetAnoENomeMes(S("202402")); }, "2024/Fev"},
        {"year and month name Mar", [] { return M::GetAnoENomeMes(S("202403")); }, "2024/Mar"},
        {"quarter month 02", [] { return T::GetMesStr(S("202402")); }, "JUNHO"},
        {"quarter month 01", [] { return T::GetMesStr(S("202401")); }, "MARÇO"},
        {"quarter month 04", [] { return T::GetMesStr(S("202404")); }, "DEZEMBRO"},
        {"quarter month 00", [] { return T::GetMesStr(S("202400")); }, ""},
    });
}

TEST(PeriodCodes, QuarterOfADate)
{
    // The same date is put through two rules. One takes the quarter the date lies in; the other
    // takes the latest quarter whose last month has begun, so it switches on the first day of
    // March, June, September and December.
    struct Case {
        QDate date;
        bool slash;
        // Expected from DataParaCompetencia. January and February still give quarter 04 of the
        // year before, since March has not begun.
        const char *filing;
        // Expected from DataParaCompetencia2, the plain calendar quarter.
        const char *calendar;
    };
    // The rows stand on both sides of a switch: 29 February and 1 March, 31 August and 1
    // September, 30 November and 1 December. The row of 5 January 2000 shows that the year goes
    // back together with the quarter, to 1999/04.
    const Case cases[] = {
        {QDate(2024, 1, 1), false, "202304", "202401"},
        {QDate(2024, 2, 15), false, "202304", "202401"},
        {QDate(2024, 2, 29), false, "202304", "202401"},
        {QDate(2024, 3, 1), false, "202401", "202401"},
        {QDate(2024, 3, 31), false, "202401", "202401"},
        {QDate(2024, 4, 1), false, "202401", "202402"},
        {QDate(2024, 5, 15), true, "2024/01", "2024/02"},
        {QDate(2024, 6, 1), false, "202402", "202402"},
        {QDate(2024, 8, 31), false, "202402", "202403"},
        {QDate(2024, 9, 1), false, "202403", "202403"},
        {QDate(2024, 11, 30), false, "202403", "202404"},
        {QDate(2024, 12, 1), false, "202404", "202404"},
        {QDate(2024, 12, 10), false, "202404", "202404"},
        {QDate(2000, 1, 5), true, "1999/04", "2000/01"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(T::DataParaCompetencia(c.date, c.slash), S(c.filing)) << c.date.toString().toStdString();
        EXPECT_EQ(T::DataParaCompetencia2(c.date, c.slash), S(c.calendar)) << c.date.toString().toStdString();
    }
    // Months have no such shift: the month of the date is the code, and the flag adds the slash.
    EXPECT_EQ(M::DataParaCompetencia(QDate(2024, 2, 29), false), S("202402"));
    EXPECT_EQ(M::DataParaCompetencia(QDate(2024, 11, 3), true), S("2024/11"));
}

TEST(PeriodCodes, DaysOfAPeriod)
{
    // The last day follows the length of month 3 * quarter, 30 for June but 31 for December. The
    // first day is day 1 of month 3 * quarter - 2, so quarter 04 starts in month 10.
    EXPECT_EQ(T::GetDataFinalTrimestre(S("202402")), QDate(2024, 6, 30));
    EXPECT_EQ(T::GetDataFinalTrimestre(S("202401")), QDate(2024, 3, 31));
    EXPECT_EQ(T::GetDataFinalTrimestre(S("202403")), QDate(2024, 9, 30));
    EXPECT_EQ(T::GetDataFinalTrimestre(S("202404")), QDate(2024, 12, 31));
    EXPECT_EQ(T::GetDataInicioTrimestre(S("202404")), QDate(2024, 10, 1));
    EXPECT_EQ(T::GetDataInicioTrimestre(S("202401")), QDate(2024, 1, 1));
    EXPECT_EQ(T::CompetenciaParaData(S("202403")), QDate(2024, 7, 1));
    EXPECT_EQ(M::CompetenciaParaData(S("202402")), QDate(2024, 2, 1));
    // A quarter outside 01-04: today for the first and last day, an error for the date.
    const QDate today = QDate::currentDate();
    const QDate final = T::GetDataFinalTrimestre(S("202405"));
    // The date is read before and after the call, so a run that crosses midnight still matches one
    // of the two.
    EXPECT_TRUE(final == today || final == QDate::currentDate());
    EXPECT_THROW(T::CompetenciaParaData(S("202405")), EKVError);
    EXPECT_THROW(M::CompetenciaParaData(S("202413")), EKVError);
}

TEST(PeriodCodes, Lists)
{
    // Both ends belong to a list, so a count of 3 before or after a code gives four entries, and
    // equal bounds give one.
    const QStringList q = {"202303", "202304", "202401", "202402"};
    EXPECT_EQ(T::GetLista(S("202303"), S("202402")), q);
    EXPECT_EQ(T::GetLista(S("2023/03"), S("2024/02"), true), QStringList({"2023/03", "2023/04", "2024/01", "2024/02"}));
    // A reversed range of quarters is an empty list, whether the years are reversed or just the
    // quarters within one year. A reversed range of months throws instead.
    EXPECT_TRUE(T::GetLista(S("202402"), S("202303")).isEmpty());
    EXPECT_TRUE(T::GetLista(S("202404"), S("202402")).isEmpty());
    EXPECT_EQ(T::GetLista(S("202402"), S("202402")), QStringList({"202402"}));
    EXPECT_EQ(T::GetListaNAnteriores(S("202402"), 3), q);
    EXPECT_EQ(T::GetListaNProximas(S("202303"), 3), q);
    EXPECT_EQ(M::GetListaNProximas(S("202311"), 2), QStringList({"202311", "202312", "202401"}));
    EXPECT_EQ(M::GetListaNAnteriores(S("202401"), 1), QStringList({"202312", "202401"}));
    // Two full years with both ends counted: 2 * 12 = 24.
    EXPECT_EQ(M::GetLista(S("202301"), S("202412")).size(), 24);

    // The ignore list is both input and output: a matching code is left out of the result and its
    // entry is removed from the caller's list. For months the slash does not matter, as "2023/12"
    // takes out 202312.
    QStringList ignore = {"2023/12"};
    EXPECT_EQ(M::GetLista(S("202311"), S("202402"), false, &ignore), QStringList({"202311", "202401", "202402"}));
    EXPECT_TRUE(ignore.isEmpty());

    // Only the first equal entry is consumed; quarters compare in the form given.
    QStringList ignoreQ = {"2023/04", "202304", "202304", "202401"};
    // The codes 202304 and 202401 drop out of the result and use up one entry each. "2023/04"
    // matches nothing, although the results carry a slash, and the second "202304" stays, so
    // passing the same list again would still skip that quarter.
    EXPECT_EQ(T::GetLista(S("202303"), S("202402"), true, &ignoreQ), QStringList({"2023/03", "2024/02"}));
    EXPECT_EQ(ignoreQ, QStringList({"2023/04", "202304"}));
}

TEST(PeriodCodes, ReversedMonthListRaisesItsMessage)
{
    // Caught by hand because the complete text is compared. The message shows both bounds with a
    // slash, even the one passed as "202402".
    try {
        M::GetLista(S("202402"), S("2023/11"));
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(),
                  S("Competência Inicial maior que Competência final informada no método "
                    "TCompetenciaMensalBase.GetLista().\r\n\r\n"
                    "Competência Inicial: 2024/02\r\nCompetência Final: 2023/11"));
    }
}

TEST(PeriodCodes, Differences)
{
    // The result counts steps of the class's own period, so one year is 4 for quarters and 12 for
    // months, and equal bounds give 0.
    EXPECT_EQ(T::GetMesesDiferenca(S("202301"), S("202401")), 4);
    EXPECT_EQ(M::GetMesesDiferenca(S("202301"), S("202401")), 12);
    EXPECT_EQ(M::GetMesesDiferenca(S("202311"), S("202402")), 3);
    EXPECT_EQ(T::GetMesesDiferenca(S("202402"), S("202402")), 0);
    EXPECT_EQ(M::GetMesesDiferenca(S("202402"), S("202402")), 0);
    // Both classes raise the same text, so one loop serves both. The lambdas are wrapped in
    // std::function because each lambda has a type of its own and the braced list needs a single
    // element type.
    for (auto call : {std::function<int()>([] { return T::GetMesesDiferenca(S("202401"), S("202301")); }),
                      std::function<int()>([] { return M::GetMesesDiferenca(S("202401"), S("202301")); })}) {
        try {
            call();
            // Unlike FAIL, ADD_FAILURE does not return from the test, so the second call is still
            // checked.
            ADD_FAILURE() << "no error";
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(),
                      S("Período Inicial maior que final enviando para método "
                        "TCompetencia.GetMesesDiferenca()"));
        }
    }
    // A bound that can never be reached ends with an error instead of looping.
    EXPECT_THROW(M::GetMesesDiferenca(S("202413"), S("202501")), EKVError);
}

TEST(PeriodCodes, Validation)
{
    struct Case {
        const char *text;
        // Lets a text pass that is empty or holds nothing but blanks. It relaxes nothing else:
        // "abc" stays invalid.
        bool podeVazio;
        bool valid;
    };
    // The accepted years run from 2007 to 2099, with 200612 and 210001 just outside. A slash is
    // refused, although the step functions take one. What follows the year need not be two digits
    // long: "2024011" and "20245" pass, but a bare year does not.
    const Case cases[] = {
        {"200612", false, false},
        {"200701", false, true},
        {"209912", false, true},
        {"210001", false, false},
        {"202413", false, false},
        {"202400", false, false},
        {"2024/01", false, false},
        {"", false, false},
        {"", true, true},
        {"   ", true, true},
        {"   ", false, false},
        {"202401x", false, false},
        {" 202401", false, false},
        {"2024011", false, true},
        {"20245", false, true},
        {"2024", false, false},
        {"abc", true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(M::Validar(S(c.text), c.podeVazio), c.valid) << c.text << " " << c.podeVazio;
    // Left out, podeVazio counts as false, so the empty text is refused.
    EXPECT_FALSE(M::Validar(S("")));
    EXPECT_TRUE(M::Validar(S("202402")));
}

TEST(PeriodCodes, InvalidCodesRaiseConversionErrors)
{
    // Letters in the year, letters or nothing in place of the period, and an empty text all fail
    // when they are read as a number. So does "2024/01" in ConverterParaTrimestral, which does not
    // remove the slash first.
    const std::vector<std::function<void()>> calls = {
        [] { M::GetProximo(S("abcd01")); },
        [] { T::GetAnterior(S("2024xx")); },
        [] { T::GetProximo(S("2024")); },
        [] { M::GetAnoAnterior(S("")); },
        [] { M::ConverterParaTrimestral(S("2024/01")); },
        [] { T::GetLista(S("ab"), S("202401")); },
    };
    // Counts by index because a lambda has no text to print; the number identifies the failing
    // call.
    for (size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            ADD_FAILURE() << "no error for call " << i;
        } catch (const EKVError &e) {
            EXPECT_TRUE(e.message().contains(S("não é um número inteiro válido"))) << e.what();
        }
    }
}

} // namespace

} // namespace period_codes_test
