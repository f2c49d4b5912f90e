// The PESL movement grid service over an in-memory table: the lines of each layout,
// the months created, the grid description, the sign rule, the formulas, saving and
// loading, and the three warnings.
#include "entities/model/entity_amount.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "periods/pesl/movimentacao_pesl.h"
#include "tests/support/test_pesl.h"

#include <QDate>
#include <optional>

namespace movimentacao_pesl_test {

using namespace diops::test;

using namespace diops::test::balancete;
using namespace diops::test::pesl;
using namespace Qt::StringLiterals;

namespace {

// The service of a quarter with its months and the view's table.
struct Grade {
    // The order matters: VerificarSeExisteAnoMes settles the months of the quarter, CriarCampos
    // gives the table one value field per month, and only then is the table handed over to the
    // service. The lines are not loaded yet; a test calls CarregarDescricao or CarregarDados for
    // that.
    explicit Grade(const QString &trimestre) : servico(trimestre)
    {
        servico.VerificarSeExisteAnoMes();
        servico.CriarCampos(tabela);
        servico.SetDataSet(&tabela);
    }
    TMovimentacaoPESL servico;
    // The service is given the address of this member, so a Grade has to stay where it was built
    // while its service is in use.
    TKVMemTable tabela;
};

// Writes one cell as a user edit would: find the line, edit, set, post. The cursor stays on that
// line, so a test that checks the position has to place it again afterwards.
void definir(TKVMemTable &t, const QString &identificador, int mes, const char *valor)
{
    irParaLinha(t, identificador);
    t.Edit();
    t.SetFieldByName(u"valor%1"_s.arg(mes), TKVCurrency::ParseDecimal(QString::fromLatin1(valor)));
    t.Post();
}

// Every cell of the table as "identifier/month=value".
QStringList celulas(TKVMemTable &t)
{
    QStringList out;
    // The record number goes into each text because identifiers repeat: the separator rows share
    // LINEBREAK, and without the number their cells could not be told apart. The inner loop stops
    // at the first month that has no field, so it suits any number of months. The cursor ends past
    // the last record.
    int registro = 0;
    for (t.First(); !t.Eof(); t.Next(), ++registro)
        for (int mes = 1; t.FieldIndex(u"valor%1"_s.arg(mes)) >= 0; ++mes)
            out << u"%1:%2/%3=%4"_s.arg(registro)
                       .arg(t.FieldByName(u"Identificador"_s).toString())
                       .arg(mes)
                       .arg(t.FieldByName(u"valor%1"_s.arg(mes)).toString());
    return out;
}

// Sets an environment variable for the life of the object, so a failed check or an early return
// cannot leave the setting behind for the next case.
class ConfiguracaoTemporaria {
public:
    ConfiguracaoTemporaria(const char *nome, const QString &valor)
        : m_nome(KVNetSettings::EnvironmentName(nome).toLatin1())
    {
        // A null string means that the setting is absent, so any value present in the environment
        // is removed. An empty string that is not null would be stored as an empty value instead.
        if (valor.isNull())
            qunsetenv(m_nome.constData());
        else
            qputenv(m_nome.constData(), valor.toUtf8());
    }
    // The variable is left unset at the end, whatever it held before the object was created.
    ~ConfiguracaoTemporaria() { qunsetenv(m_nome.constData()); }

private:
    // Keeps the bytes of the name alive for the destructor, which passes their raw pointer to
    // qunsetenv.
    QByteArray m_nome;
};

// Adds no SetUp of its own, so no quarter is inserted until a test calls trimestre. This lets one
// test go through quarters of several layouts.
class PeslGrade : public BalanceteTest {
protected:
    // The current operator and quarter, registered inside the quarter (three months).
    void trimestre(const QString &t)
    {
        SetCurrent(kOp, t);
        InsertOperadora(kOp, t);
    }
    // The grid lines of the quarter, as its service describes them.
    QList<LinhaDaGrade> descricao(const QString &t)
    {
        trimestre(t);
        // The Grade ends with this function, so linhasDa returns a list of its own instead of
        // anything tied to the table.
        Grade g(t);
        g.servico.CarregarDescricao();
        return linhasDa(g.tabela);
    }
};

} // namespace

TEST_F(PeslGrade, TheTableFollowsTheQuarter)
{
    struct Caso {
        QString trimestre, esperado, tabela;
    };
    // A null quarter falls back to 201601, and the slash of "2016/04" is dropped. Between 201604
    // and 201701 the table changes.
    for (const Caso &caso : {Caso{QString(), u"201601"_s, kLancamento},
                             Caso{u"2016/04"_s, u"201604"_s, kLancamento},
                             Caso{u"201701"_s, u"201701"_s, kIndenizavel}}) {
        const TMovimentacaoPESL servico(caso.trimestre);
        EXPECT_EQ(servico.TrimestreID(), caso.esperado);
        EXPECT_EQ(servico.NomeTabela(), caso.tabela);
    }
}

TEST_F(PeslGrade, GroupTotalsOpenEachGroupOfTheLayout)
{
    struct Grupo {
        QString identificador;
        int primeiroCodigo;
        QString descricao;
    };
    // linhas is the size of the whole grid, written as a sum of movement lines, group totals and
    // separators: 52 + 4 + 5 = 61 for 2016 and 43 + 3 + 1 = 47 for 2019.
    struct Caso {
        QString trimestre;
        qsizetype linhas;
        QList<Grupo> grupos;
    };
    const QString novos = u"Total dos novos avisos reconhecidos no mês (+) (Preestabelecido)"_s;
    // The same identifier means different groups in the two layouts. TOTALGRUPO1 opens the
    // payments at code 29 in 2016, but the new notices at code 33 in 2019, where the payments
    // group does not exist.
    const QList<Caso> casos = {
        // clang-format off
        {u"201604"_s,
         52 + 4 + 5,
         {{u"TOTALGRUPO1"_s, 29, u"Total pago no mês (-) (Preestabelecido) (Valor de evento bruto)"_s},
          {u"TOTALGRUPO2"_s, 33, novos},
          {u"TOTALGRUPO3"_s, 47, u"Total de baixa por glosa reconhecidas no mês (-) (Preestabelecido)"_s},
          {u"TOTALGRUPO4"_s, 65, u"Total de outras recuperações reconhecidas no mês (Preestabelecido)"_s}}},
        {u"201903"_s,
         43 + 3 + 1,
         {{u"TOTALGRUPO1"_s, 33, novos},
          {u"TOTALGRUPO2"_s, 47, u"Total de baixa por glosa reconhecidas no mês (-)"_s},
          {u"TOTALGRUPO3"_s, 65, u"Total de outras recuperações reconhecidas no mês"_s}}},
        // clang-format on
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        const QList<LinhaDaGrade> linhas = descricao(caso.trimestre);
        EXPECT_EQ(linhas.size(), caso.linhas);
        QList<Grupo> grupos;
        // A group total has code -1, and the line right after it gives the first code of its
        // group. Stopping one line early keeps linhas[i + 1] inside the list.
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
            if (linhas[i].codigo == -1)
                grupos.append({linhas[i].identificador, linhas[i + 1].codigo, linhas[i].descricao});
        // Both lists are indexed together below, so a different number of groups has to end the
        // test here.
        ASSERT_EQ(grupos.size(), caso.grupos.size());
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            EXPECT_EQ(grupos[i].identificador, caso.grupos[i].identificador);
            EXPECT_EQ(grupos[i].primeiroCodigo, caso.grupos[i].primeiroCodigo);
            EXPECT_EQ(grupos[i].descricao, caso.grupos[i].descricao);
        }
    }
}

