// Creating a quarter: the template rows of each quadro by the quarter's era, steps that
// can be repeated, and a creation that fails anywhere leaving nothing of the quarter.
#include "periods/creation/foltra_cria_trimestre.h"

#include "entities/model/entities_services.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data_connection.h"
#include "periods/periods_financial_services.h"
#include "periods/periods_services.h"
#include "database/shell_database_services.h"
#include "tests/support/test_balancete.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace foltra_cria_trimestre_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;
namespace F = PeriodsFinancialServices;

namespace {

// The quarter's rows of the tables creation writes, as "table=count".
const QStringList kTabelasDoTrimestre = {
    u"Fluxo_Caixa"_s,
    u"Idade_Saldo_Ativo"_s,
    u"Idade_Saldo_Passivo"_s,
    u"Idade_Saldo_Ativo_IN24"_s,
    u"Idade_Saldo_Passivo_IN24"_s,
    u"Lucro_Prejuizo"_s,
    u"Solvencia_Patrimonio"_s,
    u"Segregacao"_s,
    u"Cobert_Assist"_s,
    u"QuadroAnalitico"_s,
    u"Acionista_Total"_s,
    u"TAP"_s,
    u"Balancete"_s,
    u"Operadora"_s,
    u"Controlada"_s,
};

class CriaTrimestre : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        // Stand-ins of the financial sections' builders: they say they were called; the
        // TAP one writes its four rows as the section does, without deleting first.
        auto anotar = [this](const char *nome) {
            // The returned function holds this fixture's pointer and gets one entry per call, in
            // the form "name operator quarter". The entry is built from the arguments received, so
            // the log shows which quarter was passed as well as which section ran.
            return [this, nome](const QString &operadora, const QString &trimestre) {
                chamadas << QString::fromLatin1(nome) + u' ' + operadora + u' ' + trimestre;
            };
        };
        KVServiceRegistry::Register(F::SegregacaoCorrespCreateTemplate, anotar("SegregacaoCorresp"));
        KVServiceRegistry::Register(F::CPPeriodoCoberturaCreateTrimestre, anotar("CPPeriodoCobertura"));
        KVServiceRegistry::Register(F::ModeloPadraoCapitalCriarTrimestre, anotar("ModeloPadraoCapital"));
        KVServiceRegistry::Register(F::SaldoPeslCriarTemplate, anotar("SaldoPesl"));
        // This service receives only the quarter, so the operator in its entry is read from
        // QuadroValor. The entry matches the expected one only if the current operator was set
        // before the creation, which Criar does.
        KVServiceRegistry::Register(
            F::CorresponsabilidadeCedidaVerificarSeExisteAnoMes, [this](const QString &trimestre) {
                chamadas << u"CorrespCedida "_s + QuadroValor::OperadoraAtual() + u' ' + trimestre;
            });
        KVServiceRegistry::Register(F::TAPCreateTrimestre, [this](const QString &operadora, const QString &trimestre) {
            chamadas << u"TAP "_s + operadora + u' ' + trimestre;
            // The id is asked for again on each turn, after the previous row is in. As nothing is
            // deleted first, rows left by an earlier attempt would add up: 8 instead of 4.
            for (int seq = 1; seq <= 4; ++seq)
                db.exec(
                    {u"insert into TAP (TAPID, ID_OPERADORA, ID_TRIMESTRE, SEQUENCIAL) values (%1, '%2', '%3', %4)"_s
                         .arg(QString::number(KVData::GetNextId(u"TAP"_s, u"TAPID"_s)),
                              operadora,
                              trimestre,
                              QString::number(seq))});
        });
    }
    void TearDown() override
    {
        // The registered functions point into this fixture, so they must leave the registry before
        // it is destroyed, or a later test could call into a dead object.
        KVServiceRegistry::Unregister(F::SegregacaoCorrespCreateTemplate);
        KVServiceRegistry::Unregister(F::CPPeriodoCoberturaCreateTrimestre);
        KVServiceRegistry::Unregister(F::ModeloPadraoCapitalCriarTrimestre);
        KVServiceRegistry::Unregister(F::SaldoPeslCriarTemplate);
        KVServiceRegistry::Unregister(F::CorresponsabilidadeCedidaVerificarSeExisteAnoMes);
        KVServiceRegistry::Unregister(F::TAPCreateTrimestre);
    }

    // The dialog's part: the quarter's row, then the creation.
    void Criar(const QString &trimestre, bool copiar = false)
    {
        // The Operadora row goes in before Novo starts, yet the failure tests expect it gone as
        // well, since Restos counts that table too.
        InsertOperadora(kOp, trimestre);
        SetCurrent(kOp, trimestre);
        TFOLTRACriaTrimestre(kOp, trimestre).Novo(kOp, trimestre, QString(), copiar);
    }

    // Counts the operator's rows for one quarter. The condition is joined with a plain "and",
    // without parentheses, so one containing "or" would reach rows of other quarters.
    int Linhas(const QString &tabela, const QString &trimestre, const QString &condicao = QString()) const
    {
        return db.count(u"select count(*) from %1 where id_operadora = '%2' and id_trimestre = '%3'%4"_s.arg(
            tabela, kOp, trimestre, condicao.isEmpty() ? QString() : u" and "_s + condicao));
    }
    // Months of the quarter with considerations to pass on, and the receivables header.
    int LinhasCPRepassar(const QString &trimestre) const
    {
        // CPRepassar is keyed by month, so the quarter becomes a range of three months. For
        // 202401, ultimo is 1 * 3 = 3 and the range is 202401 to 202403; for 200804 it is 12,
        // giving 200810 to 200812. The padding keeps every month at two digits.
        const QString ano = trimestre.left(4);
        const int ultimo = trimestre.right(2).toInt() * 3;
        return db.count(
            u"select count(*) from CPRepassar where OperadoraID = '%1' and AnoMes between '%2' and '%3'"_s.arg(
                kOp,
                ano + QString::number(ultimo - 2).rightJustified(2, u'0'),
                ano + QString::number(ultimo).rightJustified(2, u'0')));
    }
    int LinhasCPReceber(const QString &trimestre) const
    {
        return db.count(
            u"select count(*) from CPReceber where OperadoraID = '%1' and TrimestreID = '%2'"_s.arg(kOp, trimestre));
    }
    // Every table of the quarter that holds a row.
    QStringList Restos(const QString &trimestre) const
    {
        // Tables without rows are left out, so an empty list means that nothing of the quarter
        // remains in the tables looked at. The order is that of kTabelasDoTrimestre, then
        // CPRepassar and CPReceber, and tests comparing whole lists depend on it.
        QStringList out;
        for (const QString &t : kTabelasDoTrimestre)
            if (const int n = Linhas(t, trimestre))
                out << t + u'=' + QString::number(n);
        // These two tables name their key columns differently from the rest, so they have counters
        // of their own instead of going through Linhas.
        if (const int n = LinhasCPRepassar(trimestre))
            out << u"CPRepassar="_s + QString::number(n);
        if (const int n = LinhasCPReceber(trimestre))
            out << u"CPReceber="_s + QString::number(n);
        return out;
    }

    // Calls in the order they were made. It grows over all creations of a test, so a test that
    // compares it after several creations clears it first.
    QStringList chamadas;
};

