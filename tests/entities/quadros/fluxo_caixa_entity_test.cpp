/*
 * Checks the code lists behind the cash flow and the profit and loss layouts, and then the
 * arithmetic done on a stored cash flow quarter. The built-in lists are the reference: tables are
 * read back in the same text form and compared line by line. For the cash flow, addLines stores
 * rows as text, a data access method recalculates, and value reads one column back as text with
 * two decimals, so cents are compared exactly. Totals are recalculated in place from the rows
 * found by their sequence codes, which is why the rows given to a test decide what it proves.
 */
#include "entities/model/entity_amount.h"
#include "entities/quadros/fluxo_caixa_entity.h"
#include "entities/reference/tb_fluxo_caixa_entity.h"
#include "entities/reference/tb_lucro_prejuizo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace fluxo_caixa_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// The table's rows in id order, written as the built-in lines are.
QStringList storedLines(const QString &table, const QString &idColumn)
{
    QStringList lines;
    // The column order must stay that of the built-in lines,
    // code;sequence;identifier;description;year, because the fields are joined in the order
    // selected and compared as whole strings.
    auto q = KVData::CreateQuery(u"select codigo, id_sequencia, id_identificador, descricao, ano from "_s + table +
                                 u" order by "_s + idColumn);
    for (q->Open(u"ler as linhas da tabela"_s); !q->Eof(); q->Next()) {
        QStringList f;
        for (int i = 0; i < 5; ++i)
            f << q->FieldValue(i).toString();
        lines << f.join(u';');
    }
    return lines;
}

QStringList cashFlowList()
{
    QStringList sl;
    TTB_FluxoCaixaBLL().GetSLTabela(sl);
    return sl;
}

// Amounts are text, so a value such as 1234567890.12 is never rounded by a double on its way to
// the query. The monthly amounts default to zero for tests that look only at the quarter.
struct Line {
    const char *seq;
    const char *ident;
    const char *desc;
    const char *valor;
    const char *m1 = "0";
    const char *m2 = "0";
    const char *m3 = "0";
};

void addLines(TestDatabase &db, const QString &op, const QString &tri, std::initializer_list<Line> lines)
{
    auto q = KVData::CreateQuery();
    q->SQL
        << u"insert into fluxo_caixa (id_operadora, id_trimestre, id_identificador, id_sequencia, descricao, valor,"_s
        << u" valor_mes1, valor_mes2, valor_mes3) values (:o, :t, :i, :s, :d, :v, :m1, :m2, :m3)"_s;
    // One query object serves all the lines, so each pass sets every parameter again; one left out
    // could keep the value of the line before.
    for (const Line &l : lines) {
        q->SetParam(u"o"_s, op);
        q->SetParam(u"t"_s, tri);
        q->SetParam(u"i"_s, QString::fromUtf8(l.ident));
        q->SetParam(u"s"_s, QString::fromUtf8(l.seq));
        q->SetParam(u"d"_s, QString::fromUtf8(l.desc));
        q->SetParam(u"v"_s, QString::fromUtf8(l.valor));
        q->SetParam(u"m1"_s, QString::fromUtf8(l.m1));
        q->SetParam(u"m2"_s, QString::fromUtf8(l.m2));
        q->SetParam(u"m3"_s, QString::fromUtf8(l.m3));
        q->ExecSQL(u"gravar a linha do fluxo de caixa"_s);
    }
}

