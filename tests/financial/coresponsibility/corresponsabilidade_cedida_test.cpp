// The ceded co-responsibility service over an in-memory table: the month list, the
// rows of months that have none, the grid lines of each layout, loading, the sign rule,
// saving; and the totals the financial validator reads.
#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "financial/coresponsibility/corresponsabilidade_cedida.h"
#include "financial/coresponsibility/corresponsabilidade_cedida_dal.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_pesl.h"

#include <QDate>
#include <QMap>
#include <gtest/gtest.h>
#include <optional>

namespace corresponsabilidade_cedida_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::pesl;
using namespace Qt::StringLiterals;

namespace {

// Drives the ceded service from the stored month rows to the grid and back. A test first registers
// operator, quarter and start date through trimestre, then builds a GradeCedida, whose constructor
// fills in missing month rows and attaches the memory table that loading, zeroing and saving work
// on. Rows changed by SQL must exist first, so the order of inserting, constructing and loading
// matters. The last tests call the data layer, the settings model and the static checks directly,
// and there the current operator and quarter decide what is read.
const QString kCedida = u"CorrespCedida"_s;

// Keeps a service together with the table it works on. The service is handed the address of
// tabela, so an instance should stay where it was built and not be copied.
struct GradeCedida {
    explicit GradeCedida(const QString &trimestre) : servico(trimestre)
    {
        // Writes to the database: months in the list that have no rows get them here. Tests that
        // need a month to be filled beforehand must insert its rows before constructing this.
        servico.VerificarSeExisteAnoMes();
        // The fields are defined from the service's month list before the table is attached, so
        // that loading finds its columns.
        servico.CriarCampos(tabela);
        servico.SetDataSet(&tabela);
    }
    TCorresponsabilidadeCedida servico;
    TKVMemTable tabela;
};

class CorrespCedidaTest : public BalanceteTest {
protected:
    // The current operator and quarter with the start date of the quadro.
    void trimestre(const QString &t, const QDate &inicio = QDate())
    {
        // The pair is made current before the registrations, and services built later in the test
        // rely on both.
        SetCurrent(kOp, t);
        InsertOperadora(kOp, t);
        // Without an explicit date the quadro starts on the first day of the last month that
        // MesesDoTrimestre lists; an entry such as 201901 is cut into 2019 and 01 to build 1
        // January 2019.
        const QString inicial = QuadroValor::MesesDoTrimestre(t).constLast();
        registrar(kOp,
                  t,
                  inicio.isValid() ? inicio : QDate(inicial.left(4).toInt(), inicial.mid(4, 2).toInt(), 1),
                  u"DTRegistroCorrespCedida"_s);
    }
    QList<LinhaDaGrade> template_(const QString &t)
    {
        // This registers the operator again on every call, so a test that asks for a second
        // template deletes from operadora in between. The trailing underscore in the name is
        // needed because template is a C++ keyword.
        trimestre(t);
        GradeCedida g(t);
        g.servico.CarregarTemplateDoAno();
        return linhasDa(g.tabela);
    }
};

} // namespace

TEST_F(CorrespCedidaTest, MonthListRunsFromTheQuarterBackToTheStartMonth)
{
    struct Caso {
        QString trimestre;
        QDate inicio;
        int meses;
        QString primeiro, ultimo;
    };
    // A start date inside the quarter still gives its three whole months. From January 2018 to
    // December 2019 there are 24 months. Up to December 2022 there would be 60, but the list stops
    // at 36 and so ends at 202001. A start after the quarter's last day gives an empty list.
    const QList<Caso> casos = {
        {u"201901"_s, QDate(2019, 2, 15), 3, u"201903"_s, u"201901"_s},
        {u"201901"_s, QDate(2019, 3, 31), 3, u"201903"_s, u"201901"_s},
        {u"201904"_s, QDate(2018, 1, 1), 24, u"201912"_s, u"201801"_s},
        {u"202204"_s, QDate(2018, 1, 1), 36, u"202212"_s, u"202001"_s},
        {u"201902"_s, QDate(2019, 7, 1), 0, QString(), QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString() + " " + caso.inicio.toString().toStdString());
        trimestre(caso.trimestre, caso.inicio);
        GradeCedida g(caso.trimestre);
        ASSERT_EQ(g.servico.Meses().size(), caso.meses);
        if (caso.meses) {
            EXPECT_EQ(g.servico.Meses().constFirst(), caso.primeiro);
            EXPECT_EQ(g.servico.Meses().constLast(), caso.ultimo);
        } else {
            // With an empty month list the constructor must not have created rows, not even for
            // the quarter's own last month.
            EXPECT_TRUE(mes(kCedida, kOp, u"201906"_s).isEmpty());
        }
        // The cases share one database, so the registration and the month rows are removed before
        // the next case.
        db.exec({u"delete from operadora"_s, u"delete from CorrespCedida"_s});
    }
}