// What one quarter must contain once created. A zero count means that the table must hold no row
// for that quarter, not that it goes unchecked.
struct Era {
    const char *trimestre;
    const char *anoLayout; // cash flow and profit and loss
    int ativo, passivo, ativoIN24, passivoIN24, solvencia, cobertura, cpReceber, quadroAnalitico;
    bool saldoPesl;
};

} // namespace

// All the quarters are created one after another in the same database and none is removed, so a
// step writing to or deleting from a quarter other than its own would upset the counts.
TEST_F(CriaTrimestre, RowsOfEachQuadroFollowTheQuartersEra)
{
    // Neighbouring rows pin the changes. From 201504 to 201601 the layout changes and coverage
    // drops from 24 rows to 6; at 201701 the CPReceber row gives way to three QuadroAnalitico
    // rows; at 201901 coverage grows to 7; at 202201 the SaldoPesl call begins.
    const Era eras[] = {
        // quarter   layout  ageing: old  IN24    solv cov  CPRec QA  SALDO_PESL
        {"200804", "2008", 8, 8, 0, 0, 12, 24, 0, 0, false},
        {"200904", "2008", 0, 0, 10, 7, 12, 24, 0, 0, false},
        {"201001", "2008", 0, 0, 11, 7, 7, 24, 0, 0, false},
        {"201004", "2008", 0, 0, 11, 7, 7, 24, 0, 0, false},
        {"201201", "2008", 0, 0, 9, 7, 7, 24, 0, 0, false},
        {"201504", "2008", 0, 0, 9, 7, 7, 24, 0, 0, false},
        {"201601", "2016", 0, 0, 9, 7, 7, 6, 1, 0, false},
        {"201604", "2016", 0, 0, 9, 7, 7, 6, 1, 0, false},
        {"201701", "2016", 0, 0, 9, 7, 7, 6, 0, 3, false},
        {"201804", "2016", 0, 0, 9, 7, 7, 6, 0, 3, false},
        {"201901", "2016", 0, 0, 9, 7, 7, 7, 0, 3, false},
        {"202104", "2016", 0, 0, 9, 7, 7, 7, 0, 3, false},
        {"202201", "2016", 0, 0, 9, 7, 7, 7, 0, 3, true},
    };
    // If the two layouts had the same descriptions, a quarter built from the wrong year could pass
    // the comparisons below, so the test stops here in that case.
    ASSERT_NE(db.texts(u"select descricao from tb_fluxocaixa where ano = '2008' order by codigo"_s),
              db.texts(u"select descricao from tb_fluxocaixa where ano = '2016' order by codigo"_s));
    for (const Era &e : eras) {
        const QString tri = QString::fromLatin1(e.trimestre);
        const QString ano = QString::fromLatin1(e.anoLayout);
        SCOPED_TRACE(e.trimestre);
        chamadas.clear();
        Criar(tri);
        const QString doTrimestre = u" where id_operadora = '%1' and id_trimestre = '%2'"_s.arg(kOp, tri);
        // Each row is flattened to one text and compared with its template line. The four amounts
        // are joined without separators, so four times 0.00 reads 0.000.000.000.00. A null in any
        // of the columns would make the whole text null and fail the match.
        EXPECT_EQ(
            db.texts(u"select id_sequencia || '|' || codigo || '|' || id_identificador || '|' || descricao || '|' || "
                     "valor || valor_mes1 || valor_mes2 || valor_mes3 from fluxo_caixa"_s +
                     doTrimestre + u" order by cast(codigo as integer)"_s),
            db.texts(u"select id_sequencia || '|' || codigo || '|' || id_identificador || '|' || descricao || "
                     "'|0.000.000.000.00' from tb_fluxocaixa where ano = '"_s +
                     ano + u"' order by codigo"_s));
        // Both sides are sorted by the joined text itself, so only the set of lines matters here,
        // not the order in which they were written.
        EXPECT_EQ(
            db.texts(u"select id_identificador || descricao from lucro_prejuizo"_s + doTrimestre + u" order by 1"_s),
            db.texts(u"select id_identificador || descricao from tb_lucro_prejuizo where ano = '"_s + ano +
                     u"' order by 1"_s));
        EXPECT_EQ(Linhas(u"Idade_Saldo_Ativo"_s, tri), e.ativo);
        EXPECT_EQ(Linhas(u"Idade_Saldo_Passivo"_s, tri), e.passivo);
        EXPECT_EQ(Linhas(u"Idade_Saldo_Ativo_IN24"_s, tri), e.ativoIN24);
        EXPECT_EQ(Linhas(u"Idade_Saldo_Passivo_IN24"_s, tri), e.passivoIN24);
        EXPECT_EQ(Linhas(u"Solvencia_Patrimonio"_s, tri), e.solvencia);
        EXPECT_EQ(Linhas(u"Segregacao"_s, tri, u"Valor_Ate_30dias = 0 and Valor_Mais_30diasCA = 0"_s), 1);
        // Only rows with a zero total are counted, so a row created with another value, or with
        // null, would make the count fall short.
        EXPECT_EQ(Linhas(u"Cobert_Assist"_s, tri, u"TotalTT = 0"_s), e.cobertura);
        EXPECT_EQ(LinhasCPRepassar(tri), 15);
        EXPECT_EQ(LinhasCPReceber(tri), e.cpReceber);
        EXPECT_EQ(Linhas(u"QuadroAnalitico"_s, tri), e.quadroAnalitico);
        // Comparing with a list of one checks two things: there is exactly one shareholder total,
        // and it starts as "Não".
        EXPECT_EQ(db.texts(u"select pulverizado from acionista_total"_s + doTrimestre), QStringList{u"Não"_s});
        // The order matters, since the lists are compared element by element. SaldoPesl comes
        // after the five calls that every quarter makes.
        QStringList esperadas = {
            u"SegregacaoCorresp"_s, u"CPPeriodoCobertura"_s, u"TAP"_s, u"CorrespCedida"_s, u"ModeloPadraoCapital"_s};
        if (e.saldoPesl)
            esperadas << u"SaldoPesl"_s;
        for (QString &c : esperadas)
            c += u' ' + kOp + u' ' + tri;
        EXPECT_EQ(chamadas, esperadas);
    }
    // The settings belong to the operator and not to a quarter, so after thirteen creations there
    // is still a single row.
    EXPECT_EQ(db.count(u"select count(*) from MovPESLValidacao where OperadoraID = '%1'"_s.arg(kOp)), 1);
}