TEST_F(PeslGrade, DescriptionsAreCompletedForTheBalanceLines)
{
    // Keyed by code, the map keeps only the last of the lines that share one, such as the group
    // totals at -1 and the separators at 99. The codes looked up below are not among those.
    QMap<int, QString> descricoes;
    for (const LinhaDaGrade &l : descricao(u"201604"_s))
        descricoes.insert(l.codigo, l.descricao);
    EXPECT_EQ(descricoes.value(0), u"Saldo inicial do mês (Preestabelecido) (Valor de evento bruto)"_s);
    EXPECT_EQ(descricoes.value(61), u"Saldo final da PSL relacionados a contratos em pós estabelecido (+)"_s);
    EXPECT_EQ(descricoes.value(62), u"Saldo final da PSL (Preestabelecido e Pós estabelecido)"_s);
    EXPECT_EQ(descricoes.value(33), u"Novos avisos referentes a eventos ocorridos no mês"_s);
    // A code that has no complement returns its description unchanged, which is what lets the
    // function be called for every line.
    EXPECT_EQ(TMovimentacaoPESL::GetComplementoDescricao(5, u"x"_s), u"x"_s);
}

TEST_F(PeslGrade, SeparatorsFollowCode60OnlyBefore2017)
{
    struct Caso {
        QString trimestre;
        QList<int> antesDoSeparador;
    };
    // The 2016 grid has a blank row after each of 60, 61, 62, 63 and 78, which are its five
    // separators. From 2017 on only the one after 78 remains.
    const QList<Caso> casos = {{u"201604"_s, {60, 61, 62, 63, 78}}, {u"201701"_s, {78}}, {u"201901"_s, {78}}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        const QList<LinhaDaGrade> linhas = descricao(caso.trimestre);
        QList<int> antes;
        // Starts at the second line because each separator is identified by the code of the line
        // before it.
        for (qsizetype i = 1; i < linhas.size(); ++i)
            if (linhas[i].identificador == u"LINEBREAK"_s) {
                EXPECT_EQ(linhas[i].codigo, 99);
                EXPECT_TRUE(linhas[i].descricao.isEmpty());
                antes << linhas[i - 1].codigo;
            }
        EXPECT_EQ(antes, caso.antesDoSeparador);
    }
}

