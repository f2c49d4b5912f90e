/*
 * Fills a database with fixed rows whose printed figures the report tests can know beforehand.
 * SeedReportRows hands one TSeeder to a function per subject, and each of them describes its rows
 * as column and value pairs that TSeeder turns into parameterised inserts. Operator rows come
 * first, one for each quarter of SeedTrimestres, and the other functions add figures for some of
 * those quarters under the same main operator. Nothing is deleted or looked up beforehand, so the
 * functions count on a database that does not hold these rows yet.
 */
#include "tests/support/test_report_seed.h"

#include "framework/data/kv_data.h"

#include <QDate>
#include <QVariant>
#include <utility>
#include <vector>

namespace diops::test {

namespace {

using TColumns = std::vector<std::pair<const char *, QVariant>>;

// Holds the connection without owning it, so the connection must outlive the seeder. Both methods
// go through that one connection, so an id is asked for in the same database the row is then
// written to.
class TSeeder {
public:
    explicit TSeeder(TKVConnection *connection) : m_connection(connection) {}

    // One row; table and column names are this file's own constants.
    void Insert(const char *table, const TColumns &columns) const
    {
        // Both lists grow in step, so the name at position i belongs to the marker :pi. For the
        // columns OPCAOID and ID_OPERADORA of Opcao the statement becomes "insert into Opcao
        // (OPCAOID, ID_OPERADORA) values (:p0, :p1)". The list must not be empty, as the statement
        // would then have no columns.
        QStringList names, params;
        for (size_t i = 0; i < columns.size(); ++i) {
            names << QLatin1String(columns[i].first);
            params << QStringLiteral(":p%1").arg(i);
        }
        TKVQueryPtr qry = KVData::CreateQuery(m_connection);
        // The three texts go in with a single arg call, which replaces all the places in one pass;
        // chained calls would search the text already inserted for further place markers.
        qry->SQL = QStringList{
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QLatin1String(table), names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")))};
        // Values are bound and not written into the text, so dates, integers and accented names
        // need no quoting. A column that is not in the list is absent from the statement
        // altogether, which is how the rows below leave fields unfilled.
        for (size_t i = 0; i < columns.size(); ++i)
            qry->SetParam(QStringLiteral("p%1").arg(i), columns[i].second);
        qry->ExecSQL(QStringLiteral("gravar as linhas de teste dos relatórios"));
    }

    // Callers ask for the id while they build the column list of a row, after the row before it
    // has been inserted. Asking for several ids ahead of the inserts would break that order.
    qint64 NextId(const char *table, const char *key) const
    {
        return KVData::GetNextId(QLatin1String(table), QLatin1String(key), m_connection);
    }

private:
    TKVConnection *m_connection;
};

QVariant dec(const char *text) { return QString::fromLatin1(text); }

// The main operator gets the same name, number and modality in every quarter, so a report can be
// run for any of them. The other two operators exist in 202304 only.
void operadoras(const TSeeder &s)
{
    for (const QString &t : SeedTrimestres())
        s.Insert("Operadora",
                 {{"ID_OPERADORA", SeedOperadora},
                  {"ID_TRIMESTRE", t},
                  {"NOME", SeedNomeOperadora},
                  {"CPF_CNPJ", SeedCNPJ},
                  {"ID_MODALIDADE", QStringLiteral("MEGRP")}});
    // clang-format off
    s.Insert("Operadora", {{"ID_OPERADORA", SeedAdministradora},
                           {"ID_TRIMESTRE", QStringLiteral("202304")},
                           {"NOME", QStringLiteral("Administradora de Benefícios Teste")},
                           {"CPF_CNPJ", QStringLiteral("22222222000122")},
                           {"ID_MODALIDADE", QStringLiteral("ADMIN")},
                           {"ID_SEGMENTACAO", QStringLiteral("ADMBF")}});
    // Unlike the administrator above, this row names no segmentation, so the column is left out of
    // the insert. The modality is what sets it apart from the main operator.
    s.Insert("Operadora", {{"ID_OPERADORA", SeedCooperativa},
                           {"ID_TRIMESTRE", QStringLiteral("202304")},
                           {"NOME", QStringLiteral("Cooperativa Médica Teste")},
                           {"CPF_CNPJ", QStringLiteral("33333333000133")},
                           {"ID_MODALIDADE", QStringLiteral("COOPM")}});
    // The id is the constant 1 and not one from NextId. The row applies to the main operator in
    // 202304 alone, so other quarters have no option row from here.
    s.Insert("Opcao", {{"OPCAOID", 1},
                       {"ID_OPERADORA", SeedOperadora},
                       {"ID_TRIMESTRE", QStringLiteral("202304")},
                       {"MOSTRARNOMEAPLICATIVO", QStringLiteral("Sim")}});
    // clang-format on
}

// The same four accounts go into 202304 and 201504, so figures expected for one quarter hold for
// the other too.
void balancete(const TSeeder &s)
{
    struct TConta {
        const char *conta, *descricao, *anterior, *debito, *credito, *final;
    };
    // Each row closes by itself as previous balance plus debit minus credit: 1000.00 + 500.00 -
    // 200.00 = 1300.00, 250.50 + 1234567.89 - 0.01 = 1234818.38, and -800.00 + 0 - 100.00 =
    // -900.00. Accounts do not add up to their parents: 121 is far larger than 12. Keep the row
    // sum when changing a figure, and do not expect a roll-up.
    const TConta contas[] = {
        {"1", "ATIVO", "1000.00", "500.00", "200.00", "1300.00"},
        {"12", "ATIVO CIRCULANTE", "1000.00", "500.00", "200.00", "1300.00"},
        {"121", "DISPONÍVEL", "250.50", "1234567.89", "0.01", "1234818.38"},
        {"2", "PASSIVO", "-800.00", "0", "100.00", "-900.00"},
    };
    for (const QString &t : {QStringLiteral("202304"), QStringLiteral("201504")})
        for (const TConta &c : contas)
            s.Insert("Balancete",
                     {{"ID_OPERADORA", SeedOperadora},
                      {"ID_TRIMESTRE", t},
                      {"ID_CONTA", QString::fromLatin1(c.conta)},
                      {"DESCRICAO", QString::fromUtf8(c.descricao)},
                      {"SALDO_ANTERIOR", dec(c.anterior)},
                      {"DEBITO", dec(c.debito)},
                      {"CREDITO", dec(c.credito)},
                      {"SALDO_FINAL", dec(c.final)}});
}

// Only 202304 has cash flow lines. Descriptions are read as UTF-8 because they hold accents; the
// identifiers and sequences are plain ASCII, for which Latin-1 is enough.
void fluxoCaixa(const TSeeder &s)
{
    struct TLinha {
        const char *id, *seq, *descricao, *valor, *m1, *m2, *m3;
    };
    // VALOR is the sum of the three months, and each group heading repeats the sum of its detail
    // lines. The total adds the headings only: 600.00 - 50.25 + 0 = 549.75, and for the first
    // month 200.00 - 50.25 = 149.75. Adding the detail lines as well would count every amount
    // twice.
    const TLinha linhas[] = {
        {"ATIVIDADES OPERACIONAIS", "A00", "ATIVIDADES OPERACIONAIS", "600.00", "200.00", "200.00", "200.00"},
        {"RECEBIMENTOS_PLANOS", "A01", "Recebimentos de Plano Saúde (+)", "600.00", "200.00", "200.00", "200.00"},
        {"ATIVIDADES DE INVESTIMENTO", "B00", "ATIVIDADES DE INVESTIMENTO", "-50.25", "-50.25", "0", "0"},
        {"RECEBIMENTO_VENDA_ATIVO", "B01", "Recebimento de Venda de Ativo Imobilizado", "-50.25", "-50.25", "0", "0"},
        {"ATIVIDADES DE FINANCIAMENTO", "C00", "ATIVIDADES DE FINANCIAMENTO", "0", "0", "0", "0"},
        {"TOTAL", "T00", "VARIAÇÃO LÍQUIDA DO CAIXA", "549.75", "149.75", "200.00", "200.00"},
    };
    for (const TLinha &l : linhas)
        s.Insert("Fluxo_Caixa",
                 {{"ID_OPERADORA", SeedOperadora},
                  {"ID_TRIMESTRE", QStringLiteral("202304")},
                  {"ID_IDENTIFICADOR", QString::fromLatin1(l.id)},
                  {"ID_SEQUENCIA", QString::fromLatin1(l.seq)},
                  {"DESCRICAO", QString::fromUtf8(l.descricao)},
                  {"VALOR", dec(l.valor)},
                  {"VALOR_MES1", dec(l.m1)},
                  {"VALOR_MES2", dec(l.m2)},
                  {"VALOR_MES3", dec(l.m3)}});
}

// The IN 24 tables, which hold the quarters from 200901.
void idadeSaldo(const TSeeder &s)
{
    // Each quarter gets the same two asset rows and one liability row. The asset row of day 0
    // carries a negative amount and no TOTAL, so a sum over INDIVIDUAL_PRE gives 100.00 - 7.00 =
    // 93.00, while a sum over TOTAL gives 140.50.
    for (const QString &q :
         {QStringLiteral("200904"), QStringLiteral("201204"), QStringLiteral("201704"), QStringLiteral("201804")}) {
        // clang-format off
        s.Insert("Idade_Saldo_Ativo_IN24", {{"ID_OPERADORA", SeedOperadora},
                                            {"ID_TRIMESTRE", q},
                                            {"DIAS", 0},
                                            {"DIAS_DESCRICAO", QStringLiteral("(-)Faturamento Antecipado")},
                                            {"INDIVIDUAL_PRE", dec("-7.00")}});
        // TOTAL covers the two plan amounts, 100.00 + 40.50 = 140.50. The operator credits stand
        // outside it and have a split of their own, 3.00 + 5.00 = 8.00.
        s.Insert("Idade_Saldo_Ativo_IN24", {{"ID_OPERADORA", SeedOperadora},
                                            {"ID_TRIMESTRE", q},
                                            {"DIAS", 30},
                                            {"DIAS_DESCRICAO", QStringLiteral("A vencer")},
                                            {"INDIVIDUAL_PRE", dec("100.00")},
                                            {"COLETIVO_POS", dec("40.50")},
                                            {"CREDITO_OPERADORAS", dec("8.00")},
                                            {"CREDITO_OPERADORAS_PRE", dec("3.00")},
                                            {"CREDITO_OPERADORAS_POS", dec("5.00")},
                                            {"TOTAL", dec("140.50")}});
        // TOTAL_PLANO is 1.50 + 70.00 = 71.50; the 2.25 of TITULOSENCARGOS is not part of it.
        s.Insert("Idade_Saldo_Passivo_IN24", {{"ID_OPERADORA", SeedOperadora},
                                              {"ID_TRIMESTRE", q},
                                              {"DIAS", 30},
                                              {"DIAS_DESCRICAO", QStringLiteral("A vencer")},
                                              {"EVENTOSSUS", dec("1.50")},
                                              {"EVENTO_LIQUIDAR", dec("70.00")},
                                              {"TITULOSENCARGOS", dec("2.25")},
                                              {"TOTAL_PLANO", dec("71.50")}});
        // clang-format on
    }
}

// A medical row with its totals and every event column of one line filled, a
// medical row whose total is 0, and a dental row.
void cobertura(const TSeeder &s)
{
    // The three accounts repeat unchanged in five quarters. In the first one TOTALRP is 11.00 +
    // 12.00 = 23.00 and TOTALTT equals it, so the totals 1.10, 4.00 and -2.00 of the other groups
    // are not included in TOTALTT.
    for (const QString &t : {QStringLiteral("201504"),
                             QStringLiteral("201604"),
                             QStringLiteral("201704"),
                             QStringLiteral("201804"),
                             QStringLiteral("202304")}) {
        // clang-format off
        s.Insert("Cobert_Assist", {{"ID_OPERADORA", SeedOperadora},
                                   {"ID_TRIMESTRE", t},
                                   {"ID_CONTA", QStringLiteral("411111011")},
                                   {"TIPO", QStringLiteral("H")},
                                   {"DESCRICAO", QStringLiteral("Eventos de Médico-Hospitalar")},
                                   {"VALORCONSULTARP", dec("11.00")},
                                   {"VALOREXAMERP", dec("12.00")},
                                   {"TOTALRP", dec("23.00")},
                                   {"TOTALTT", dec("23.00")},
                                   {"TOTALOU", dec("1.10")},
                                   {"VALORCONSULTAAC", dec("4.00")},
                                   {"TOTALAC", dec("4.00")},
                                   {"VALORCONSULTACC", dec("-2.00")},
                                   {"TOTALCC", dec("-2.00")}});
        // The zero is written explicitly, so this row holds a total of 0 and not an empty one.
        // Dropping the column would turn it into a different case.
        s.Insert("Cobert_Assist", {{"ID_OPERADORA", SeedOperadora},
                                   {"ID_TRIMESTRE", t},
                                   {"ID_CONTA", QStringLiteral("411121011")},
                                   {"TIPO", QStringLiteral("H")},
                                   {"DESCRICAO", QStringLiteral("Conta Sem Movimento")},
                                   {"TOTALTT", dec("0")}});
        // TIPO is O here and H in the two rows above, and the amount sits in the dental column:
        // 9.90 is its only event value and thus both of its totals.
        s.Insert("Cobert_Assist", {{"ID_OPERADORA", SeedOperadora},
                                   {"ID_TRIMESTRE", t},
                                   {"ID_CONTA", QStringLiteral("411211011")},
                                   {"TIPO", QStringLiteral("O")},
                                   {"DESCRICAO", QStringLiteral("Eventos Odontológicos")},
                                   {"VALORODONTOLOGICORP", dec("9.90")},
                                   {"TOTALRP", dec("9.90")},
                                   {"TOTALTT", dec("9.90")}});
        // clang-format on
    }
}

// Two tax accounts of the chart of 2023; the first has a tax row and a row without
// tax type, the second none.
void tributos(const TSeeder &s)
{
    // One quarter serves the whole function, so the chart accounts, the account balances and the
    // tax rows are read together for 202304.
    const QString t = QStringLiteral("202304");
    const std::pair<const char *, const char *> contas[] = {{"2188", "TRIBUTOS PARCELADOS"},
                                                            {"2189", "OUTROS TRIBUTOS"}};
    for (const auto &[conta, descricao] : contas) {
        // The account is added to the chart RN472 before its balance row. The chart row carries no
        // operator or quarter: it belongs to the chart and not to the main operator.
        s.Insert("PlanoContaEstrutura",
                 {{"PLANOCONTAESTRUTURAID", s.NextId("PlanoContaEstrutura", "PlanoContaEstruturaID")},
                  {"PLANOCONTAID", QStringLiteral("RN472")},
                  {"ID_CONTA", QString::fromLatin1(conta)},
                  {"DESCRICAO", QString::fromLatin1(descricao)}});
        // Both accounts get the same figures, which close as 1000.00 - 100.00 + 10.00 = 910.00. A
        // total over the two accounts is therefore 1820.00.
        s.Insert("Tributo_Conta",
                 {{"ID_OPERADORA", SeedOperadora},
                  {"ID_TRIMESTRE", t},
                  {"ID_CONTA", QString::fromLatin1(conta)},
                  {"DTCOMPETENCIA", QDate(2023, 12, 31)},
                  {"VALORINICIALTRIM", dec("1000.00")},
                  {"VALORPAGOTRIM", dec("100.00")},
                  {"VALORATUALMONE", dec("10.00")},
                  {"VALORSALDOFINALTRIM", dec("910.00")}});
    }
    // The closing balance follows from the quarter's own columns: 4900.00 - 100.00 + 10.00 =
    // 4810.00. The instalments agree with it at 100.00 each: 60 make the 6000.00 financed, and the
    // 49 still owed make 4900.00.
    s.Insert("Tributo_Saldo",
             {{"ID_OPERADORA", SeedOperadora},
              {"ID_TRIMESTRE", t},
              {"ID_CONTA", QStringLiteral("2188")},
              {"SEQUENCIA", 1},
              {"TIPOIMPOSTO", QStringLiteral("IR")},
              {"NOMEIMPOSTO", QStringLiteral("Imposto de Renda")},
              {"DATACOMPETENCIA", QDate(2023, 6, 30)},
              {"QTDEPARCELAS", 60},
              {"VALORTOTALFINANCIADO", dec("6000.00")},
              {"VALORTOTALPAGO", dec("1200.00")},
              {"VALORSALDOTRIM", dec("4900.00")},
              {"QTDEPARCELASDEVIDAS", 49},
              {"VALORPAGOTRIM", dec("100.00")},
              {"QTDEPARCELASPAGAS", 1},
              {"VALORATUALMONE", dec("10.00")},
              {"VALORSALDOFINALTRIM", dec("4810.00")}});
    // Sequence 2 keeps this row apart from the first under the same account. Its 999.00 makes it
    // visible in a sum: the financed total is 6000.00 without it and 6999.00 with it.
    s.Insert("Tributo_Saldo",
             {{"ID_OPERADORA", SeedOperadora},
              {"ID_TRIMESTRE", t},
              {"ID_CONTA", QStringLiteral("2188")},
              {"SEQUENCIA", 2},
              {"NOMEIMPOSTO", QStringLiteral("Linha sem tipo")},
              {"VALORTOTALFINANCIADO", dec("999.00")}});
}

// Writes each line to two tables under the same account and description, for 201904 only. The
// amounts differ by table, 1.00 and 2.00 against 3.00 and 4.00, so a value read from the wrong
// table or column shows.
void contrapEvento2018(const TSeeder &s)
{
    const QString t = QStringLiteral("201904");
    const std::pair<const char *, const char *> linhas[] = {{"1", "Cobertura Assistencial"},
                                                            {"11", "Planos Individuais"}};
    for (const auto &[conta, descricao] : linhas) {
        s.Insert("ContrapCorresp2018",
                 {{"CONTRAPCORRESP2018ID", s.NextId("ContrapCorresp2018", "ContrapCorresp2018ID")},
                  {"ID_OPERADORA", SeedOperadora},
                  {"ID_TRIMESTRE", t},
                  {"CONTA", QString::fromLatin1(conta)},
                  {"DESCRICAO", QString::fromLatin1(descricao)},
                  {"VLPRECCPRE", dec("1.00")},
                  {"VLPOSCCPOS", dec("2.00")}});
        // This id is counted on its own table and key; the two rows of one line are matched by
        // account and not by id.
        s.Insert("ContrapEvento2018",
                 {{"CONTRAPEVENTO2018ID", s.NextId("ContrapEvento2018", "ContrapEvento2018ID")},
                  {"ID_OPERADORA", SeedOperadora},
                  {"ID_TRIMESTRE", t},
                  {"CONTA", QString::fromLatin1(conta)},
                  {"DESCRICAO", QString::fromLatin1(descricao)},
                  {"VLPRECRPRO", dec("3.00")},
                  {"VLPOSCRASS", dec("4.00")}});
    }
}

// The total is the sum of the two lines before it, -15.50 + 5.00 = -10.50, so the result stays
// negative. Both quarters hold the same three lines.
void lucroPrejuizo(const TSeeder &s)
{
    for (const QString &t : {QStringLiteral("201504"), QStringLiteral("201604")}) {
        // clang-format off
        s.Insert("Lucro_Prejuizo", {{"ID_OPERADORA", SeedOperadora},
                                    {"ID_TRIMESTRE", t},
                                    {"ID_IDENTIFICADOR", QStringLiteral("RESULTADO_PERIODO")},
                                    {"VALOR", dec("-15.50")}});
        s.Insert("Lucro_Prejuizo", {{"ID_OPERADORA", SeedOperadora},
                                    {"ID_TRIMESTRE", t},
                                    {"ID_IDENTIFICADOR", QStringLiteral("OUTROS")},
                                    {"VALOR", dec("5.00")}});
        s.Insert("Lucro_Prejuizo", {{"ID_OPERADORA", SeedOperadora},
                                    {"ID_TRIMESTRE", t},
                                    {"ID_IDENTIFICADOR", QStringLiteral("TOTAL")},
                                    {"VALOR", dec("-10.50")}});
        // clang-format on
    }
}

} // namespace

// The quarters in which the main operator exists. Those used by the seeding functions are all in
// this list, so a quarter added to one of them belongs here too. The quarters 201104, 202104 and
// 202204 get an operator row and no figures, which suits a report without data.
QStringList SeedTrimestres()
{
    return {QStringLiteral("200904"),
            QStringLiteral("201104"),
            QStringLiteral("201204"),
            QStringLiteral("201504"),
            QStringLiteral("201604"),
            QStringLiteral("201704"),
            QStringLiteral("201804"),
            QStringLiteral("201904"),
            QStringLiteral("202104"),
            QStringLiteral("202204"),
            QStringLiteral("202304")};
}

void SeedReportRows(TKVConnection *connection)
{
    const TSeeder s(connection);
    operadoras(s);
    balancete(s);
    fluxoCaixa(s);
    idadeSaldo(s);
    cobertura(s);
    tributos(s);
    contrapEvento2018(s);
    lucroPrejuizo(s);
}

} // namespace diops::test
