/*
 * Checks the movement codes of each year, both as the template database carries them and as
 * TMovimentacaoDIOPS writes them. The tests read the table back through rowsOf, reduce the rows to
 * their codes with codesOf and compare them with inclusive ranges spelled out by codes. Each test
 * makes its own database, and those that check generated keys empty the table first, because new
 * keys continue from the largest one present. Years without codes, repeated runs and malformed
 * years are covered as well.
 */
#include "entities/accounting/movimentacao_diops.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"

#include "framework/data/kv_data.h"

#include <gtest/gtest.h>

namespace movimentacao_diops_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// The members stand in the order of the columns selected in rowsOf, which fills them by position.
struct YearRow {
    int codigo;
    QString identificador;
    QString descricao;
};

// Rows come back in key order, so comparing their codes with an ascending list also checks the
// order in which they were inserted.
std::vector<YearRow> rowsOf(const QString &ano)
{
    auto q = KVData::CreateQuery(u"select Codigo, Identificador, Descricao from MovimentacaoDIOPS where Ano = :pAno "
                                 "order by MovimentacaoDIOPSID"_s);
    q->SetParam(u"pAno"_s, ano);
    q->Open(u"ler os códigos de movimentação do ano"_s);
    std::vector<YearRow> rows;
    for (; !q->Eof(); q->Next())
        rows.push_back({q->FieldValue(0).toInt(), q->FieldValue(1).toString(), q->FieldValue(2).toString()});
    return rows;
}

// Both ends of a range are included: {33, 60} and {65, 81} give 28 + 17 = 45 codes.
std::vector<int> codes(std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<int> r;
    for (auto [a, b] : ranges)
        for (int c = a; c <= b; ++c)
            r.push_back(c);
    return r;
}

std::vector<int> codesOf(const std::vector<YearRow> &rows)
{
    std::vector<int> r;
    for (const YearRow &row : rows)
        r.push_back(row.codigo);
    return r;
}

} // namespace

// The template carries 2016 with codes 0 to 79, 2017 with 33-60, 65-81 and the
// later years to 2026 also with 82 and 83: 548 rows, keys 1 to 548 in year and code order.
TEST(MovimentacaoDIOPS, TemplateRowsPerYear)
{
    TestDatabase db{TDatabaseContent::Template};
    // The sum is 80 rows for 2016, 45 for 2017 and 47 for each of the nine years from 2018 to
    // 2026: 80 + 45 + 423 = 548.
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS"_s), 548);
    EXPECT_EQ(db.count(u"select max(MovimentacaoDIOPSID) from MovimentacaoDIOPS"_s), 548);
    EXPECT_EQ(codesOf(rowsOf(u"2016"_s)), codes({{0, 79}}));
    EXPECT_EQ(codesOf(rowsOf(u"2017"_s)), codes({{33, 60}, {65, 81}}));
    for (int y = 2018; y <= 2026; ++y)
        EXPECT_EQ(codesOf(rowsOf(QString::number(y))), codes({{33, 60}, {65, 83}})) << y;
    // The years just outside the range have no rows.
    EXPECT_TRUE(rowsOf(u"2015"_s).empty());
    EXPECT_TRUE(rowsOf(u"2027"_s).empty());
    auto first = rowsOf(u"2016"_s);
    EXPECT_EQ(first[0].identificador, u"SI_MES"_s);
    EXPECT_EQ(first[0].descricao, u"Saldo inicial do mês"_s);
    EXPECT_EQ(first[1].identificador, u"VENCIDOS_30"_s);
    EXPECT_EQ(first[1].descricao, u"Vencidos até 30 dias"_s);
    // The query selects a key, not a count: code 0 of 2016 holds the first key of the table.
    EXPECT_EQ(db.count(u"select MovimentacaoDIOPSID from MovimentacaoDIOPS where Ano = '2016' and Codigo = 0"_s), 1);
}