// Column of one line as decimal text ("150.00").
QString value(const QString &op, const QString &tri, const QString &ident, const QString &column = u"valor"_s)
{
    auto q = KVData::CreateQuery(
        u"select "_s + column +
        u" from fluxo_caixa where id_operadora = :o and id_trimestre = :t and id_identificador = :i"_s);
    q->SetParam(u"o"_s, op);
    q->SetParam(u"t"_s, tri);
    q->SetParam(u"i"_s, ident);
    q->Open(u"ler o valor do fluxo de caixa"_s);
    // A missing row gives "?", which no amount can equal, so a wrong identifier fails visibly and
    // does not pass as zero.
    if (q->Eof())
        return u"?"_s;
    // Amount columns are recognised by their name prefix and written with two decimals. Other
    // columns, such as id_sequencia, are returned as stored.
    if (column.startsWith(u"valor"_s))
        return KVEntityAmount::FromVariant(q->FieldValue(0)).ToDecimalText(2);
    return q->FieldValue(0).toString();
}

// Valid only for operator 000001, the one used by the test that renumbers sequences.
QString sequence(const QString &tri, const QString &ident) { return value(u"000001"_s, tri, ident, u"id_sequencia"_s); }

} // namespace

TEST(LayoutCodeLists, NewDatabaseHoldsTheBuiltInListsRowForRow)
{
    TestDatabase db{TDatabaseContent::Template};
    const QStringList cash = cashFlowList();
    // Stops the test on a wrong size, because the fixed positions read below, up to 73, would
    // otherwise lie outside the list.
    ASSERT_EQ(cash.size(), 74);
    EXPECT_EQ(storedLines(u"TB_FluxoCaixa"_s, u"TB_FluxoCaixaID"_s), cash);
    // The year is the last field of a line, so the semicolon and year pick one layout: 37 lines
    // for 2008 and 37 for 2016, 74 in all.
    EXPECT_EQ(cash.filter(u";2008"_s).size(), 37);
    EXPECT_EQ(cash.filter(u";2016"_s).size(), 37);
    EXPECT_EQ(cash.at(1), u"101;A01;RECEBIMENTOS_PLANOS;Recebimentos de Plano Saúde (+);2008"_s);
    EXPECT_EQ(cash.at(35),
              u"115;C11;OUTROS_PAGAMENTOS_FIN;Outros Pagamentos das Atividades de Financiamento (-);2008"_s);
    EXPECT_EQ(cash.at(73), u"400;T00;CAIXA LIQUÍDO;CAIXA LIQUÍDO;2016"_s);
    EXPECT_EQ(
        db.count(u"select count(*) from TB_FluxoCaixa where ano = '2016' and id_sequencia in ('C04', 'C05', 'C10')"_s),
        0);

    QStringList pl;
    TTB_Lucro_PrejuizoBLL().GetSLTabela(pl);
    ASSERT_EQ(pl.size(), 17);
    EXPECT_EQ(storedLines(u"TB_Lucro_Prejuizo"_s, u"TB_Lucro_PrejuizoID"_s), pl);
    EXPECT_EQ(pl.at(12), u"5;04;JUROS_CAPITAL_PROPRIO;Juros sobre capital próprio (-);2016"_s);
    // The identifier has a line in one of the layouts only.
    EXPECT_EQ(pl.filter(u"RESULTADO_PERIODO"_s).size(), 1);
}

TEST(LayoutCodeLists, CodesOfIdentifiersComeFromThe2016Layout)
{
    TestDatabase db{TDatabaseContent::Template};
    TTB_FluxoCaixaDAL cash;
    EXPECT_EQ(cash.GetCodigoFromIdentificador(u"RECEBIMENTOS_PLANOS"_s), u"101"_s);
    EXPECT_EQ(cash.GetCodigoFromIdentificador(u"OUTROS_PAGAMENTOS_FIN"_s), u"308"_s); // 115 in 2008
    EXPECT_EQ(cash.GetCodigoFromIdentificador(u"ATIVIDADES DE FINANCIAMENTO"_s), QString());
    // The quotes are part of the text searched for. If they ended the literal, the condition would
    // be true for every row and some code would come back.
    EXPECT_EQ(cash.GetCodigoFromIdentificador(u"x' or '1'='1"_s), QString());
    TTB_Lucro_PrejuizoDAL pl;
    EXPECT_EQ(pl.GetCodigoFromIdentificador(u"JUROS_CAPITAL_PROPRIO"_s), u"5"_s);
    // The identifier does occur in the built-in list, but the search gives an empty code for it.
    EXPECT_EQ(pl.GetCodigoFromIdentificador(u"RESULTADO_PERIODO"_s), QString());
}