TEST_F(PeslGrade, AQuarterAfter2019ReadsThe2019Descriptions)
{
    // Writing the year into each description makes the text itself show which year's catalogue was
    // read. Marking 2022 as well means a lookup by the quarter's own year would be noticed.
    db.exec(
        {u"update MovimentacaoDIOPS set Descricao = 'DESCRICAO DE TESTE DE ' || Ano where Ano in ('2019', '2022')"_s});
    const QList<LinhaDaGrade> linhas = descricao(u"202203"_s);
    ASSERT_EQ(linhas.size(), 47);
    for (const LinhaDaGrade &l : linhas) {
        // Group totals (-1) and separators (99) do not take their text from the marked rows, so
        // only the codes between them are compared.
        if (l.codigo >= 0 && l.codigo < 99) {
            EXPECT_EQ(l.descricao, u"DESCRICAO DE TESTE DE 2019"_s) << l.codigo;
        }
    }
}

TEST_F(PeslGrade, RowsAreCreatedOnlyForMonthsThatHaveNone)
{
    struct Caso {
        QString trimestre, tabela;
        QStringList meses;
        int linhasDoMes;
    };
    // The months are listed newest first, as Meses() returns them, so index 0 is the last month of
    // the quarter. The two quarters cover both tables and their different line counts.
    const QList<Caso> casos = {
        {u"202402"_s, kIndenizavel, {u"202406"_s, u"202405"_s, u"202404"_s}, 43},
        {u"201604"_s, kLancamento, {u"201612"_s, u"201611"_s, u"201610"_s}, 52},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        trimestre(caso.trimestre);
        // The two older months have a few rows; the newest only another operator's.
        lancar(caso.tabela, kOp, caso.meses[1], u"PEONA"_s, "5");
        lancar(caso.tabela, kOp, caso.meses[2], u"PEONA"_s, "6");
        lancar(caso.tabela, kOp, caso.meses[2], u"NOVOS_AVISOS_MES"_s, nullptr);
        lancar(caso.tabela, u"999999"_s, caso.meses[0], u"PEONA"_s, "7");
        // The second pass finds the rows made by the first and must not add more: the counts stay
        // at 43 or 52.
        for (int vez = 0; vez < 2; ++vez) {
            TMovimentacaoPESL servico(caso.trimestre);
            servico.VerificarSeExisteAnoMes();
            EXPECT_EQ(servico.Meses(), caso.meses);
            const QMap<QString, QString> novo = mes(caso.tabela, kOp, caso.meses[0]);
            EXPECT_EQ(QStringList(novo.keys()).size(), caso.linhasDoMes);
            // Created rows hold no value rather than zero, so a month that was never filled in can
            // be told from one filled with zeros.
            EXPECT_TRUE(std::all_of(novo.cbegin(), novo.cend(), [](const QString &v) { return v.isEmpty(); }));
            // A single row is enough for the month to be left as it is. This check does not
            // complete partial months, unlike VerificarEstruturaTodosAnosMes of the DAL.
            EXPECT_EQ(mes(caso.tabela, kOp, caso.meses[1]), (QMap<QString, QString>{{u"PEONA"_s, u"5.00"_s}}));
            EXPECT_EQ(mes(caso.tabela, kOp, caso.meses[2]).size(), 2);
        }
        // The other operator's row in the newest month neither counted as existing movement for
        // kOp nor gained companions.
        EXPECT_EQ(mes(caso.tabela, u"999999"_s, caso.meses[0]).size(), 1);
    }
}