TEST_F(CriaTrimestre, AgeingBandsOfEachGeneration)
{
    // The lists agree with the counts in the era test: the IN24 assets have 10 bands in 200904, 11
    // in 201004 with 815 added, and 9 in 201201, where 802 and 815 are gone.
    const struct {
        const char *trimestre;
        const char *tabela;
        const char *dias;
    } casos[] = {
        {"200804", "Idade_Saldo_Ativo", "0,30,60,90,120,365,366,9999"},
        {"200804", "Idade_Saldo_Passivo", "0,30,60,90,120,365,366,9999"},
        {"200904", "Idade_Saldo_Ativo_IN24", "0,30,60,90,366,800,801,802,830,9999"},
        {"201004", "Idade_Saldo_Ativo_IN24", "0,30,60,90,366,800,801,802,815,830,9999"},
        {"201201", "Idade_Saldo_Ativo_IN24", "0,30,60,90,366,800,801,830,9999"},
        {"201201", "Idade_Saldo_Passivo_IN24", "0,30,60,90,120,366,9999"},
    };
    for (const auto &c : casos) {
        const QString tri = QString::fromLatin1(c.trimestre);
        SCOPED_TRACE(std::string(c.trimestre) + " " + c.tabela);
        // 200804 and 201201 appear twice, once for each table. The second case finds the Operadora
        // row and reads the quarter already made instead of creating it again.
        if (!Linhas(u"Operadora"_s, tri))
            Criar(tri);
        EXPECT_EQ(db.texts(u"select dias from %1 where id_operadora = '%2' and id_trimestre = '%3' order by dias"_s.arg(
                               QString::fromLatin1(c.tabela), kOp, tri))
                      .join(u','),
                  QString::fromLatin1(c.dias));
    }
    // In this table the band stored as 366 is described as more than 120 days overdue, so dias
    // serves as a band key and must not be read as the literal day limit.
    EXPECT_EQ(
        db.texts(u"select dias_descricao from Idade_Saldo_Passivo_IN24 where id_trimestre = '201201' and dias = 366"_s),
        QStringList{u"Vencidos a mais de 120 dias"_s});
}