TEST(LayoutCodeLists, LoadingTheCashFlowTableIsAllOrNothing)
{
    TestDatabase db{TDatabaseContent::Template};
    TTB_FluxoCaixaDAL dal;
    // The exception's message is compared too, which EXPECT_THROW could not do. It is the text of
    // the first line, the one that collides with a row already stored, and the count of 74
    // afterwards shows that nothing was added or lost.
    try {
        dal.AtualizarTabela2();
        FAIL() << "the lines are already there";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), cashFlowList().first());
    }
    EXPECT_EQ(db.count(u"select count(*) from TB_FluxoCaixa"_s), 74);

    // With the table emptied, the same load succeeds and the ids start at 1 again, so the order by
    // id matches the list.
    db.exec({u"delete from TB_FluxoCaixa"_s});
    dal.AtualizarTabela2();
    EXPECT_EQ(storedLines(u"TB_FluxoCaixa"_s, u"TB_FluxoCaixaID"_s), cashFlowList());
    EXPECT_EQ(db.count(u"select min(TB_FluxoCaixaID) from TB_FluxoCaixa"_s), 1);

    db.exec({u"delete from TB_FluxoCaixa"_s});
    dal.AtualizarTabela(); // without the codes
    EXPECT_EQ(db.count(u"select count(*) from TB_FluxoCaixa where codigo is null"_s), 74);
}

TEST(LayoutCodeLists, ProfitAndLossTableIsReplacedWhole)
{
    TestDatabase db{TDatabaseContent::Template};
    // Damages the table in two ways, by removing the 2016 lines and adding a foreign row with id
    // 90. Equality with the list afterwards needs both undone.
    db.exec(
        {u"delete from TB_Lucro_Prejuizo where ano = '2016'"_s,
         u"insert into TB_Lucro_Prejuizo (TB_Lucro_PrejuizoID, id_identificador, ano, id_sequencia, descricao, codigo) "
         "values (90, 'SOBRA', '2016', '77', 'Sobra', 77)"_s});
    TTB_Lucro_PrejuizoDAL dal;
    QStringList pl;
    TTB_Lucro_PrejuizoBLL().GetSLTabela(pl);
    // The first run repairs the damaged table, and the second starts from a complete one and must
    // neither fail nor add duplicates.
    for (int run = 0; run < 2; ++run) {
        dal.AtualizarTabela();
        EXPECT_EQ(storedLines(u"TB_Lucro_Prejuizo"_s, u"TB_Lucro_PrejuizoID"_s), pl);
    }
}

TEST(LayoutCodeLists, ProfitAndLossChecksNameEmptyLabels)
{
    TTB_Lucro_PrejuizoModel m;
    m.SetValue(u"id_identificador"_s, u"OUTROS"_s);
    TTB_Lucro_PrejuizoBLL bll;
    EXPECT_FALSE(bll.IsValid(m, true));
    // With only the identifier filled in, exactly two fields are reported.
    ASSERT_EQ(bll.GetAlertList().Count(), 2);
}