TEST_F(CorrespCedidaTest, RowsComeFromTheQuartersOwnYearAndASecondCallAddsNothing)
{
    struct Caso {
        QString trimestre;
        QString ano;
    };
    for (const Caso &caso : {Caso{u"202102"_s, u"2021"_s}, Caso{u"201604"_s, u"2016"_s}}) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        trimestre(caso.trimestre);
        // Marks code 79 of 2021 with its year. Without the mark, rows taken from another year's
        // catalogue could carry the same identifiers and go unnoticed, and the template for 2021
        // does take its texts from 2019.
        db.exec(
            {u"update MovimentacaoDIOPS set Identificador = Identificador || '_' || Ano where Ano = '2021' and codigo = 79"_s});
        const QStringList meses = QuadroValor::MesesDoTrimestre(caso.trimestre);
        // One row is enough for a month to count as present: this month must keep its single PEONA
        // row and not be completed from the catalogue.
        lancar(kCedida, kOp, meses[1], u"PEONA"_s, "5");
        // The second pass uses a new service on the same data; the month must hold the same
        // identifiers as after the first.
        for (int vez = 0; vez < 2; ++vez) {
            TCorresponsabilidadeCedida servico(caso.trimestre);
            servico.VerificarSeExisteAnoMes();
            const QMap<QString, QString> novo = mes(kCedida, kOp, meses[0]);
            // QMap returns its keys sorted, so the expected identifiers are sorted as well before
            // comparing.
            EXPECT_EQ(QStringList(novo.keys()), [&] {
                QStringList ids = identificadores(caso.ano);
                ids.sort();
                return ids;
            }());
            EXPECT_EQ(mes(kCedida, kOp, meses[1]), (QMap<QString, QString>{{u"PEONA"_s, u"5.00"_s}}));
        }
        // These counts exceed the coded lines of the grid by one: for 2016 the grid shows 51
        // (codes 0 and 29 to 78) and the catalogue has 52, the extra one being code 79.
        EXPECT_EQ(identificadores(caso.ano).size(), caso.ano == u"2016"_s ? 52 : 43);
        db.exec({u"delete from operadora"_s, u"delete from CorrespCedida"_s});
    }
}