TEST_F(PeslGrade, TheGridIsDescribedBandByBandForTheView)
{
    trimestre(u"202402"_s);
    Grade g(u"202402"_s);
    // The service is ready but MontarGrid has not run, so there are no columns to search. That is
    // an error, unlike an unknown name in a built grid, which returns -1.
    try {
        g.servico.GetIndexColumn(u"Valor1"_s);
        ADD_FAILURE() << "a grid without columns must be refused";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"A grid não possui colunas"_s);
    }
    g.servico.MontarGrid();
    const TMovimentacaoPESLGrid &grid = g.servico.Grid();
    EXPECT_FALSE(grid.BandHeadersVisible);
    // The band and column checks index these lists directly, so a wrong size stops the test before
    // an access out of range.
    ASSERT_EQ(grid.Bands.size(), 3);
    EXPECT_FALSE(grid.Bands[0].Visible);
    EXPECT_TRUE(grid.Bands[1].Visible && grid.Bands[2].Visible);
    struct Coluna {
        QString caption, campo;
        int banda, largura;
        bool centrada;
    };
    // The identifier sits alone in the hidden band 0, where code can reach it without showing it.
    // Code and description share band 1, and the months fill band 2 from the newest, so Valor1 is
    // June and Valor3 is April.
    const QList<Coluna> esperadas = {
        {u"Identificador"_s, u"Identificador"_s, 0, 0, false},
        {u"Código"_s, u"Codigo"_s, 1, 0, false},
        {u"Descrição"_s, u"Descricao"_s, 1, 600, false},
        {u"2024/Jun"_s, u"Valor1"_s, 2, 100, true},
        {u"2024/Mai"_s, u"Valor2"_s, 2, 100, true},
        {u"2024/Abr"_s, u"Valor3"_s, 2, 100, true},
    };
    ASSERT_EQ(grid.Columns.size(), esperadas.size());
    for (qsizetype i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].campo.toStdString());
        EXPECT_EQ(grid.Columns[i].Caption, esperadas[i].caption);
        EXPECT_EQ(grid.Columns[i].FieldName, esperadas[i].campo);
        EXPECT_EQ(grid.Columns[i].BandIndex, esperadas[i].banda);
        EXPECT_EQ(grid.Columns[i].Width, esperadas[i].largura);
        EXPECT_EQ(grid.Columns[i].HeaderAlignment.testFlag(Qt::AlignHCenter), esperadas[i].centrada);
        // Every column is bound to a field of the view's table.
        EXPECT_GE(g.tabela.FieldIndex(grid.Columns[i].FieldName), 0);
    }
    // Names are matched without regard to case: "valor2" finds Valor2, the fifth column, at index
    // 4. The quarter has three months, so Valor4 does not exist.
    EXPECT_EQ(g.servico.GetIndexColumn(u"valor2"_s), 4);
    EXPECT_EQ(g.servico.GetIndexColumn(u"Descricao"_s), 2);
    EXPECT_EQ(g.servico.GetIndexColumn(u"Valor4"_s), -1);
}