TEST(FluxoCaixa, SectionTotalsOfAQuarterAreExact)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"000001"_s, u"201601"_s);
    // The amounts on the header rows, 999, 5 and 888, are stale on purpose: they must be replaced
    // and must not enter any sum.
    addLines(db,
             u"000001"_s,
             u"201601"_s,
             {{"A00", "ATIVIDADES OPERACIONAIS", "ATIVIDADES OPERACIONAIS", "999"},
              {"A01", "RECEBIMENTOS_PLANOS", "Recebimentos (+)", "0.10"},
              {"A02", "RESGATE_APLICACOES", "Resgate (+)", "0.20"},
              {"A07", "PESSOAL", "Pagamentos de Pessoal (-)", "-0.05"},
              {"B00", "ATIVIDADES DE INVESTIMENTO", "ATIVIDADES DE INVESTIMENTO", "5"},
              // the financing header with the 2016 sequence of older databases
              {"C", "ATIVIDADE_FINANCIAMENTO_REC", "ATIVIDADES DE FINANCIAMENTO", "7"},
              {"C01", "INTEGRALIZACAO_CAPITAL", "Integralização (+)", "1234567890.12"},
              {"T00", "CAIXA LIQUÍDO", "CAIXA LIQUÍDO", "888"}});
    TFluxo_CaixaDAL().RecalcularTotais(u"000001"_s, u"201601"_s);
    const auto v = [](const char *ident) { return value(u"000001"_s, u"201601"_s, QString::fromUtf8(ident)); };
    // The operating section is 0.10 + 0.20 - 0.05 = 0.25, without its header's old 999.
    EXPECT_EQ(v("ATIVIDADES OPERACIONAIS"), u"0.25"_s);
    EXPECT_EQ(v("ATIVIDADES DE INVESTIMENTO"), u"0.00"_s);  // a section without lines
    EXPECT_EQ(v("ATIVIDADE_FINANCIAMENTO_REC"), u"7.00"_s); // "C00" is not there
    // The net cash is 0.25 + 0 + 1234567890.12. The C01 line counts although its header was not
    // recognised, and the 7 left on that header does not.
    EXPECT_EQ(v("CAIXA LIQUÍDO"), u"1234567890.37"_s);
}

TEST(FluxoCaixa, MonthlyTotalsThenTheQuarterFromItsMonths)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"000001"_s, u"201601"_s);
    SetCurrent(u"000001"_s, u"201601"_s);
    addLines(db,
             u"000001"_s,
             u"201601"_s,
             {{"A00", "ATIVIDADES OPERACIONAIS", "ATIVIDADES OPERACIONAIS", "0"},
              {"A01", "RECEBIMENTOS_PLANOS", "Recebimentos (+)", "0", "0.10", "0.20", "0.30"},
              {"A07", "PESSOAL", "Pagamentos de Pessoal (-)", "0", "-0.10", "0", "-1.01"},
              {"B00", "ATIVIDADES DE INVESTIMENTO", "ATIVIDADES DE INVESTIMENTO", "0"},
              {"B01", "VENDA_ATIVO_HOSP", "Venda (+)", "0", "2", "0", "0"},
              {"C00", "ATIVIDADE_FINANCIAMENTO_REC", "ATIVIDADES DE FINANCIAMENTO", "0"},
              {"T00", "CAIXA LIQUÍDO", "CAIXA LIQUÍDO", "0"}});
    TFluxo_CaixaDAL dal;
    // True because the monthly amounts do not add up to zero. The call names no quarter, so it
    // relies on SetCurrent above.
    EXPECT_TRUE(dal.GetSomaTotalDosMensal());
    dal.RecalcularTotaisMensais(u"000001"_s, u"201601"_s);
    const auto v = [](const char *ident, const char *col) {
        return value(u"000001"_s, u"201601"_s, QString::fromUtf8(ident), QString::fromUtf8(col));
    };
    // January's receipts and payments cancel, 0.10 - 0.10. March gives 0.30 - 1.01 = -0.71.
    EXPECT_EQ(v("ATIVIDADES OPERACIONAIS", "valor_mes1"), u"0.00"_s);
    EXPECT_EQ(v("ATIVIDADES OPERACIONAIS", "valor_mes3"), u"-0.71"_s);
    // The net cash of a month adds its sections: 0.00 + 2.00 in January, and only the 0.20 of the
    // operating section in February.
    EXPECT_EQ(v("CAIXA LIQUÍDO", "valor_mes1"), u"2.00"_s);
    EXPECT_EQ(v("CAIXA LIQUÍDO", "valor_mes2"), u"0.20"_s);

    // First the quarter's amount of each line is made from its three months, then the sections are
    // summed from those amounts. In the reverse order the totals would be taken from the zeros
    // stored at the start.
    TFluxo_CaixaBLL().TotalizarPelosMensais();
    dal.RecalcularTotais(u"000001"_s, u"201601"_s);
    EXPECT_EQ(v("RECEBIMENTOS_PLANOS", "valor"), u"0.60"_s);
    // Receipts of 0.60 less payroll of 1.11 give -0.51, and the 2.00 of the investment section
    // brings the net cash to 1.49.
    EXPECT_EQ(v("ATIVIDADES OPERACIONAIS", "valor"), u"-0.51"_s);
    EXPECT_EQ(v("CAIXA LIQUÍDO", "valor"), u"1.49"_s);

    // Every row's months cancelling out, or all zero, count as nothing typed.
    db.exec({u"update fluxo_caixa set valor_mes1 = 0, valor_mes2 = 0, valor_mes3 = 0"_s,
             u"update fluxo_caixa set valor_mes1 = 10.05 where id_sequencia = 'A01'"_s});
    EXPECT_TRUE(dal.GetSomaTotalDosMensal());
    // The 10.05 in the first month of A01 and the -10.05 in the second month of A07 add up to 0.
    // Amounts in different rows and months therefore offset each other, and the answer is false
    // although something was typed.
    db.exec({u"update fluxo_caixa set valor_mes2 = -10.05 where id_sequencia = 'A07'"_s});
    EXPECT_FALSE(dal.GetSomaTotalDosMensal());
    db.exec({u"update fluxo_caixa set valor_mes1 = 0, valor_mes2 = 0"_s});
    EXPECT_FALSE(dal.GetSomaTotalDosMensal());
}