TEST_F(CorrespCedidaTest, TheTemplateFollowsTheLayoutYear)
{
    // Replacing the texts by their year makes each grid line show which year's catalogue it came
    // from.
    db.exec({u"update MovimentacaoDIOPS set Descricao = 'DESCRICAO DE ' || Ano"_s});
    struct Caso {
        QString trimestre;
        QString descricoes;
        QStringList grupos;
        int linhas;
    };
    // The layout year is not the quarter's year: 202003 and 202104 both use the 2019 texts, and
    // 2022 brings its own shorter layout. The row counts are sums, for example 28 + 14 + 3 + 1 =
    // 46 and 51 + 4 + 5 = 60.
    const QList<Caso> casos = {
        // clang-format off
        // codes 33 to 60 and 65 to 78 with three group lines and the separator after 78
        {u"202003"_s, u"DESCRICAO DE 2019"_s, {u"TOTALGRUPO1"_s, u"TOTALGRUPO2"_s, u"TOTALGRUPO3"_s}, 28 + 14 + 3 + 1},
        {u"202104"_s, u"DESCRICAO DE 2019"_s, {u"TOTALGRUPO1"_s, u"TOTALGRUPO2"_s, u"TOTALGRUPO3"_s}, 28 + 14 + 3 + 1},
        {u"202201"_s, u"DESCRICAO DE 2022"_s, {u"TOTALGRUPO1"_s}, 14 + 1},
        // 2016: codes 0 and 29 to 78, four groups, separators after 60, 61, 62, 63 and 78
        {u"201603"_s,
         u"DESCRICAO DE 2016"_s,
         {u"TOTALGRUPO1"_s, u"TOTALGRUPO2"_s, u"TOTALGRUPO3"_s, u"TOTALGRUPO4"_s},
         51 + 4 + 5},
        // clang-format on
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        const QList<LinhaDaGrade> linhas = template_(caso.trimestre);
        EXPECT_EQ(linhas.size(), caso.linhas);
        QStringList grupos;
        for (const LinhaDaGrade &l : linhas) {
            // Code -1 marks a group line and 99 a separator; neither comes with a catalogue text.
            // Codes 0, 61 and 62 are left out of the comparison too; for 61,
            // GetComplementoDescricao can change the text.
            if (l.codigo == -1) {
                grupos << l.identificador;
            } else if (l.codigo != 99 && l.codigo != 0 && l.codigo != 61 && l.codigo != 62) {
                EXPECT_EQ(l.descricao, caso.descricoes) << l.codigo;
            }
        }
        EXPECT_EQ(grupos, caso.grupos);
        db.exec({u"delete from operadora"_s});
    }
}

TEST_F(CorrespCedidaTest, GroupTextsAndSeparatorsDependOnTheQuarter)
{
    const QList<LinhaDaGrade> de2019 = template_(u"201901"_s);
    ASSERT_GE(de2019.size(), 1);
    EXPECT_EQ(de2019.constFirst().descricao,
              u"Total de contraprestações de corresponsabilidade cedida em preço pós-estabelecido"_s);
    EXPECT_EQ(de2019.constLast().identificador, u"LINEBREAK"_s);
    db.exec({u"delete from operadora"_s});

    // 2018's catalogue has code 29 nowhere: its groups start at 33 with the older texts;
    // from 201701 code 60 is no longer followed by a separator.
    const QList<LinhaDaGrade> de2018 = template_(u"201804"_s);
    EXPECT_EQ(de2018.constFirst().descricao, u"Total dos novos avisos reconhecidos no mês (+) (Preestabelecido)"_s);
    QList<int> quebras2018;
    // Starts at 1 because the code before each separator is what gets recorded; row 0 is a group
    // line, so nothing is missed.
    for (qsizetype i = 1; i < de2018.size(); ++i)
        if (de2018[i].codigo == 99)
            quebras2018 << de2018[i - 1].codigo;
    EXPECT_EQ(quebras2018, QList<int>{78});
    db.exec({u"delete from operadora"_s});

    const QList<LinhaDaGrade> de2016 = template_(u"201604"_s);
    QList<int> antesDaQuebra;
    for (qsizetype i = 1; i < de2016.size(); ++i)
        if (de2016[i].codigo == 99)
            antesDaQuebra << de2016[i - 1].codigo;
    EXPECT_EQ(antesDaQuebra, (QList<int>{60, 61, 62, 63, 78}));
    EXPECT_EQ(de2016.constFirst().descricao, u"Saldo inicial do mês (Preestabelecido) (Valor de evento bruto)"_s);
    // In 2019 no group starts at code 29, so the lookup answers with a message naming the code
    // instead of failing or returning an empty text.
    EXPECT_EQ(TCorresponsabilidadeCedida::DescricaoGrupo(29, u"201901"_s),
              u"Código 29 não tem descrição para totalizador"_s);
    // For code 61 the ending "PÓS-PAGAMENTO" is replaced and the rest of the text is kept.
    EXPECT_EQ(TCorresponsabilidadeCedida::GetComplementoDescricao(61, u"Saldo PÓS-PAGAMENTO"_s),
              u"Saldo pós estabelecido"_s);
}