TEST_F(CriaTrimestre, CoverageAccountsChangeTheirDigitAfter201804)
{
    Criar(u"201804"_s);
    Criar(u"201901"_s);
    // The fourth character of the account is what changes: 41111101 here becomes 411X1101 in the
    // next quarter. The later quarter also gains 411X1108, which takes the count from 6 to 7.
    EXPECT_EQ(
        db.texts(
            u"select id_conta || ' ' || plano from cobert_assist where id_trimestre = '201804' order by id_conta"_s),
        (QStringList{u"41111101 IFAL"_s,
                     u"41111102 IFPL"_s,
                     u"41111103 PLAL"_s,
                     u"41111104 PLAP"_s,
                     u"41111105 PCEA"_s,
                     u"41111106 PCEL"_s}));
    EXPECT_EQ(
        db.texts(
            u"select id_conta || ' ' || plano from cobert_assist where id_trimestre = '201901' order by id_conta"_s),
        (QStringList{u"411X1101 IFAL"_s,
                     u"411X1102 IFPL"_s,
                     u"411X1103 PLAL"_s,
                     u"411X1104 PLAP"_s,
                     u"411X1105 PCEA"_s,
                     u"411X1106 PCEL"_s,
                     u"411X1108 CRAS"_s}));
    EXPECT_EQ(
        db.texts(u"select descricao from cobert_assist where id_trimestre = '201901' and id_conta = '411X1108'"_s),
        QStringList{u"Corresponsabilidade Assumida - Preço Pré"_s});
}