// Identifiers and descriptions as the filings key them, including the runs of thirteen.
TEST(MovimentacaoDIOPS, SampleEntries)
{
    TestDatabase db{TDatabaseContent::Template};
    TMovimentacaoDIOPS m;
    // The template already has 2016, so the 80 rows expected below also show that the year is
    // replaced and not added a second time.
    m.IncluirDadosParaAno(u"2016"_s);
    const auto rows = rowsOf(u"2016"_s);
    // The loop below indexes by code, which works only while 2016 runs from 0 to 79 without a gap;
    // a shorter list must stop the test here.
    ASSERT_EQ(rows.size(), 80u);
    const struct {
        int codigo;
        const char *identificador;
        const char *descricao;
    } cases[] = {
        // clang-format off
        {7, "A_VENCER", "A Vencer"},
        {14, "TT_CP_VENCIMENTO_MES_5",
         "Total de contraprestações recebidas no mês com vencimento no mês n-5 em diante"},
        {25, "NOVAS_CP_RECEBER_MES_4",
         "Novas constituições referentes a provisão para perda com vencimento no mês n-4 em diante"},
        {32, "TT_PAGO_AVISADO_MES_3",
         "Total de eventos pagos no mês para os eventos avisados no mês n-3 e anteriores a essa data"},
        {34, "NOVOS_AVISOS_MES_1", "Novos avisos referentes a eventos ocorridos no mês n-1"},
        {46, "NOVOS_AVISOS_MES_13", "Novos avisos referentes a eventos ocorridos no mês n-13 e anteriores a essa data"},
        {61, "SF_PSL_POS-PAGAMENTO", "Saldo final da PSL relacionados a contratos em pós-pagamento (+)"},
        {65, "OUTROS_OCCORIDO_MES", "Outras recuperações referentes a eventos ocorridos no mês"},
        {78, "OUTROS_OCCORIDO_MES_13",
         "Outras recuperações referentes a eventos ocorridos no mês n-13 e anteriores a essa data"},
        {79, "PEONA", "PEONA"},
        // clang-format on
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rows[static_cast<size_t>(c.codigo)].codigo, c.codigo);
        EXPECT_EQ(rows[static_cast<size_t>(c.codigo)].identificador, QString::fromUtf8(c.identificador));
        EXPECT_EQ(rows[static_cast<size_t>(c.codigo)].descricao, QString::fromUtf8(c.descricao));
    }
    EXPECT_EQ(m.GetIdentificador(62, u"2016"_s), u"SL_PSL"_s);
    // Code 29 is not among the codes of 2019, which start at 33; the answer is an empty text and
    // not an exception.
    EXPECT_EQ(m.GetIdentificador(29, u"2019"_s), QString());
    EXPECT_EQ(m.GetIdentificador(83, u"2024"_s), u"EVENTOS_INDENIZAVEIS_BENEFICIARIO_ATENDIDO_CORRESP"_s);
}

TEST(MovimentacaoDIOPS, IncluirDadosParaAnoPerYear)
{
    TestDatabase db{TDatabaseContent::Template};
    // With the table empty, the keys start again at 1 and can be foretold below.
    db.exec({u"delete from MovimentacaoDIOPS"_s});
    TMovimentacaoDIOPS m;
    // A well-formed year that has no codes is accepted and writes nothing, unlike the malformed
    // years of the next test.
    m.IncluirDadosParaAno(u"2015"_s);
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS"_s), 0);
    m.IncluirDadosParaAno(u"2017"_s);
    // The generated 2017 is the full run of 80 codes, wider than the 45 the template carries for
    // that year.
    EXPECT_EQ(codesOf(rowsOf(u"2017"_s)), codes({{0, 79}}));
    m.IncluirDadosParaAno(u"2024"_s);
    const auto y2024 = rowsOf(u"2024"_s);
    EXPECT_EQ(y2024.size(), 47u);
    EXPECT_EQ(y2024.front().codigo, 33);
    EXPECT_EQ(y2024.back().codigo, 83);
    EXPECT_EQ(codesOf(y2024), codes({{33, 60}, {65, 83}}));
    // Keys count upwards from the next one; a second run leaves one set, keyed from
    // the largest key left after its delete.
    EXPECT_EQ(db.count(u"select min(MovimentacaoDIOPSID) from MovimentacaoDIOPS where Ano = '2024'"_s), 81);
    // The first 2017 took keys 1 to 80 and 2024 took 81 to 127. The second run deletes 1 to 80,
    // finds 127 as the largest key left and starts at 128, so the total stays 80 + 47 = 127.
    m.IncluirDadosParaAno(u"2017"_s);
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS where Ano = '2017'"_s), 80);
    EXPECT_EQ(db.count(u"select min(MovimentacaoDIOPSID) from MovimentacaoDIOPS where Ano = '2017'"_s), 128);
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS"_s), 127);
}

TEST(MovimentacaoDIOPS, Atualizar2018AndBadYear)
{
    TestDatabase db{TDatabaseContent::Template};
    db.exec({u"delete from MovimentacaoDIOPS"_s});
    TMovimentacaoDIOPS m;
    m.IncluirDadosParaAno(u"2018"_s);
    // Needs the rows of 2018 in place and adds codes 82 and 83 behind them; code 83 is the last
    // row, with key 82.
    m.Atualizar2018();
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS where Ano = '2018'"_s), 82);
    EXPECT_EQ(m.GetIdentificador(82, u"2018"_s), u"EVENTOS_INDENIZAVEIS_ATENDIMENTOS_BENEFICIARIO"_s);
    EXPECT_EQ(db.count(u"select MovimentacaoDIOPSID from MovimentacaoDIOPS where Ano = '2018' and Codigo = 83"_s), 82);
    // Unlike IncluirDadosParaAno, this cannot be repeated: the second call raises an error and
    // leaves the 82 rows as they were.
    EXPECT_THROW(m.Atualizar2018(), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS"_s), 82);
    // A text that is not a year raises an error before the table changes, as the unchanged count
    // below shows.
    EXPECT_THROW(m.IncluirDadosParaAno(u"20a6"_s), EKVError);
    EXPECT_THROW(m.IncluirDadosParaAno(u"' or 1=1"_s), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from MovimentacaoDIOPS"_s), 82);
}

} // namespace movimentacao_diops_test