TEST_F(CorrespCedidaTest, TheGridHasOneColumnPerMonthNamedAfterIt)
{
    trimestre(u"201901"_s, QDate(2019, 2, 15));
    GradeCedida g(u"201901"_s);
    // Asking for a column before MontarGrid raises an error. EXPECT_THROW checks the type alone,
    // so the inner handler compares the message and rethrows for the outer check.
    EXPECT_THROW(
        {
            try {
                g.servico.GetIndexColumn(u"valor1"_s);
            } catch (const EKVError &e) {
                EXPECT_EQ(e.message(), u"A grid não possui colunas"_s);
                throw;
            }
        },
        EKVError);
    g.servico.MontarGrid();
    const TCorresponsabilidadeCedidaGrid &grid = g.servico.Grid();
    // Three fixed columns come first, then one per month with the newest month at index 3. Column
    // valorN is therefore at index N + 2: valor2 at 4 and valor3 at 5.
    ASSERT_EQ(grid.Columns.size(), 6);
    EXPECT_FALSE(grid.Bands[0].Visible);
    EXPECT_EQ(grid.Columns[2].Width, 650);
    EXPECT_EQ(grid.Columns[3].Caption, TCompetenciaMensal::GetAnoENomeMes(u"201903"_s));
    EXPECT_EQ(grid.Columns[5].FieldName, u"valor3"_s);
    // The name is matched without regard to case, and once the grid exists an unknown name gives
    // -1 rather than an error.
    EXPECT_EQ(g.servico.GetIndexColumn(u"VALOR2"_s), 4);
    EXPECT_EQ(g.servico.GetIndexColumn(u"outra"_s), -1);
}

TEST_F(CorrespCedidaTest, LoadingSigningZeroingAndSavingTouchOnlyStoredRowsOfListedMonths)
{
    trimestre(u"201901"_s);
    // This month lies before the listed ones; its row must come through zeroing and saving
    // unchanged.
    lancar(kCedida, kOp, u"201812"_s, u"PEONA"_s, "9");
    GradeCedida g(u"201901"_s);
    // This update needs the rows that the GradeCedida constructor has just created; run earlier,
    // it would match nothing.
    db.exec(
        {u"update CorrespCedida set Valor = 12.34 where AnoMes = '201902' and Identificador = 'BAIXA_GLOSA_MES'"_s});
    // Inserted after construction on purpose: an earlier row would make 201902 count as filled,
    // and its catalogue rows would not be created.
    lancar(kCedida, kOp, u"201902"_s, u"SEM_LINHA_NA_GRADE"_s, "1");
    g.servico.CarregarDados();
    // Months run from newest to oldest, so 201902 is month 2 of the quarter. Month 1 has a stored
    // row without an amount, which loads as no value and not as zero.
    EXPECT_EQ(celula(g.tabela, u"BAIXA_GLOSA_MES"_s, 2), TKVCurrency::ParseDecimal(u"12.34"_s));
    EXPECT_EQ(celula(g.tabela, u"BAIXA_GLOSA_MES"_s, 1), std::nullopt);

    // A payment line (codes 29 to 32) turns positive entries negative; other codes keep them.
    g.tabela.Open();
    struct Sinal {
        int codigo;
        const char *valor, *esperado;
    };
    // Codes 28 and 33 sit just outside the range 29 to 32 and keep their sign. An amount that is
    // already negative stays as it is: -5 on code 30 is not flipped back to 5.
    for (const auto &[codigo, valor, esperado] : {Sinal{29, "5", "-5"},
                                                  Sinal{30, "-5", "-5"},
                                                  Sinal{32, "0.5", "-0.5"},
                                                  Sinal{28, "5", "5"},
                                                  Sinal{33, "5", "5"}}) {
        g.tabela.Append();
        g.tabela.SetFieldByName(u"Codigo"_s, codigo);
        g.tabela.SetFieldByName(u"valor1"_s, QString::fromLatin1(valor));
        g.tabela.Post();
        // Works on the table's current row, which is the one just appended and posted.
        TCorresponsabilidadeCedida::ConfigurarSinal(g.tabela, u"valor1"_s);
        EXPECT_EQ(KVDataAmount::FromVariant(g.tabela.FieldByName(u"valor1"_s)),
                  TKVCurrency::ParseDecimal(QString::fromLatin1(esperado)))
            << codigo;
    }
    // The loop left five extra lines in the same table, so the stored data is loaded again before
    // zeroing and saving.
    g.servico.CarregarDados();

    const int antes = mes(kCedida, kOp, u"201902"_s).size();
    g.servico.ZerarValores();
    // The return value is 0 although amounts were written, so the effect is checked by reading the
    // months back.
    EXPECT_EQ(g.servico.SalvarDados(), 0);
    for (const QString &m : {u"201901"_s, u"201902"_s, u"201903"_s}) {
        const QMap<QString, QString> linhas = mes(kCedida, kOp, m);
        // Rows that have a grid line become 0.00. An identifier without one is not touched by
        // saving: SEM_LINHA_NA_GRADE keeps 1.00 and PEONA still has no amount.
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
            // PEONA (code 79) has no line in the grid.
            EXPECT_EQ(it.value(),
                      it.key() == u"SEM_LINHA_NA_GRADE"_s ? u"1.00"_s
                      : it.key() == u"PEONA"_s            ? QString()
                                                          : u"0.00"_s)
                << m.toStdString() << " " << it.key().toStdString();
    }
    // Saving updates existing rows and does not insert: the month has as many rows as before.
    EXPECT_EQ(mes(kCedida, kOp, u"201902"_s).size(), antes);
    EXPECT_EQ(mes(kCedida, kOp, u"201812"_s), (QMap<QString, QString>{{u"PEONA"_s, u"9.00"_s}}));
    // A service that was given no table has nothing to save and returns 0 instead of failing.
    TCorresponsabilidadeCedida semTabela(u"201901"_s);
    EXPECT_EQ(semTabela.SalvarDados(), 0);
}