TEST_F(CriaTrimestre, Quarter201504HasTheDentalAndSecondCoverageLines)
{
    Criar(u"201504"_s);
    // Four combinations of type and coverage with 6 lines each make up the 24 rows that the era
    // test expects for this quarter.
    EXPECT_EQ(db.texts(u"select tipo || cobertura || ':' || count(*) from cobert_assist where id_trimestre = '201504' "
                       "group by tipo, cobertura order by 1"_s),
              (QStringList{u"H1:6"_s, u"H2:6"_s, u"O1:6"_s, u"O2:6"_s}));
    EXPECT_EQ(
        db.texts(u"select descricao from cobert_assist where id_trimestre = '201504' and id_conta = '41112206'"_s),
        QStringList{u"Planos Coletivos Empresariais pós Lei"_s});
}

TEST_F(CriaTrimestre, DeletingStepsRunTwiceLeaveOneSet)
{
    const QString tri = u"200904"_s;
    Criar(tri);
    // Shareholding rows of the solvency quadro go with its template.
    db.exec(
        {u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', '11222333000181', 'CONTROLADA')"_s
             .arg(kOp, tri),
         u"insert into Solvencia_Participacao (id_operadora, id_trimestre, cpf_cnpj, tipo_empresa) values ('%1', '%2', '11222333000181', 'Operadora')"_s
             .arg(kOp, tri)});
    // Taken after the extra rows are in, so it includes Controlada=1, which the steps must leave
    // alone. Solvencia_Participacao is not among the tables Restos reads and is checked separately
    // below.
    const QStringList antes = Restos(tri);
    using Passo = void (TFOLTRACriaTrimestre::*)();
    // Each of these steps clears its own rows before writing. One that only inserted would double
    // its table: Solvencia_Patrimonio would go from 12 rows to 24 and the lists would differ.
    const Passo passos[] = {&TFOLTRACriaTrimestre::CriarFluxoCaixa,
                            &TFOLTRACriaTrimestre::CriarIdadeSaldo,
                            &TFOLTRACriaTrimestre::CriarLucroPrejuizo,
                            &TFOLTRACriaTrimestre::CriarSolvencia,
                            &TFOLTRACriaTrimestre::CriarSegregacaoPESL,
                            &TFOLTRACriaTrimestre::CriarCoberturaAssistencial,
                            &TFOLTRACriaTrimestre::CriarContraprestacaoRepassar};
    TFOLTRACriaTrimestre passo(kOp, tri);
    for (Passo p : passos)
        (passo.*p)();
    EXPECT_EQ(Restos(tri), antes);
    // Rebuilding the solvency template removes the participation row inserted above and does not
    // bring it back.
    EXPECT_EQ(Linhas(u"Solvencia_Participacao"_s, tri), 0);
    // The rows with zero amounts are as many as all the rows, so no cash flow line came out of the
    // second run with a value in these columns.
    EXPECT_EQ(Linhas(u"Fluxo_Caixa"_s, tri, u"valor = 0 and valor_mes3 = 0"_s), Linhas(u"Fluxo_Caixa"_s, tri));
}

