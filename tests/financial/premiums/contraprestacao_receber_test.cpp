/*
 * Checks the sign rule and the subtotals that work on a quarter's lines by their code. The same
 * rules are exercised on a memory table like the window's, on plain line structs and on stored
 * rows of two operators. Signs have to be set before subtotals are calculated, because a subtotal
 * adds the amounts as it finds them. The database tests create the structure of a quarter first,
 * then write single amounts, run the static method over everything stored and read the amounts
 * back.
 */
#include "entities/quadros/cp_receber_entity.h"
#include "financial/premiums/contraprestacao_receber.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace contraprestacao_receber_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The codes of a quarter's lines (no 7) and the window's separator 99.
std::vector<int> CodigosDoQuadro()
{
    // 28 codes plus the separator make 29 rows. The order here is the row order, so codes 0 to 6
    // sit at the record number equal to their code.
    std::vector<int> codigos;
    for (int c = 0; c <= 28; ++c)
        if (c != 7)
            codigos.push_back(c);
    codigos.push_back(99);
    return codigos;
}

// Two amount columns; every line typed as its code in reais and cents ("3.03"),
// negative on the lines listed.
void PreencherTabela(TKVMemTable &t, const std::vector<int> &negativos)
{
    // The fields have to be defined before Open, and rows can be appended only after it.
    t.Clear();
    t.AddField(u"Codigo"_s, TKVDataType::Integer);
    t.AddField(u"Descricao"_s, TKVDataType::String, 150);
    t.AddField(u"ContraprestacaoIndividualMes1"_s, TKVDataType::Currency);
    t.AddField(u"ProvisionadoColetivoMes3"_s, TKVDataType::Currency);
    t.Open();
    for (int c : CodigosDoQuadro()) {
        t.Append();
        t.SetFieldByName(u"Codigo"_s, c);
        const bool negativo = std::find(negativos.begin(), negativos.end(), c) != negativos.end();
        // The cents repeat the code in two digits: 3 gives 3.03 and 28 gives 28.28. Each line has
        // its own amount, so a line missing from a sum, or wrongly in it, shows in the total.
        const QString valor =
            u"%1%2.%3"_s.arg(negativo ? u"-"_s : QString()).arg(c).arg(c % 100, 2, 10, QLatin1Char('0'));
        t.SetFieldByName(u"ContraprestacaoIndividualMes1"_s, valor);
        t.SetFieldByName(u"ProvisionadoColetivoMes3"_s, c == 5 ? QVariant() : QVariant(valor));
        t.Post();
    }
}

// Finds the line by scanning, which moves the cursor. A null amount gives an empty text and a code
// not in the table gives "sem linha", so the two cannot be confused.
QString ValorDaLinha(TKVMemTable &t, int codigo, const QString &campo)
{
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(u"Codigo"_s).toInt() == codigo)
            return t.IsNull(campo) ? QString() : KVDataAmount::FromVariant(t.FieldByName(campo)).ToDecimalText(2);
    return u"sem linha"_s;
}

TEST(ContraprestacaoReceber, SignsThenSubtotalsOnTheWindowsTable)
{
    TKVMemTable t;
    // Lines typed with the wrong sign: 3 negative, every line from 20 on positive.
    PreencherTabela(t, {3, 27});
    t.First();
    t.Next();
    t.Next(); // on code 2
    TContraprestacaoReceber::ConfigurarSinal(t);
    TContraprestacaoReceber::Calcular(t);
    // Records count from 0, so code 2 is record 2. Both calls must put the cursor back where the
    // user had it.
    EXPECT_EQ(t.RecNo(), 2);

    const QString m1 = u"ContraprestacaoIndividualMes1"_s;
    const QString m3 = u"ProvisionadoColetivoMes3"_s;
    // Subtotal 0 is 1.01 + 2.02 + 3.03 + 4.04 + 5.05 + 6.06 = 21.21, and 16.16 without the 5.05.
    // Subtotal 20 is -(21.21 + 22.22 + 23.23 + 24.24 + 25.25) = -116.15, where the cents carry
    // over. The amounts first typed on the subtotal lines are overwritten.
    const struct {
        int codigo;
        const char *mes1, *mes3;
    } casos[] = {
        {3, "3.03", "3.03"},        // -3.03 typed: stored positive
        {22, "-22.22", "-22.22"},   // 22.22 typed: stored negative
        {27, "27.27", "27.27"},     // never negative
        {26, "-26.26", "-26.26"},   // never positive, outside every sum
        {28, "28.28", "28.28"},     // no sign rule, outside every sum
        {99, "99.99", "99.99"},     // the separator is left alone
        {0, "21.21", "16.16"},      // 1+2+3+4+5+6 (no line 7; line 5 empty in the second column)
        {8, "84.84", "84.84"},      // 9 to 15
        {16, "54.54", "54.54"},     // 17 to 19
        {20, "-116.15", "-116.15"}, // 21 to 25, negative lines
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ValorDaLinha(t, c.codigo, m1), QString::fromLatin1(c.mes1)) << c.codigo;
        EXPECT_EQ(ValorDaLinha(t, c.codigo, m3), QString::fromLatin1(c.mes3)) << c.codigo;
    }
    EXPECT_EQ(ValorDaLinha(t, 5, m3), QString()); // an empty amount stays empty
}