TEST_F(PeslGrade, APaymentTypedPositiveBecomesNegative)
{
    // The sign rule reads only the code and the named value field, so a small table is enough. One
    // value field is numeric and the other text, since the rule has to work on both.
    TKVMemTable t;
    t.AddField(u"Codigo"_s, TKVDataType::Integer);
    t.AddField(u"valor1"_s, TKVDataType::Float);
    t.AddField(u"valor2"_s, TKVDataType::String, 20);
    t.Open();
    struct Caso {
        int codigo;
        const char *digitado, *esperado;
    };
    // Only codes 29 to 32 are payments; 28 and 33 are the neighbours on either side and keep their
    // sign. An amount already negative is not flipped back, and zero stays zero.
    const QList<Caso> casos = {{30, "150", "-150"},
                               {29, "0.01", "-0.01"},
                               {32, "-5", "-5"},
                               {31, "0", "0"},
                               {33, "150", "150"},
                               {28, "150", "150"},
                               {0, "150", "150"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        t.Append();
        t.SetFieldByName(u"Codigo"_s, caso.codigo);
        t.SetFieldByName(u"valor1"_s, TKVCurrency::ParseDecimal(QString::fromLatin1(caso.digitado)).ToDouble());
        t.SetFieldByName(u"valor2"_s, QString::fromLatin1(caso.digitado));
        t.Post();
        // The record has just been posted, so the rule has to open and close the edit itself here.
        // In the second call the record is already being edited, and the Post after it is the
        // test's own.
        TMovimentacaoPESL::ConfigurarSinal(t, u"valor1"_s);
        // While being edited too, in a text field.
        t.Edit();
        TMovimentacaoPESL::ConfigurarSinal(t, u"valor2"_s);
        t.Post();
        EXPECT_EQ(KVEntityAmount::FromVariant(t.FieldByName(u"valor1"_s)), V(caso.esperado));
        EXPECT_EQ(TKVCurrency::ParseDecimal(t.FieldByName(u"valor2"_s).toString()), V(caso.esperado));
    }
}

TEST_F(PeslGrade, FormulasCarryTheFinalBalanceIntoTheNextMonth)
{
    trimestre(u"201604"_s);
    Grade g(u"201604"_s);
    g.servico.CarregarDescricao();
    // Month 3 is the oldest (201610), month 1 the newest (201612).
    definir(g.tabela, u"SI_MES"_s, 3, "1000");
    definir(g.tabela, u"TOTALGRUPO1"_s, 3, "-200");
    definir(g.tabela, u"TOTALGRUPO2"_s, 3, "300");
    definir(g.tabela, u"TOTALGRUPO3"_s, 3, "-50");
    // The 999 is a marker: the fourth group does not enter the final balance, so the expected 1060
    // would be far off if it were added.
    definir(g.tabela, u"TOTALGRUPO4"_s, 3, "999");
    definir(g.tabela, u"SF_PSL_POS-PAGAMENTO"_s, 3, "10");
    // Month 2 gets a final balance of its own that does not follow from its lines. It shows that
    // the formula carries this stored figure on instead of computing it again.
    definir(g.tabela, u"SL_PSL"_s, 2, "500");
    definir(g.tabela, u"SF_PSL_POS-PAGAMENTO"_s, 2, "20.01");
    // The cursor is parked on a line the formula does not write to, so finding it there afterwards
    // shows that the position was restored.
    irParaLinha(g.tabela, u"PEONA"_s);
    const int posicao = g.tabela.RecNo();
    g.servico.AplicarFormula(u"valor3"_s, g.tabela);
    EXPECT_EQ(g.tabela.RecNo(), posicao);
    // 1000 - 200 + 300 - 50 + 10 = 1060: the opening balance, the first three group totals with
    // their own signs, and the post-payment balance.
    EXPECT_EQ(celula(g.tabela, u"SL_PSL"_s, 3), V("1060"));
    // The next month opens with the final balance less its post-payment part, 1060 - 10 = 1050.
    EXPECT_EQ(celula(g.tabela, u"SI_MES"_s, 2), V("1050"));
    // The carry goes on to the newest month: 500 - 20.01 = 479.99, taken from month 2's stored
    // final balance and not from its new opening one.
    EXPECT_EQ(celula(g.tabela, u"SI_MES"_s, 1), V("479.99"));

    // In the newest month only its final balance changes.
    definir(g.tabela, u"TOTALGRUPO2"_s, 1, "0.02");
    // Comparing the whole table before and after catches a write to any other cell. The positions
    // match because the formula changes values and adds no rows.
    const QStringList antes = celulas(g.tabela);
    g.servico.AplicarFormula(u"valor1"_s, g.tabela);
    const QStringList depois = celulas(g.tabela);
    QStringList mudaram;
    for (qsizetype i = 0; i < antes.size(); ++i)
        if (antes[i] != depois[i])
            mudaram << depois[i];
    ASSERT_EQ(mudaram.size(), 1);
    EXPECT_TRUE(mudaram[0].contains(u":SL_PSL/1="_s)) << mudaram[0].toStdString();
    // 479.99 + 0.02 = 480.01: the opening balance carried over earlier plus the only group total
    // filled in for this month.
    EXPECT_EQ(celula(g.tabela, u"SL_PSL"_s, 1), V("480.01"));
}

TEST_F(PeslGrade, SavedValuesComeBackExactlyAndEveryLineIsKept)
{
    trimestre(u"201604"_s);
    lancar(kLancamento, u"999999"_s, u"201612"_s, u"SI_MES"_s, "3");
    Grade g(u"201604"_s);
    g.servico.CarregarDados();
    // 52 movement lines, four group totals and five separators make 61 rows.
    ASSERT_EQ(g.tabela.RecordCount(), 61);
    // The other operator has 3 on this line and month, so an empty cell shows that the load
    // filters by operator and keeps a null as null.
    EXPECT_EQ(celula(g.tabela, u"SI_MES"_s, 1), std::nullopt);
    // The columns run from the newest month: valor1 is 201612, valor2 is 201611 and valor3 is
    // 201610. The amounts go to different months so that a mix-up between columns would show in
    // the checks on the table.
    definir(g.tabela, u"SI_MES"_s, 1, "9999999999999.99");
    definir(g.tabela, u"TT_PAGO_AVISADO_MES"_s, 2, "-0.01");
    definir(g.tabela, u"TOTALGRUPO1"_s, 3, "12.34");
    irParaLinha(g.tabela, u"PEONA"_s);
    // A value still being typed is saved too.
    g.tabela.Edit();
    g.tabela.SetFieldByName(u"valor3"_s, TKVCurrency::ParseDecimal(u"0.1"_s));
    const int posicao = g.tabela.RecNo();
    // Saving twice shows that the second save updates the rows instead of inserting them again.
    // The five separators on screen share one stored row per month, hence 52 + 4 + 1 = 57 and not
    // 61.
    for (int vez = 0; vez < 2; ++vez) {
        g.servico.SalvarDados();
        EXPECT_EQ(g.tabela.RecNo(), posicao);
        // 52 movement lines, four group totals and one separator row per month.
        for (const QString &m : {u"201612"_s, u"201611"_s, u"201610"_s})
            EXPECT_EQ(mes(kLancamento, kOp, m).size(), 57) << m.toStdString();
    }
    EXPECT_EQ(mes(kLancamento, kOp, u"201612"_s).value(u"SI_MES"_s), u"9999999999999.99"_s);
    EXPECT_EQ(mes(kLancamento, kOp, u"201611"_s).value(u"TT_PAGO_AVISADO_MES"_s), u"-0.01"_s);
    EXPECT_EQ(mes(kLancamento, kOp, u"201610"_s).value(u"TOTALGRUPO1"_s), u"12.34"_s);
    EXPECT_EQ(mes(kLancamento, kOp, u"201610"_s).value(u"PEONA"_s), u"0.10"_s);
    // A cell left empty is saved as null, so saving does not turn blanks into zeros.
    EXPECT_EQ(mes(kLancamento, kOp, u"201612"_s).value(u"PEONA"_s), QString());
    EXPECT_EQ(mes(kLancamento, u"999999"_s, u"201612"_s), (QMap<QString, QString>{{u"SI_MES"_s, u"3.00"_s}}));

    // A second service with its own table reads everything back from the database, so the values
    // cannot come from the first grid's memory.
    Grade outra(u"201604"_s);
    outra.servico.CarregarDados();
    // After loading, the cursor is on the first record, which RecNo numbers as 0.
    EXPECT_EQ(outra.tabela.RecNo(), 0);
    EXPECT_EQ(celula(outra.tabela, u"SI_MES"_s, 1), V("9999999999999.99"));
    EXPECT_EQ(celula(outra.tabela, u"TT_PAGO_AVISADO_MES"_s, 2), V("-0.01"));
    EXPECT_EQ(celula(outra.tabela, u"TOTALGRUPO1"_s, 3), V("12.34"));
    EXPECT_EQ(celula(outra.tabela, u"SI_MES"_s, 2), std::nullopt);

    // Zeroing differs from clearing: each cell becomes 0, including the totals, the separators and
    // the cells that were null.
    outra.servico.ZerarValores();
    for (const QString &c : celulas(outra.tabela))
        EXPECT_TRUE(c.endsWith(u"=0"_s)) << c.toStdString();
    // Loading again shows one set of lines.
    outra.servico.CarregarDados();
    EXPECT_EQ(outra.tabela.RecordCount(), 61);
}

TEST_F(PeslGrade, NothingIsSavedWithoutAnOpenTable)
{
    trimestre(u"201604"_s);
    TMovimentacaoPESL servico(u"201604"_s);
    // Saving with no table attached, or with one that is closed, counts as success with nothing to
    // do. The count below confirms that no row was written in either case.
    EXPECT_TRUE(servico.SalvarDados());
    TKVMemTable fechada;
    servico.SetDataSet(&fechada);
    EXPECT_TRUE(servico.SalvarDados());
    EXPECT_EQ(db.count(u"select count(*) from MovPESLLancamento"_s), 0);
    TMovimentacaoPESL semTabela(u"201604"_s);
    // Loading is stricter than saving: without a table it raises an error, since it would have
    // nowhere to put the lines.
    EXPECT_THROW(semTabela.CarregarDados(), EKVError);
}

TEST_F(PeslGrade, WarningsNameTheRegulatorsSupportAddress)
{
    // The %1 stands for the support contact and is filled in for each case below. The texts are
    // compared whole, so the trailing space of this one counts.
    const QString formas = u"A ANS esta rejeitando o XML Financeiro preenchido sem os valores de: Eventos - Outras "
                           "Formas de Pagamento. Caso a operadora discorde da validação da ANS, deverá enviar o XML e "
                           "após o não aceite deste pela ANS entrar em contato com a %1 procedendo com a reclamação. "
                           "Lembramos que o manual de preenchimento engloba estes valores "_s;
    const QString cop = u"A ANS esta rejeitando o XML Financeiro preenchido sem os valores de \"Coparticipações\". "
                        "Caso a operadora discorde da validação da ANS, deverá enviar o XML e após o não aceite deste "
                        "pela ANS entrar em contato com a %1 procedendo com a reclamação. Lembramos que o manual de "
                        "preenchimento engloba estes valores."_s;
    const QString sus = u"A ANS esta rejeitando o XML Financeiro preenchido com os valores SUS. Caso a operadora "
                        "discorde da validação da ANS, deverá enviar o XML e após o não aceite deste pela ANS entrar "
                        "em contato com a %1 procedendo com a reclamação. Lembramos que o manual de preenchimento não "
                        "engloba os valores do SUS."_s;
    struct Caso {
        const char *nome;
        QString configurado, endereco;
    };
    // Spaces around the configured contact are trimmed before it enters the message, and without a
    // setting the fixed fallback text takes its place.
    const QList<Caso> casos = {{"configured", u" suporte@regulador.invalid "_s, u"suporte@regulador.invalid"_s},
                               {"not configured", QString(), u"ANS"_s}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Declared inside the loop, so the variable is unset at the end of each pass and the
        // second case does not inherit the contact of the first.
        const ConfiguracaoTemporaria endereco(TMovimentacaoPESL::SuporteANSSetting, caso.configurado);
        // The earlier text shows that a check that passes leaves the caller's message alone; only
        // a warning overwrites it.
        QString mensagem = u"ANTERIOR"_s;
        EXPECT_TRUE(TMovimentacaoPESL::ValidarOutrasFormasPagamento(true, mensagem));
        EXPECT_TRUE(TMovimentacaoPESL::ValidarOutrasRecCop(true, mensagem));
        // The flag has the opposite sense here: the first two checks warn when their amounts are
        // absent, this one when SUS amounts are present. False therefore passes here and fails in
        // the other two.
        EXPECT_TRUE(TMovimentacaoPESL::ValidarRessarcimentoSUS(false, mensagem));
        EXPECT_EQ(mensagem, u"ANTERIOR"_s);
        EXPECT_FALSE(TMovimentacaoPESL::ValidarOutrasFormasPagamento(false, mensagem));
        EXPECT_EQ(mensagem, formas.arg(caso.endereco));
        EXPECT_FALSE(TMovimentacaoPESL::ValidarOutrasRecCop(false, mensagem));
        EXPECT_EQ(mensagem, cop.arg(caso.endereco));
        EXPECT_FALSE(TMovimentacaoPESL::ValidarRessarcimentoSUS(true, mensagem));
        EXPECT_EQ(mensagem, sus.arg(caso.endereco));
    }
}

} // namespace movimentacao_pesl_test