TEST_F(CriaTrimestre, AnExistingPeslSettingsRowIsLeftAsItWas)
{
    db.exec({u"insert into MovPESLValidacao (MovPESLValidacaoID, OperadoraID, Modalidade, Cobertura, RessarcimentoSUS) "
             "values (7, '%1', 'POS', 'OD', 'S')"_s.arg(kOp)});
    Criar(u"202401"_s);
    // The joined text is 7, POS, OD, S and then "-" for OutrasRecCop, which the insert left null.
    // Without coalesce that null would blank the whole text; with it, a default filled in by the
    // creation would show.
    EXPECT_EQ(db.texts(u"select MovPESLValidacaoID || Modalidade || Cobertura || RessarcimentoSUS || "
                       "coalesce(OutrasRecCop, '-') from MovPESLValidacao"_s),
              QStringList{u"7POSODS-"_s});

    Criar(u"202402"_s); // a further quarter adds no second settings row
    EXPECT_EQ(db.count(u"select count(*) from MovPESLValidacao"_s), 1);
}

TEST_F(CriaTrimestre, CopyAskedWithoutAPreviousQuarterCopiesNothingAndSaysNothing)
{
    // With the chart installed: a chart without accounts would be the one thing said.
    carregarPlano(u"RN472"_s, plano({u"1"_s, u"2"_s}));
    Criar(u"202401"_s, true);
    EXPECT_EQ(Linhas(u"Operadora"_s, u"202401"_s), 1);
    // The name is still the one InsertOperadora gave, so asking for a copy with no quarter to copy
    // from did not blank the registration data.
    EXPECT_EQ(db.texts(u"select nome from operadora where id_trimestre = '202401'"_s),
              QStringList{u"OPERADORA DE TESTE"_s});
    EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

TEST_F(CriaTrimestre, CopyAskedTakesThePreviousQuartersRegistrationDataLast)
{
    // 202304 is the quarter just before 202401, across the turn of the year. Only its Operadora
    // row and the Controlada row below exist; no creation ran for it, so it has no template rows.
    InsertOperadora(kOp, u"202304"_s);
    db.exec(
        {u"update operadora set nome = 'NOME DO TRIMESTRE ANTERIOR' where id_trimestre = '202304'"_s,
         u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '202304', '11222333000181', 'CONTROLADA')"_s
             .arg(kOp)});
    Criar(u"202401"_s, true);
    // The new quarter's row already had a name from InsertOperadora, so finding the older
    // quarter's name here shows that the copy writes over that row.
    EXPECT_EQ(db.texts(u"select nome from operadora where id_trimestre = '202401'"_s),
              QStringList{u"NOME DO TRIMESTRE ANTERIOR"_s});
    EXPECT_EQ(db.texts(u"select nome from controlada where id_trimestre = '202401'"_s), QStringList{u"CONTROLADA"_s});
    // The shareholder total is the previous quarter's (none): reset first, then copied over.
    EXPECT_EQ(Linhas(u"Acionista_Total"_s, u"202401"_s), 0);
}

// Where a creation fails, and the message it ends with.
struct Falha {
    // Either the name of a section service that will throw, or the point where a trigger refuses
    // an insert: CPRepassar for that table, copia for the copy of registration data.
    const char *onde;
    // Compared only as the beginning of the error, since the text of the database's own refusal
    // may follow it.
    const char *mensagem;
};