TEST(ContraprestacaoReceber, SignRuleByCode)
{
    const struct {
        int codigo;
        const char *digitado, *gravado;
    } casos[] = {{3, "-100", "100"},
                 {22, "100", "-100"},
                 {0, "-1", "1"},
                 {19, "-0.01", "0.01"},
                 {20, "5", "-5"},
                 {26, "5", "-5"},
                 {27, "-7", "7"},
                 {28, "-7", "-7"},
                 {28, "7", "7"},
                 {1, "0", "0"},
                 {25, "-3", "-3"}};
    for (const auto &c : casos) {
        // One line with one amount; the rule changes the vector in place.
        std::vector<TCPReceberValores> linhas{{c.codigo, {TKVCurrency::ParseDecimal(QString::fromLatin1(c.digitado))}}};
        TContraprestacaoReceber::ConfigurarSinalLinhas(linhas);
        EXPECT_EQ(linhas[0].valores[0], TKVCurrency::ParseDecimal(QString::fromLatin1(c.gravado)))
            << c.codigo << ' ' << c.digitado;
    }
}

// The stored lines of a quarter's month of one operator.
QString Gravado(const TestDatabase &db,
                const QString &operadora,
                const QString &anoMes,
                const QString &identificador,
                const QString &coluna = u"ContraprestacaoIndividual"_s)
{
    // The operator is stored on CPReceber and not on the line, so the join is what tells apart two
    // operators with the same month and identifier.
    return db.scalar(u"select l.%1 from CPReceberLancamento l join CPReceber c on c.CPReceberID = l.CPReceberID "
                     "where c.OperadoraID = '%2' and l.AnoMes = '%3' and l.Identificador = '%4'"_s.arg(
                         coluna, operadora, anoMes, identificador));
}

void Gravar(const TestDatabase &db,
            const QString &operadora,
            const QString &anoMes,
            const QString &identificador,
            const QString &valor,
            const QString &coluna = u"ContraprestacaoIndividual"_s)
{
    // The subselect must give a single CPReceberID, so the operator may have only one CPReceber
    // row. The amount goes into the SQL unquoted and needs a decimal point.
    db.exec({u"update CPReceberLancamento set %1 = %2 where AnoMes = '%3' and Identificador = '%4' and "
             "CPReceberID = (select CPReceberID from CPReceber where OperadoraID = '%5')"_s.arg(
                 coluna, valor, anoMes, identificador, operadora)});
}