TEST_F(CorrespCedidaTest, TrialBalanceTotalsTakeTheSeventhDigitVariants)
{
    SetCurrent(kOp, u"201904"_s);
    AddQuarter(db, kOp, u"201904"_s);
    AddQuarter(db, kOp, u"201903"_s);
    // The account, its variants 1 and 7, a variant with 3 (not summed) and another account.
    const std::pair<const char *, const char *> saldos[] = {
        {"311711013", "1"}, {"311711113", "10"}, {"311711713", "100"}, {"311711313", "1000"}, {"311711023", "10000"}};
    // Amounts are powers of ten, so the digits of the total show which accounts went in: 1 + 10 +
    // 100 = 111 for seventh digits 0, 1 and 7.
    for (const auto &[conta, saldo] : saldos)
        inserir(kOp, u"201904"_s, QString::fromLatin1(conta), "0", "0", "0", saldo);
    // Same account in the previous quarter; its 500 must stay out, since the sum covers the
    // current quarter.
    inserir(kOp, u"201903"_s, u"311711013"_s, "0", "0", "0", "500");
    EXPECT_EQ(TCorresponsabilidadeCedidaDAL().GetTotalBalancete({u"311711013"_s}), TKVCurrency::ParseDecimal(u"111"_s));
    // The variants replace the seventh digit: 311751015 expands to itself and to the accounts with
    // 1, 2 and 7 there.
    EXPECT_EQ(TCorresponsabilidadeCedidaDAL::ContasComVariantes({u"311751015"_s}),
              (QStringList{u"311751015"_s, u"311751115"_s, u"311751215"_s, u"311751715"_s}));
}