// Each round breaks the creation at a different point and checks that nothing stays. All rounds
// use the same quarter, so rows left by one would also disturb the next, and the final attempt has
// to come out as if it were the first.
TEST_F(CriaTrimestre, AFailureAnywhereLeavesNothingOfTheQuarterAndARetryMakesOneSet)
{
    const QString tri = u"202401"_s;
    InsertOperadora(kOp, u"202304"_s);
    // The Controlada row is needed for the copia case: its trigger fires only if the copy has a
    // row to insert. It goes in here, before any trigger exists.
    db.exec(
        {u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '202304', '11222333000181', 'CONTROLADA')"_s
             .arg(kOp),
         u"CREATE EXCEPTION E_TESTE_RECUSA 'recusada pelo teste'"_s});
    const Falha falhas[] = {
        {"CPPeriodoCobertura", "Falha do quadro 12."},
        {"SaldoPesl", "Erro: não foi possível excluir o saldo da PESL."},
        {"CPRepassar", "Ocorreu um erro ao tentar Criar a Estrutura da tabela CPRepassar\r\n\r\n"},
        {"copia", "Erro tentar copiar os dados cadastrais.\r\n\r\n"},
    };
    for (const Falha &f : falhas) {
        const QString onde = QString::fromLatin1(f.onde);
        SCOPED_TRACE(f.onde);
        if (onde == u"CPPeriodoCobertura"_s || onde == u"SaldoPesl"_s) {
            const QString mensagem = QString::fromUtf8(f.mensagem);
            // The message is captured by value because the registry keeps the function after this
            // block ends, when the local string is gone.
            auto falhar = [mensagem](const QString &, const QString &) { throw EKVError(mensagem); };
            KVServiceRegistry::Register(
                onde == u"SaldoPesl"_s ? F::SaldoPeslCriarTemplate : F::CPPeriodoCoberturaCreateTrimestre, falhar);
        } else {
            // One trigger name serves both tables, so it must be dropped at the end of its round.
            // Left in place, it would make the next creation of the trigger fail.
            db.exec({u"CREATE TRIGGER TESTE_RECUSA FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                     "EXCEPTION E_TESTE_RECUSA; END"_s.arg(onde == u"copia"_s ? u"CONTROLADA"_s : u"CPREPASSAR"_s)});
        }
        try {
            Criar(tri, true);
            // This records the failure without leaving the test, so the cleanup below still runs
            // and the next round starts from the usual state.
            ADD_FAILURE() << "no error raised";
        } catch (const EKVError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(f.mensagem))) << e.message().toStdString();
        }
        EXPECT_EQ(Restos(tri), QStringList{});
        // SetUp runs the base fixture's SetUp again too. The later rounds still need the 202304
        // rows and E_TESTE_RECUSA, so that base step must leave the database's contents in place.
        if (onde == u"CPPeriodoCobertura"_s || onde == u"SaldoPesl"_s)
            SetUp(); // the stand-ins again
        else
            db.exec({u"DROP TRIGGER TESTE_RECUSA"_s});
    }
    // The failed rounds logged their calls as well, and the count below is meant for the
    // successful attempt alone.
    chamadas.clear();
    Criar(tri, true);
    EXPECT_EQ(Linhas(u"TAP"_s, tri), 4);
    EXPECT_EQ(Linhas(u"QuadroAnalitico"_s, tri), 3);
    EXPECT_EQ(LinhasCPRepassar(tri), 15);
    EXPECT_EQ(Linhas(u"Controlada"_s, tri), 1);
    // Five sections are called for every quarter, plus SaldoPesl because 202401 comes after
    // 202201.
    EXPECT_EQ(chamadas.size(), 6);
}

TEST_F(CriaTrimestre, AMissingSectionServiceEndsTheCreationWithTheRegistrysMessage)
{
    // TAP is the third section called, so by the time its absence is noticed two others have run
    // and template rows may already be written.
    KVServiceRegistry::Unregister(F::TAPCreateTrimestre);
    try {
        Criar(u"202401"_s);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        // The match is exact: the registry's message must arrive as it is, with no text added by
        // the creation.
        EXPECT_EQ(e.message(), KVServiceRegistry::NotFoundMessage(u"TTAP.CreateTrimestre"_s));
    }
    EXPECT_EQ(Restos(u"202401"_s), QStringList{});
}

