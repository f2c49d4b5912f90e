// The months of the PESL movement, its codes, totals, values and repairs, and the copy
// of the 2016 movement into the 2017 table, on a template database.
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "tests/support/test_pesl.h"

namespace mov_pesl_lancamento_entity_test {

using namespace diops::test;

using namespace diops::test::balancete;
using namespace diops::test::pesl;
using namespace Qt::StringLiterals;

namespace {

// Starts each test with one operator, kOp, already holding the quarter kTri. The base SetUp runs
// first because the insertion needs the database it prepares. Tests that need another date or
// quarter change this starting point through registrar or SetCurrent.
class PeslLancamento : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kTri);
    }
    TMovPESLLancamentoDAL dal;
};

// Builds the expected month lists newest first, in the order the DAL returns them.
// mesesAte("202406", 3) gives 202406, 202405, 202404, and a count of zero gives an empty list.
QStringList mesesAte(const QString &ultimo, int quantos)
{
    QStringList out;
    QString mes = ultimo;
    // The month is appended before stepping back, so the list includes ultimo itself, and
    // GetAnterior takes care of crossing a year.
    for (int i = 0; i < quantos; ++i, mes = TCompetenciaMensal::GetAnterior(mes))
        out << mes;
    return out;
}

} // namespace

TEST_F(PeslLancamento, MonthsRunFromTheQuarterBackToTheRegistrationMonth)
{
    struct Caso {
        const char *nome;
        QDate registro;
        QStringList meses;
    };
    // The start is the first month of the quarter when the registration falls inside it, otherwise
    // the registration month. March 2021 to June 2024 is forty months, so the limit of 36 cuts the
    // list at 202107. A registration after the quarter gives an empty list rather than an error.
    const QList<Caso> casos = {
        {"registered inside the quarter: from its first month", QDate(2024, 5, 20), mesesAte(u"202406"_s, 3)},
        {"registered in an earlier quarter: from that month", QDate(2024, 2, 10), mesesAte(u"202406"_s, 5)},
        {"forty months of history: the newest 36", QDate(2021, 3, 1), mesesAte(u"202406"_s, 36)},
        {"registered after the quarter: none", QDate(2024, 8, 15), {}},
        {"no date: the quarter's first day, stored", QDate(), mesesAte(u"202406"_s, 3)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        registrar(kOp, kTri, caso.registro);
        // The leftover entry proves that GetSLAnoMes replaces what the caller's list held; if it
        // appended, ANTES would still be there and the comparison would fail.
        QStringList meses{u"ANTES"_s};
        dal.GetSLAnoMes(meses);
        EXPECT_EQ(meses, caso.meses);
        EXPECT_EQ(dal.GetQtdMes(), caso.meses.size());
    }
    // This depends on the case without a date being the last of the loop: reading the months has
    // written the quarter's first day into the operator's row, and no later registrar call has
    // overwritten it.
    EXPECT_EQ(db.count(u"select count(*) from operadora where DTRegistro = '2024-04-01'"_s), 1);
    EXPECT_EQ(dal.GetCompetenciaMensalFinal(), u"202406"_s);

    // The ceded co-responsibility starts by default at quarter 01 of the year.
    QStringList cedida;
    // With no date of its own, this range runs from 202401 to 202406, six months, although the
    // ordinary range just tested covered three.
    dal.GetSLAnoMesCorrespCedida(cedida);
    EXPECT_EQ(cedida, mesesAte(u"202406"_s, 6));
    // The fourth argument picks the column to set, so only the ceded date changes here. The last
    // day of June still belongs to the second quarter, so the range opens at 202404 and counts
    // three months.
    registrar(kOp, kTri, QDate(2024, 6, 30), u"DTRegistroCorrespCedida"_s);
    EXPECT_EQ(dal.GetCompetenciaMensalInicialCorrespCedida(), u"202404"_s);
    EXPECT_EQ(dal.GetQtdMesCorrespCedida(), 3);
}

TEST_F(PeslLancamento, CodesOfTheLayoutYear)
{
    struct Caso {
        QString trimestre;
        qsizetype quantos;
        QStringList inicio, fim;
    };
    // inicio must match the very first codes, while fim is a run of neighbours that must appear
    // somewhere in the list. The 2016 layout jumps from 0 to 29; the 2019 one starts at 33 and
    // goes straight from 60 to 65.
    const QList<Caso> casos = {
        {u"201604"_s, 52, {u"0"_s, u"29"_s, u"30"_s}, {u"78"_s, u"79"_s}},
        {u"201903"_s, 43, {u"33"_s, u"34"_s}, {u"60"_s, u"65"_s, u"66"_s}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        SetCurrent(kOp, caso.trimestre);
        QStringList codigos{u"ANTES"_s};
        dal.GetSLCodigos(codigos);
        EXPECT_EQ(codigos.size(), caso.quantos);
        EXPECT_EQ(codigos.mid(0, caso.inicio.size()), caso.inicio);
        // Joining with commas checks adjacency as well as presence: "60,65,66" is found only if
        // nothing stands between 60 and 65.
        EXPECT_TRUE(codigos.join(u',').contains(caso.fim.join(u','))) << codigos.join(u',').toStdString();
        // Code 61 must be absent from the 43-code layout only. For the 52-code layout the second
        // operand is false, so the check passes whatever the list holds.
        EXPECT_FALSE(codigos.contains(u"61"_s) && caso.quantos == 43);
    }
}

TEST_F(PeslLancamento, IncompleteMonthsOfThe2016TableAreCompleted)
{
    const QStringList todos = identificadores(u"2016"_s);
    // The rest of the test cuts the list at 51 and treats PEONA as the line left out, so it stops
    // here if the catalogue no longer has 52 lines.
    ASSERT_EQ(todos.size(), 52);
    struct Mes {
        QString operadora, anoMes;
        QStringList linhas;
    };
    const QString outra = u"999999"_s;
    // The three months separate the cases by number of rows: 51 and 2 rows are below 52 and get
    // completed, while 52 rows count as complete even though one of them is not a catalogue line.
    const QList<Mes> meses = {
        // 51 lines: PEONA is missing.
        {kOp, u"201609"_s, todos.mid(0, 51)},
        // 52 lines without PEONA (an unknown line in its place): left alone.
        {kOp, u"201608"_s, todos.mid(0, 51) << u"LINHA DESCONHECIDA"_s},
        {outra, u"201609"_s, {u"SI_MES"_s, u"SL_PSL"_s}},
    };
    // SI_MES carries an amount and the other lines are null, which later shows whether the
    // completion leaves existing values as they were.
    for (const Mes &m : meses)
        for (const QString &linha : m.linhas)
            lancar(kLancamento, m.operadora, m.anoMes, linha, linha == u"SI_MES"_s ? "1234.56" : nullptr);
    // No operator is passed, and the checks below expect the months of both operators to be
    // completed.
    dal.VerificarEstruturaTodosAnosMes();

    const QMap<QString, QString> completo = mes(kLancamento, kOp, u"201609"_s);
    // QMap returns its keys in ascending order, so the catalogue list has to be sorted before the
    // two can be compared.
    QStringList esperados = todos;
    esperados.sort();
    EXPECT_EQ(QStringList(completo.keys()), esperados);
    EXPECT_EQ(completo.value(u"SI_MES"_s), u"1234.56"_s);
    // A line added by the completion has no value. value() would return the same null string for a
    // missing key, so it is the key comparison above that proves the line exists.
    EXPECT_EQ(completo.value(u"PEONA"_s), QString());
    EXPECT_FALSE(mes(kLancamento, kOp, u"201608"_s).contains(u"PEONA"_s));
    EXPECT_EQ(mes(kLancamento, kOp, u"201608"_s).size(), 52);
    EXPECT_EQ(mes(kLancamento, outra, u"201609"_s).size(), 52);
    // Nothing is added to the 2017 table.
    EXPECT_EQ(db.count(u"select count(*) from MovEventoIndenizavel"_s), 0);
}

TEST_F(PeslLancamento, MonthTotalsAddTheCodesOfTheCurrentYearsCatalogueExactly)
{
    // 2016: the 2016 table; a quarter of 2018: the 2017 table.
    for (const QString &tabela : {kLancamento, kIndenizavel}) {
        // 0.10 and 0.20 have no exact binary form, so a total of exactly 0.30 shows that the sum
        // is decimal. The two rows holding 7, one from another month and one from another
        // operator, must not enter it.
        lancar(tabela, kOp, u"201609"_s, u"NOVOS_AVISOS_MES"_s, "0.10");
        lancar(tabela, kOp, u"201609"_s, u"NOVOS_AVISOS_MES_13"_s, "0.20");
        lancar(tabela, kOp, u"201609"_s, u"BAIXA_GLOSA_MES"_s, "-1000");
        lancar(tabela, kOp, u"201609"_s, u"SL_PSL"_s, "9999999999999.99");
        lancar(tabela, kOp, u"201608"_s, u"NOVOS_AVISOS_MES"_s, "7");
        lancar(tabela, u"999999"_s, u"201609"_s, u"NOVOS_AVISOS_MES_1"_s, "7");
    }
    // Doubling the 2017 table makes each total reveal its source: 0.30 comes from the 2016 table
    // and 0.60 from the 2017 one, for the same range of codes.
    db.exec({u"update MovEventoIndenizavel set Valor = Valor * 2"_s});
    struct Caso {
        QString trimestre;
        int de, ate;
        const char *total;
    };
    // Codes 33 to 46 take the two notices, 0.10 + 0.20 = 0.30. Extending the range to 60 adds the
    // -1000 of the disallowance, giving -999.70. A range whose codes have no rows, such as 0 to
    // 28, totals zero.
    const QList<Caso> casos = {
        {u"201604"_s, 33, 46, "0.30"},
        {u"201604"_s, 33, 60, "-999.70"},
        {u"201604"_s, 62, 62, "9999999999999.99"},
        {u"201604"_s, 0, 28, "0"},
        {u"201804"_s, 33, 46, "0.60"},
        {u"201804"_s, 47, 47, "-2000"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString() + " " + std::to_string(caso.de));
        SetCurrent(kOp, caso.trimestre);
        EXPECT_EQ(dal.GetTotalAnoMes(u"201609"_s, caso.de, caso.ate), V(caso.total));
    }
    // Code 62 is no code of the 2018 catalogue.
    EXPECT_EQ(dal.GetTotalAnoMes(u"201609"_s, 62, 62), V("0"));
}

TEST_F(PeslLancamento, ValuesOfThe2016TableAreReadAndWrittenExactly)
{
    lancar(kLancamento, kOp, u"201612"_s, u"TT_PAGO_AVISADO_MES"_s, "10");
    lancar(kLancamento, u"999999"_s, u"201612"_s, u"TT_PAGO_AVISADO_MES"_s, "20");
    // This row shares the operator, month and table layout of the others but sits in the 2017
    // table. GetValor must not see it, which is why PEONA reads as zero below.
    lancar(kIndenizavel, kOp, u"201612"_s, u"PEONA"_s, "30");
    EXPECT_EQ(dal.GetValor(u"201612"_s, u"TT_PAGO_AVISADO_MES"_s), V("10"));
    EXPECT_EQ(dal.GetValor(u"201612"_s, u"PEONA"_s), V("0"));
    // The cases cover a cent below zero, thirteen whole digits with two decimals, and a plain
    // negative. Each pass overwrites the same row, so a value read back cannot come from an
    // earlier pass.
    for (const char *valor : {"-0.01", "9999999999999.99", "-10"}) {
        dal.Salvar(u"201612"_s, u"TT_PAGO_AVISADO_MES"_s, V(valor));
        EXPECT_EQ(dal.GetValor(u"201612"_s, u"TT_PAGO_AVISADO_MES"_s), V(valor));
    }
    // Another operator has the same line in the same month, so its untouched 20.00 shows that
    // Salvar also filters by operator.
    EXPECT_EQ(mes(kLancamento, u"999999"_s, u"201612"_s).value(u"TT_PAGO_AVISADO_MES"_s), u"20.00"_s);
    // A line that does not exist is not created behind the caller's back.
    try {
        dal.Salvar(u"201612"_s, u"PEONA"_s, V("5"));
        // Reached only if Salvar returns normally. It records the failure without throwing, so the
        // catch below does not swallow it.
        ADD_FAILURE() << "a missing line must be refused";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"A movimentação PESL do mês 201612 não tem a linha PEONA; o valor não foi gravado."_s);
    }
    EXPECT_FALSE(mes(kLancamento, kOp, u"201612"_s).contains(u"PEONA"_s));
}

TEST_F(PeslLancamento, QuartersWithMovementComeFromTheQuarterEndMonths)
{
    registrar(kOp, kTri, QDate(2016, 2, 1));
    // 201601 and 201605 do not close a quarter and must yield nothing. The other four, 201603,
    // 201606, 201609 and 201612, stand for quarters 01 to 04.
    for (const QString &m : {u"201601"_s, u"201603"_s, u"201605"_s, u"201606"_s, u"201609"_s, u"201612"_s})
        lancar(kLancamento, kOp, m, u"PEONA"_s, "1");
    lancar(kLancamento, u"999999"_s, u"201603"_s, u"PEONA"_s, "1");
    lancar(kIndenizavel, kOp, u"201703"_s, u"PEONA"_s, "1");
    struct Caso {
        const char *nome;
        QString fim, inicio, trimestre;
        QStringList trimestres;
    };
    // With no start given, the range opens at the registration month, 201602, and the end 201609
    // leaves out 201612. Starting at 201604 drops 201603 and so the first quarter. The last case
    // spans 2016 as well, yet returns only 201701, because the quarter argument picks the table
    // that holds just 201703.
    const QList<Caso> casos = {
        {"from the registration month", u"201609"_s, QString(), u"201603"_s, {u"201601"_s, u"201602"_s, u"201603"_s}},
        {"from a given month", u"201612"_s, u"201604"_s, u"2016/04"_s, {u"201602"_s, u"201603"_s, u"201604"_s}},
        {"a year other than 2016 reads the 2017 table", u"201712"_s, u"201601"_s, u"201701"_s, {u"201701"_s}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList trimestres{u"ANTES"_s};
        dal.GetListaAnoMesTrimestral(caso.fim, trimestres, caso.inicio, caso.trimestre);
        // Unlike GetSLAnoMes, this method appends: the earlier entry stays at the head of the
        // list.
        EXPECT_EQ(trimestres, QStringList{u"ANTES"_s} + caso.trimestres);
    }
}

TEST_F(PeslLancamento, CopyTo2017SkipsTheRowsItAlreadyHas)
{
    const QString outra = u"999999"_s;
    for (const QString &op : {kOp, outra}) {
        lancar(kLancamento, op, u"201612"_s, u"NOVOS_AVISOS_MES"_s, "100.01");
        lancar(kLancamento, op, u"201612"_s, u"PEONA"_s, nullptr);
        // Lines the 2017 layout does not have.
        for (const QString &fora : {u"SI_MES"_s,
                                    u"TT_PAGO_AVISADO_MES"_s,
                                    u"TT_PAGO_AVISADO_MES_3"_s,
                                    u"SF_PSL_POS-PAGAMENTO"_s,
                                    u"SL_PSL"_s,
                                    u"TT_OCORRIDO_AVISADO_PAGO_MES"_s,
                                    u"TT_GLOSA_MES"_s})
            lancar(kLancamento, op, u"201612"_s, fora, "1");
    }
    lancar(kLancamento, kOp, u"201611"_s, u"NOVOS_AVISOS_MES"_s, "-3");
    // Already copied once, with a value changed since.
    lancar(kIndenizavel, kOp, u"201612"_s, u"NOVOS_AVISOS_MES"_s, "5");
    struct Caso {
        const char *nome;
        QString operadora;
        int linhas;
    };
    // The cases build on each other and must run in this order. The first adds PEONA of 201612 and
    // the notice of 201611 to the row already there, making 3; the second, with a null operator,
    // adds the two rows of the other operator, making 5.
    for (const Caso &caso : {Caso{"one operator", kOp, 3}, Caso{"every operator", QString(), 5}}) {
        SCOPED_TRACE(caso.nome);
        TMovPESLLancamentoDAL().CopiarDadosParaMovIndenizavel(caso.operadora);
        EXPECT_EQ(db.count(u"select count(*) from MovEventoIndenizavel"_s), caso.linhas);
    }
    // The row that was already in the 2017 table keeps 5.00 instead of taking 100.01 from the
    // source, and a null value is copied as null, not as zero.
    EXPECT_EQ(mes(kIndenizavel, kOp, u"201612"_s),
              (QMap<QString, QString>{{u"NOVOS_AVISOS_MES"_s, u"5.00"_s}, {u"PEONA"_s, QString()}}));
    EXPECT_EQ(mes(kIndenizavel, kOp, u"201611"_s), (QMap<QString, QString>{{u"NOVOS_AVISOS_MES"_s, u"-3.00"_s}}));
    EXPECT_EQ(mes(kIndenizavel, outra, u"201612"_s),
              (QMap<QString, QString>{{u"NOVOS_AVISOS_MES"_s, u"100.01"_s}, {u"PEONA"_s, QString()}}));
}

TEST_F(PeslLancamento, ARowRefusedForAnotherReasonUndoesTheWholeCopy)
{
    // Two rows that the trigger accepts go with the one it refuses, so the final count can tell a
    // full rollback from a copy that merely stops at the bad row.
    lancar(kLancamento, kOp, u"201611"_s, u"NOVOS_AVISOS_MES"_s, "1");
    lancar(kLancamento, kOp, u"201612"_s, u"NOVOS_AVISOS_MES"_s, "2");
    lancar(kLancamento, kOp, u"201612"_s, u"PEONA"_s, "3");
    // The exception has to exist before the trigger that raises it. The refusal is not a duplicate
    // key, so the copy cannot treat the row as one it already has.
    db.exec({u"CREATE EXCEPTION E_LINHA_RECUSADA 'linha recusada pelo teste'"_s,
             u"CREATE TRIGGER TESTE_RECUSA_LINHA FOR MOVEVENTOINDENIZAVEL ACTIVE BEFORE INSERT POSITION 0 AS "
             "BEGIN IF (NEW.IDENTIFICADOR = 'PEONA') THEN EXCEPTION E_LINHA_RECUSADA; END"_s});
    try {
        dal.CopiarDadosParaMovIndenizavel(kOp);
        ADD_FAILURE() << "the refusal must be reported";
    } catch (const EKVError &e) {
        // The message opens with the result for the whole copy and then names the line, month and
        // operator that failed. The database's own text is checked separately with contains, since
        // its surroundings are not fixed here.
        EXPECT_TRUE(e.message().startsWith(u"A movimentação PESL não foi copiada para a movimentação de eventos "
                                           "indenizáveis; nada foi gravado.\r\n\r\nNão foi possível incluir a linha "
                                           "PEONA do mês 201612 da movimentação PESL da operadora 123455."_s))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"linha recusada pelo teste"_s));
    }
    // Zero rows means that even the accepted notices were undone together with the refused line.
    EXPECT_EQ(db.count(u"select count(*) from MovEventoIndenizavel"_s), 0);
}

} // namespace mov_pesl_lancamento_entity_test