TEST_F(CorrespCedidaTest, QuadroTotalsSumTheIdentifiersOfTheListedMonths)
{
    SetCurrent(kOp, u"201904"_s);
    const QStringList meses = {u"201910"_s, u"201911"_s};
    // With no rows stored the total is zero, not an error.
    EXPECT_EQ(TCorresponsabilidadeCedidaDAL().GetTotalQuadro(u"glosa"_s, meses), TKVCurrency());
    // Amounts are powers of two, so a total tells which rows it contains. Glosa gives 1 + 2 = 3:
    // suffix _14 (4), the unlisted month 201912 (8) and the other operator (32) stay out, and 16
    // belongs to Evento.
    lancar(kCedida, kOp, u"201910"_s, u"BAIXA_GLOSA_MES"_s, "1");
    lancar(kCedida, kOp, u"201911"_s, u"BAIXA_GLOSA_MES_13"_s, "2");
    lancar(kCedida, kOp, u"201911"_s, u"BAIXA_GLOSA_MES_14"_s, "4");
    lancar(kCedida, kOp, u"201912"_s, u"BAIXA_GLOSA_MES_1"_s, "8");
    lancar(kCedida, kOp, u"201910"_s, u"NOVOS_AVISOS_MES_2"_s, "16");
    lancar(kCedida, u"999999"_s, u"201910"_s, u"BAIXA_GLOSA_MES"_s, "32");
    // A row without an amount must not turn the sum into null.
    lancar(kCedida, kOp, u"201911"_s, u"BAIXA_GLOSA_MES_2"_s, nullptr);
    TCorresponsabilidadeCedidaDAL dal;
    EXPECT_EQ(dal.GetTotalQuadro(u"glosa"_s, meses), TKVCurrency::ParseDecimal(u"3"_s));
    EXPECT_EQ(dal.GetTotalQuadro(u"Evento"_s, meses), TKVCurrency::ParseDecimal(u"16"_s));
    EXPECT_EQ(dal.GetTotalQuadro(u"recuperacao"_s, meses), TKVCurrency());
    // An empty month list gives zero; it does not mean that every month is summed.
    EXPECT_EQ(dal.GetTotalQuadro(u"glosa"_s, {}), TKVCurrency());
    // The method appends to the list it receives: the existing "x" stays in front and the
    // quarter's months follow in ascending order.
    QStringList atual{u"x"_s};
    dal.GetMesesCompetenciaAtual(atual);
    EXPECT_EQ(atual, (QStringList{u"x"_s, u"201910"_s, u"201911"_s, u"201912"_s}));
}

TEST_F(CorrespCedidaTest, ParametersAndWarningsFollowThePeslSettings)
{
    SetCurrent(kOp, u"201904"_s);
    // The last three flags reach the model as booleans, "S" as true and "N" as false.
    parametrizar(kOp, "POS", "MH", "S", "N", "S");
    CorrespCedida::TMovPESLParametrizacaoModel modelo;
    modelo.CarregarDados();
    EXPECT_EQ(modelo.Modalidade, u"POS"_s);
    EXPECT_TRUE(modelo.ResarcimentoSUS);
    EXPECT_FALSE(modelo.OutrasFormaPagamento);
    EXPECT_TRUE(modelo.OutrasRecCop);
    QString msg;
    // The checks run in opposite directions: other payment forms are refused when the argument is
    // false, the SUS one when it is true. The same msg is reused, so its text has to be compared
    // straight after the call that refused.
    EXPECT_TRUE(TCorresponsabilidadeCedida::ValidarOutrasFormasPagamento(true, msg));
    EXPECT_FALSE(TCorresponsabilidadeCedida::ValidarOutrasFormasPagamento(false, msg));
    EXPECT_TRUE(msg.startsWith(u"A ANS esta rejeitando o XML Financeiro preenchido sem os valores de: "_s));
    EXPECT_FALSE(TCorresponsabilidadeCedida::ValidarRessarcimentoSUS(true, msg));
    EXPECT_TRUE(msg.startsWith(u"A ANS esta rejeitando o XML Financeiro preenchido com os valores SUS. "_s));
    EXPECT_TRUE(TCorresponsabilidadeCedida::ValidarOutrasRecCop(true, msg));
}

} // namespace corresponsabilidade_cedida_test