TEST_F(CriaTrimestre, InsideTheCallersTransactionAFailureCondemnsItWhole)
{
    KVServiceRegistry::Register(F::CPPeriodoCoberturaCreateTrimestre,
                                [](const QString &, const QString &) { throw EKVError(u"Falha do quadro 12."_s); });
    {
        // Stands for the dialog's own transaction. Criar then inserts the Operadora row and runs
        // the creation inside it.
        TKVTransaction dialogo;
        EXPECT_THROW(Criar(u"202401"_s), EKVError);
        // Catching the inner error does not rescue the outer transaction: its Commit must throw
        // too, or a caller that swallowed the error could store part of a quarter.
        EXPECT_THROW(dialogo.Commit(), EKVError);
    }
    // Counted after the block, once the transaction object has been destroyed and its work undone.
    EXPECT_EQ(Restos(u"202401"_s), QStringList{});
}

TEST_F(CriaTrimestre, AFailingDefaultTrialBalanceEndsTheCreationAndLeavesNothingOfTheQuarter)
{
    carregarPlano(u"RN472"_s, plano({u"1"_s, u"11"_s, u"111"_s, u"2"_s, u"21"_s}));
    // Makes the database refuse account 21, one of the five in the chart, so the trial balance
    // cannot be completed.
    recusarConta(db, u"21"_s, u"INSERT"_s);
    try {
        Criar(u"202401"_s);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível criar o balancete padrão do trimestre.\r\n"_s))
            << e.message().toStdString();
        // The creation's own sentence comes first, and the database's reason must still be found
        // after it.
        EXPECT_TRUE(e.message().contains(u"conta recusada pelo teste"_s)) << e.message().toStdString();
    }
    // Said once, by the window that asked for the quarter.
    EXPECT_TRUE(ui->History().empty());
    EXPECT_EQ(Restos(u"202401"_s), QStringList{});

    // The same quarter, asked for again, comes whole.
    db.exec({u"DROP TRIGGER TESTE_RECUSA_CONTA"_s});
    Criar(u"202401"_s);
    EXPECT_EQ(db.texts(u"select id_conta from balancete where id_trimestre = '202401' order by id_conta"_s),
              (QStringList{u"1"_s, u"11"_s, u"111"_s, u"2"_s, u"21"_s}));
    // The 7 coverage rows show that the retry also built the template once, with nothing added
    // from the failed attempt.
    EXPECT_EQ(Linhas(u"Cobert_Assist"_s, u"202401"_s), 7);
}

TEST_F(CriaTrimestre, RegisteredStepsBuildOneQuadroOfAStoredQuarter)
{
    PeriodsServices::Register();
    InsertOperadora(kOp, u"201901"_s);
    // Called twice on purpose: the step reached through the registry must replace its rows,
    // leaving 7 and not 14.
    KVServiceRegistry::Get(EntitiesServices::CriarCoberturaAssistencial)(kOp, u"201901"_s);
    KVServiceRegistry::Get(EntitiesServices::CriarCoberturaAssistencial)(kOp, u"201901"_s);
    KVServiceRegistry::Get(ShellDatabaseServices::CriarQuadroAnalitico)(kOp, u"201901"_s);
    // The full list also shows what did not happen: building one quadro on its own leaves no rows
    // in the other tables that Restos reads.
    EXPECT_EQ(Restos(u"201901"_s), (QStringList{u"Cobert_Assist=7"_s, u"QuadroAnalitico=3"_s, u"Operadora=1"_s}));

    SetCurrent(kOp, u"201902"_s);
    InsertOperadora(kOp, u"201902"_s);
    KVServiceRegistry::Get(PeriodsServices::NovoTrimestre)(kOp, u"201902"_s, QString(), false);
    EXPECT_EQ(Linhas(u"TAP"_s, u"201902"_s), 4);
}

} // namespace foltra_cria_trimestre_test