TEST(FluxoCaixa, SignOfALineFollowsItsDescription)
{
    // The marker "(-)" makes the amount negative whatever its sign was; any other description
    // makes it positive, even a header without a marker. A space inside the brackets stops the
    // marker from being recognised. Results are rounded to two decimals, with halves going to the
    // even digit: 1.005 gives 1.00, 1.015 gives 1.02.
    struct Case {
        const char *desc;
        const char *in, *out;
    } cases[] = {
        {"Pagamentos de Pessoal (-)", "150", "-150"},
        {"Pagamentos de Pessoal (-)", "-150", "-150"},
        {"Pagamentos de Pessoal (-)", "0", "0"},
        {"Recebimentos de Dividendos (+)", "-80.5", "80.5"},
        {"ATIVIDADES OPERACIONAIS", "-10", "10"},
        {"Pagamentos (- ) sem o sinal junto", "5", "5"},
        {"Recebimentos (+)", "1.005", "1.0"}, // halves to even
        {"Recebimentos (+)", "1.015", "1.02"},
        {"Pagamentos (-)", "2.4567", "-2.46"},
    };
    // Parsing from text matters for the rounding cases: 1.005 as a double is not exactly half a
    // cent and would not test the rule.
    const auto v = [](const char *texto) { return TKVCurrency::ParseDecimal(QString::fromLatin1(texto)); };
    TFluxo_CaixaBLL bll;
    for (const Case &c : cases)
        EXPECT_EQ(bll.TrocarSinalPelaDescricao(QString::fromUtf8(c.desc), v(c.in)), v(c.out)) << c.desc << " " << c.in;
}