TEST(ContraprestacaoReceber, RecalculatingEveryQuarterKeepsEachOperatorsLinesApart)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"111111"_s, u"201604"_s);
    AddQuarter(db, u"222222"_s, u"201604"_s);
    TCPReceberDAL().CriarEstrutura(u"111111"_s, u"201604"_s);
    TCPReceberDAL().CriarEstrutura(u"222222"_s, u"201604"_s);
    // Both operators get amounts in the same month and line. Mixed together, SI_MES would be
    // 1000000.35 instead of 0.3 and 1000000.05.
    Gravar(db, u"111111"_s, u"201612"_s, u"VENCIDOS_30"_s, u"0.10"_s);
    Gravar(db, u"111111"_s, u"201612"_s, u"VENCIDOS_30_60"_s, u"0.2"_s);
    Gravar(db, u"222222"_s, u"201612"_s, u"VENCIDOS_30"_s, u"1000000.05"_s);
    Gravar(db, u"222222"_s, u"201610"_s, u"NOVAS_CP_RECEBER_MES_4"_s, u"-3"_s, u"ProvisionadoColetivo"_s);
    Gravar(db, u"222222"_s, u"201610"_s, u"BAIXA_MES_CP"_s, u"-9"_s, u"ProvisionadoColetivo"_s);
    // A stale subtotal, which the recalculation must replace with 0.10 + 0.2 = 0.3.
    Gravar(db, u"111111"_s, u"201612"_s, u"SI_MES"_s, u"77"_s);

    TContraprestacaoReceber::RecalcularTodosTrimestres();

    EXPECT_EQ(Gravado(db, u"111111"_s, u"201612"_s, u"SI_MES"_s), u"0.3"_s);
    EXPECT_EQ(Gravado(db, u"222222"_s, u"201612"_s, u"SI_MES"_s), u"1000000.05"_s);
    // The -9 of BAIXA_MES_CP is not part of this total, or it would be -12. The amount keeps its
    // minus, so the recalculation sums what is stored.
    EXPECT_EQ(Gravado(db, u"222222"_s, u"201610"_s, u"TT_NOVAS_CONST"_s, u"ProvisionadoColetivo"_s), u"-3"_s);
    EXPECT_EQ(Gravado(db, u"111111"_s, u"201610"_s, u"TT_NOVAS_CONST"_s, u"ProvisionadoColetivo"_s), u"0"_s);
    EXPECT_EQ(Gravado(db, u"111111"_s, u"201611"_s, u"SI_MES"_s), u"0"_s);
    // Lines that are no subtotal stay as stored.
    EXPECT_EQ(Gravado(db, u"111111"_s, u"201612"_s, u"VENCIDOS_30_60"_s), u"0.2"_s);
    EXPECT_EQ(Gravado(db, u"111111"_s, u"201612"_s, u"VENCIDOS_60_90"_s), u"0"_s);
}

TEST(ContraprestacaoReceber, SignRuleOverEveryStoredLine)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"111111"_s, u"201601"_s);
    AddQuarter(db, u"222222"_s, u"201602"_s);
    TCPReceberDAL().CriarEstrutura(u"111111"_s, u"201601"_s);
    TCPReceberDAL().CriarEstrutura(u"222222"_s, u"201602"_s);
    // The rule goes by code but stored lines carry an identifier, so the 2016 layout is asked
    // which identifier belongs to each code.
    const QString codigo3 = db.scalar(
        u"select Identificador from MovimentacaoDIOPS where Ano = '2016' and Codigo = 3"_s);
    const QString codigo22 = db.scalar(
        u"select Identificador from MovimentacaoDIOPS where Ano = '2016' and Codigo = 22"_s);
    // One wrong sign for each direction, in different operators, quarters and columns, and one
    // amount that is already right.
    Gravar(db, u"111111"_s, u"201601"_s, codigo3, u"-100"_s);
    Gravar(db, u"222222"_s, u"201606"_s, codigo22, u"100"_s, u"ProvisionadoIndividual"_s);
    Gravar(db, u"222222"_s, u"201606"_s, codigo3, u"12.34"_s);

    TContraprestacaoReceber::ConfigurarSinal();

    EXPECT_EQ(Gravado(db, u"111111"_s, u"201601"_s, codigo3), u"100"_s);
    EXPECT_EQ(Gravado(db, u"222222"_s, u"201606"_s, codigo22, u"ProvisionadoIndividual"_s), u"-100"_s);
    EXPECT_EQ(Gravado(db, u"222222"_s, u"201606"_s, codigo3), u"12.34"_s);
    // A column nobody wrote to must not gain amounts.
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where ContraprestacaoColetivo <> 0"_s), 0);
}

} // namespace

} // namespace contraprestacao_receber_test