TEST(FluxoCaixa, StoredQuarterGetsTheSignsOfItsLines)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"000001"_s, u"201601"_s);
    addLines(db,
             u"000001"_s,
             u"201601"_s,
             {{"A00", "ATIVIDADES OPERACIONAIS", "ATIVIDADES OPERACIONAIS", "-3.00"},
              {"A01", "RECEBIMENTOS_PLANOS", "Recebimentos (+)", "-1.10", "-4", "0", "0"},
              {"A07", "PESSOAL", "Pagamentos de Pessoal (-)", "2.20", "5", "0", "0"}});
    // The signs are written back to the stored rows: headers and "(+)" lines become positive, and
    // the "(-)" line becomes negative.
    TFluxo_CaixaDAL().carregarFluxocaixaETrocarSinal(u"000001"_s, u"201601"_s);
    EXPECT_EQ(value(u"000001"_s, u"201601"_s, u"ATIVIDADES OPERACIONAIS"_s), u"3.00"_s);
    EXPECT_EQ(value(u"000001"_s, u"201601"_s, u"RECEBIMENTOS_PLANOS"_s), u"1.10"_s);
    EXPECT_EQ(value(u"000001"_s, u"201601"_s, u"PESSOAL"_s), u"-2.20"_s);
    // The monthly amount keeps its sign although the line is marked "(-)"; only the quarter's
    // amount is changed.
    EXPECT_EQ(value(u"000001"_s, u"201601"_s, u"PESSOAL"_s, u"valor_mes1"_s), u"5.00"_s);
}

TEST(FluxoCaixa, RenumberingTo2016LeavesEarlierQuartersAlone)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"000001"_s, u"201504"_s);
    InsertOperadora(u"000001"_s, u"201601"_s);
    // Both quarters get the same rows, so any difference afterwards comes from the quarter alone.
    for (const char *tri : {"201504", "201601"})
        addLines(db,
                 u"000001"_s,
                 QString::fromUtf8(tri),
                 {{"C04", "JUROS_APLICACOES", "Recebimentos de Juros (+)", "1"},
                  {"C10", "APLICACOES_FINANCEIRAS", "Aplicações Financeiras (-)", "1"},
                  {"X01", "SEM_LINHA", "Sem linha em 2016", "1"}});
    TFluxo_CaixaDAL().AtualizarSequencia2016();
    EXPECT_EQ(sequence(u"201504"_s, u"JUROS_APLICACOES"_s), u"C04"_s);
    // The rows are moved to the sequence their identifier has in 2016, so C04 becomes A03 and C10
    // becomes A14. An identifier with no line in that layout keeps its old sequence.
    EXPECT_EQ(sequence(u"201601"_s, u"JUROS_APLICACOES"_s), u"A03"_s);
    EXPECT_EQ(sequence(u"201601"_s, u"APLICACOES_FINANCEIRAS"_s), u"A14"_s);
    EXPECT_EQ(sequence(u"201601"_s, u"SEM_LINHA"_s), u"X01"_s);
}

TEST(FluxoCaixa, GeneratedChecksAndDefaults)
{
    TFluxo_CaixaModel m;
    m.SetValue(u"valor"_s, 5.0);
    TFluxo_CaixaBLL bll;
    // The typed 5.0 is reset to zero. The zero amount is not among the complaints that follow,
    // which are three for the other fields.
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.AsCurrency(u"valor"_s), TKVCurrency());
    EXPECT_FALSE(bll.IsValid(m, true));
    EXPECT_EQ(bll.GetAlertList().Count(), 3);

    TTB_FluxoCaixaModel t;
    // A year of five characters is too long and is the only complaint, so an empty model has no
    // other required field here.
    t.SetValue(u"Ano"_s, u"20166"_s);
    TTB_FluxoCaixaBLL tb;
    EXPECT_FALSE(tb.IsValid(t, true));
    EXPECT_EQ(tb.GetAlertList().Count(), 1);
    t.SetValue(u"Ano"_s, u"2016"_s);
    // The same rule object accepts the corrected model, so the alert of the first call is not
    // carried into the second.
    EXPECT_TRUE(tb.IsValid(t, true));
}

} // namespace fluxo_caixa_entity_test
