/*
 * Checks the parts that the monthly validation rules stand on, against a real test database. The
 * first tests load a period into the core service and compare the neighbouring months and quarter
 * it works out, then the number format of the messages. The next ones add findings by hand and
 * read back their rows and the counts kept for the period. The last ones run the whole validation
 * through its service: a second run replaces the first, an observer sees its steps, and failures
 * forced in the database show which writes survive.
 */
#include "monthly/validation/valida_competencia_mensal_service.h"
#include "monthly/validation/valida_dao.h"
#include "monthly/validation/valida_mensal_core_service.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_reference_folder.h"

namespace valida_mensal_core_service_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class NucleoValidacaoMensal : public MensalTest {
protected:
    // kind and code of the stored findings of the period, in order.
    QStringList achados(const QString &id) const
    {
        // Gives one text for each finding, such as "E FLC001" for an error or "A BLC002" for a
        // warning. Ids grow as findings are written, so ordering by id gives the order of writing.
        return db.texts(u"select tipo || ' ' || codigo_erro from valida_item where valida_id = '"_s + id +
                        u"' order by id"_s);
    }
};

// One month and what the core service must derive from it. For 202501 the month before is 202412
// and the quarter before is 202404, shown as 2024T4. 202405 does not open a quarter, so the
// comparison is off and both quarter texts are empty.
struct TInfoCaso {
    const char *competencia;
    bool comparaTrimestre;
    const char *trimestre;
    const char *trimestreMasked;
    const char *anterior;
};

TEST_F(NucleoValidacaoMensal, PeriodInformationOfTheMonthAndTheQuarterBefore)
{
    const TInfoCaso casos[] = {
        {"202407", true, "202402", "2024T2", "202406"},
        {"202501", true, "202404", "2024T4", "202412"},
        {"202405", false, "", "", "202404"},
        {"202410", true, "202403", "2024T3", "202409"},
    };
    // The quarter 2024T4 has a trial balance; 2024T2 has none.
    db.exec({u"insert into operadora (id_operadora, id_trimestre) values ('123456', '202404')"_s});
    balancete::inserir(kReg, u"202404"_s, u"1"_s, "0", "0", "0", "1");
    // Of the months before that the table names, 202406 is the one created, so the flag for an
    // existing previous month is true for 202407 and false for the other cases.
    InserirPeriodo(kReg, u"202406"_s);
    for (const TInfoCaso &c : casos) {
        SCOPED_TRACE(c.competencia);
        const QString competencia = QString::fromLatin1(c.competencia);
        // COOPM is the modality that must set the cooperative flag and leave the administrator
        // flag off.
        InserirPeriodo(kReg, competencia, u"COOPM"_s);
        TValidaMensalCoreService core;
        core.CarregarDadosCompetencia(kReg + competencia);
        const TCompetenciaInfoDTO &i = core.CompetenciaInfo();
        EXPECT_EQ(i.m_competenciaMensalID, kReg + competencia);
        EXPECT_EQ(i.m_registroANS, kReg);
        EXPECT_EQ(i.m_competencia, competencia);
        EXPECT_EQ(i.FAno, competencia.left(4));
        EXPECT_EQ(i.m_mes, competencia.right(2));
        EXPECT_EQ(i.m_competenciaMasked, competencia.left(4) + u"/"_s + competencia.right(2));
        EXPECT_TRUE(i.m_eCooperativa);
        EXPECT_FALSE(i.m_eAdministradora);
        EXPECT_EQ(i.m_planoContaID, u"RN472"_s);
        EXPECT_EQ(i.m_validarCompetenciaTrimestral, c.comparaTrimestre);
        EXPECT_EQ(i.m_competenciaTrimestralAnterior, QString::fromLatin1(c.trimestre));
        EXPECT_EQ(i.m_competenciaTrimestralAnteriorMasked, QString::fromLatin1(c.trimestreMasked));
        // The expected flag follows from the seeding above: 202404 has a trial balance, while
        // 202402 and 202403 do not, and 202405 names no quarter at all.
        EXPECT_EQ(i.m_existeCompetenciaTrimestralAnterior, QString::fromLatin1(c.trimestre) == u"202404"_s);
        EXPECT_EQ(i.m_competenciaAnterior, QString::fromLatin1(c.anterior));
        // The id of the month before is expected even when that month was not created; the flag in
        // the next check tells whether it exists.
        EXPECT_EQ(i.m_competenciaIDAnterior, kReg + QString::fromLatin1(c.anterior));
        EXPECT_EQ(i.m_existeCompetenciaAnterior, QString::fromLatin1(c.anterior) == u"202406"_s);
    }
}

TEST_F(NucleoValidacaoMensal, JanuaryFollowsADecemberThatWasNeverCreated)
{
    // Just January is created, so both neighbours have to come from calendar arithmetic: one month
    // back crosses the year to 202312, one month forward gives 202402.
    InserirPeriodo(kReg, u"202401"_s);
    TValidaMensalCoreService core;
    core.CarregarDadosCompetencia(kReg + u"202401"_s);
    EXPECT_EQ(core.CompetenciaInfo().m_competenciaIDAnterior, kReg + u"202312"_s);
    EXPECT_EQ(core.CompetenciaInfo().m_competenciaAnteriorMasked, u"2023/12"_s);
    EXPECT_EQ(core.CompetenciaInfo().m_competenciaIDPosterior, kReg + u"202402"_s);
    EXPECT_FALSE(core.CompetenciaInfo().m_existeCompetenciaAnterior);
    // Static and given nothing but the id: it takes the month from the end of 123456202401 and
    // puts the slash in.
    EXPECT_EQ(TValidaMensalCoreService::ExtractCompetenciaFormatada(kReg + u"202401"_s), u"2024/01"_s);
}

TEST(FormatNumberMensal, AmountsAsTheMessagesShowThem)
{
    // The default format has two decimals, a comma for them and points between thousands. Amounts
    // that round to zero lose their sign as well, so -0.001 gives "0,00" and not "-0,00".
    const std::pair<double, const char *> casos[] = {
        {0.000000001, "0,00"},
        {98765.432, "98.765,43"},
        {-0.5, "-0,50"},
        {1234.5, "1.234,50"},
        {0, "0,00"},
        {1e-7, "0,00"},
        {-0.001, "0,00"},
        {1234567.891, "1.234.567,89"},
    };
    for (const auto &[numero, texto] : casos)
        EXPECT_EQ(TValidaMensalCoreService::FormatNumber(numero), QString::fromUtf8(texto)) << numero;
    // A format of the caller's own: the blanks around it do not reach the result, it gives one
    // decimal, and without a grouping mark 1234.5 has no thousands point.
    EXPECT_EQ(TValidaMensalCoreService::FormatNumber(1234.5, u" #0.0 "_s), u"1234,5"_s);
    EXPECT_EQ(TValidaMensalCoreService::FormatNumber(TKVCurrency::ParseDecimal(u"-98765.43"_s)), u"-98.765,43"_s);
}

TEST_F(NucleoValidacaoMensal, FindingsAreStoredWithTheirLineBreaksAndCountedByKind)
{
    CriarPeriodoComPlano();
    TValidaMensalCoreService core;
    // The order of a real run: prepare the validation of the period, load its data, add findings,
    // and write the totals last.
    core.PrepararValidacao(kId);
    core.CarregarDadosCompetencia(kId);
    // The text holds a backslash followed by the letter n, two characters and not a line break;
    // the stored detail must have a carriage return and line feed in their place.
    core.AdicionarAviso(u"Balancete"_s, u"BLC008"_s, u"Título"_s, u"Primeira frase.\\nSegunda frase."_s);
    core.AdicionarErro(u"Fluxo de Caixa"_s, u"FLC001"_s, u"Outro"_s, u"Uma linha"_s);
    core.AdicionarErro(u"Fluxo de Caixa"_s, u"FLC004"_s, u"Outro"_s, u"Outra linha"_s);
    // One warning and two errors were added, so the totals must become 1 and 2. Findings are
    // stored as they are added, while the counts wait for this call; a run that fails before it
    // keeps 0/0.
    core.UpdateTotalsWarningsErrors();
    EXPECT_EQ(db.scalar(u"select detalhe from valida_item where codigo_erro = 'BLC008'"_s),
              u"Primeira frase.\r\nSegunda frase."_s);
    EXPECT_EQ(db.texts(u"select quadro || '|' || tipo || '|' || status from valida_item order by id"_s),
              (QStringList{u"Balancete|A|P"_s, u"Fluxo de Caixa|E|P"_s, u"Fluxo de Caixa|E|P"_s}));
    const TValidaEntity v = TValidaDAO().Get(kId);
    EXPECT_EQ(v.Fquantidade_aviso, 1);
    EXPECT_EQ(v.Fquantidade_erro, 2);
    // Both columns joined in one text: 0 for the count of informations and P for the status.
    EXPECT_EQ(db.scalar(u"select quantidade_informacao || status from valida"_s), u"0P"_s);
    EXPECT_TRUE(v.Fdata_hora.isValid());
    // Allows a minute either way, so a slow run does not fail the test.
    EXPECT_LE(qAbs(v.Fdata_hora.secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(NucleoValidacaoMensal, APeriodWithoutValidationReadsAsZeroCounts)
{
    // No validation was stored for this period, so Get has to return an entity with zero counts
    // and an invalid date instead of failing. Deleting what is not there also counts as success.
    const TValidaEntity v = TValidaDAO().Get(kId);
    EXPECT_EQ(v.Fquantidade_erro, 0);
    EXPECT_EQ(v.Fquantidade_aviso, 0);
    EXPECT_FALSE(v.Fdata_hora.isValid());
    EXPECT_TRUE(TValidaDAO().Delete(kId));
}

TEST_F(NucleoValidacaoMensal, ASecondRunLeavesOnlyItsOwnRowAndFindings)
{
    CriarPeriodoComPlano();
    // With January created, the second run has a month before and does not write BLC002, which
    // would spoil the single finding expected below.
    InserirPeriodo(kReg, u"202401"_s);
    // Another period's validation is not touched.
    InserirPeriodo(kReg, u"202403"_s);
    TValidaCompetenciaMensalService().Validar(kReg + u"202403"_s);
    const int outros = db.count(u"select count(*) from valida_item where valida_id = '123456202403'"_s);

    TValidaCompetenciaMensalService().Validar(kId);
    const QStringList primeira = achados(kId);
    // The highest id after the first run. Findings of the second run must lie above it, which
    // proves that they were written anew and not kept.
    const int primeiroItem = db.count(u"select max(id) from valida_item"_s);
    // The period's trial balance becomes correct but for account 121.
    TBalanceteMensalDAO().Delete(kId);
    // Opening balances of 0 keep accounts that January lacks from being told as missing there.
    Gravar(kId, u"1"_s, "0", "10", "0", "10");
    Gravar(kId, u"2"_s, "0", "0", "10", "10");
    Gravar(kId, u"3"_s, "0", "0", "5", "5");
    Gravar(kId, u"4"_s, "0", "5", "0", "5");
    // Keeps the result away from zero: 5 - 5 - 1 = -1. Without this row it would be 0 and BLC015
    // would join the findings.
    Gravar(kId, u"61"_s, "0", "0", "0", "1");
    Gravar(kId, u"111111111"_s, "0", "1", "0", "1");
    TValidaCompetenciaMensalService segunda;
    segunda.Validar(kId);

    // The first run must have left several findings, or the single one below would not show that
    // old ones were removed.
    EXPECT_GT(primeira.size(), 1);
    EXPECT_EQ(achados(kId), QStringList{u"E FLC001"_s});
    EXPECT_GT(db.count(u"select min(id) from valida_item where valida_id = '123456202402'"_s), primeiroItem);
    EXPECT_EQ(db.count(u"select count(*) from valida where id = '123456202402'"_s), 1);
    EXPECT_EQ(db.scalar(u"select quantidade_erro || '/' || quantidade_aviso from valida where id = '123456202402'"_s),
              u"1/0"_s);
    EXPECT_EQ(db.count(u"select count(*) from valida_item where valida_id = '123456202403'"_s), outros);
    // The state left in the subject after the run: the position has reached 3, while the text
    // still reads process 1 of 3.
    EXPECT_EQ(segunda.SubjectInfo().GlobalPosition, 3);
    EXPECT_EQ(segunda.SubjectInfo().GlobalText, u"Processo 1 de 3"_s);
}

// Keeps what each notification of the run showed.
class TObservadorPassos : public IObserver {
public:
    QStringList Passos;
    void Update(TSubject *subject) override
    {
        const TSubjectInfo &i = subject->SubjectInfo();
        // The two numbers are filled in first and the two texts together in one call, so a percent
        // sign inside a text is not taken for a place to fill. A step reads "2/3 Processo 1 de 3 |
        // Validando Fluxo de Caixa".
        Passos << u"%1/%2 %3 | %4"_s.arg(i.GlobalPosition).arg(i.GlobalMax).arg(i.GlobalText, i.Text);
    }
    // Asks to cancel whenever the run enquires, so finishing the run proves that the answer is
    // ignored.
    bool UserCanceled() override { return true; }
};

TEST_F(NucleoValidacaoMensal, TheRunReportsItsThreeStepsAndIgnoresACancel)
{
    CriarPeriodoComPlano();
    TValidaCompetenciaMensalService run;
    TObservadorPassos observador;
    run.AddObserver(&observador);
    run.Validar(kId);
    // The run holds a pointer to the observer, and the observer, declared later, is destroyed
    // first; taking it out here leaves no dangling pointer.
    run.DeleteObserver(&observador);
    // Both validating texts appear twice. The position stays at 1 through the trial balance and
    // goes from 2 to 3 with the cash flow.
    EXPECT_EQ(observador.Passos,
              (QStringList{u"0/3 Processo 1 de 3 | Preparando"_s,
                           u"1/3 Processo 1 de 3 | Validando Balancete"_s,
                           u"1/3 Processo 1 de 3 | Validando Balancete"_s,
                           u"2/3 Processo 1 de 3 | Validando Fluxo de Caixa"_s,
                           u"3/3 Processo 1 de 3 | Validando Fluxo de Caixa"_s}));
    // The observer asked to cancel; the counts were written all the same.
    EXPECT_GT(TValidaDAO().Get(kId).Fquantidade_aviso, 0);
}

TEST_F(NucleoValidacaoMensal, AFailureInTheMiddleKeepsZeroCountsAndTheFindingsWrittenSoFar)
{
    // Every account at 0: BLC002, BLC008 and BLC010 come before BLC015, which fails.
    CriarPeriodoComPlano();
    // Set after the period is seeded, so the refusal meets just the write of the BLC015 finding
    // during the run.
    RecusarAchado(db, u"BLC015"_s);
    const QString falha = ErrorMessage([&] { TValidaCompetenciaMensalService().Validar(kId); });
    EXPECT_TRUE(falha.contains(u"achado recusado pelo teste"_s)) << falha.toStdString();
    const QStringList gravados = achados(kId);
    // Fatal, because first() and last() below need a list that is not empty.
    ASSERT_FALSE(gravados.isEmpty());
    EXPECT_EQ(gravados.first(), u"A BLC002"_s);
    EXPECT_EQ(gravados.last(), u"E BLC010"_s);
    EXPECT_TRUE(gravados.contains(u"A BLC008"_s));
    // Findings written before the failure stay, but the totals come at the end of a run and were
    // not reached, so the row still reads 0/0.
    EXPECT_EQ(db.scalar(u"select quantidade_erro || '/' || quantidade_aviso from valida"_s), u"0/0"_s);
}

TEST_F(NucleoValidacaoMensal, AChartThatFailsToInstallIsAFindingAndTheRunKeepsItsWrites)
{
    // The chart is missing; its file is found, but the engine refuses its accounts.
    CriarPeriodoComPlano();
    db.exec({u"delete from PlanoContaEstrutura where PlanoContaID = 'RN472'"_s});
    ReferenceFolder referencia;
    referencia.put(u"PLANO_RN472.txt"_s, "1;ATIVO;+\r\n2;PASSIVO;-\r\n");
    // Has to follow the seeding, which fills this same table; from here on its inserts fail, and
    // so does installing the chart from the file.
    RecusarEscrita(db, u"PlanoContaEstrutura"_s, u"INSERT"_s);
    TValidaCompetenciaMensalService().Validar(kId);
    const QStringList gravados = achados(kId);
    EXPECT_TRUE(gravados.contains(u"A BLC002"_s));
    EXPECT_TRUE(gravados.contains(u"A BLC014"_s));
    // The engine's own message has to reach the user inside the detail of the BLC014 warning.
    EXPECT_TRUE(db.scalar(u"select detalhe from valida_item where codigo_erro = 'BLC014'"_s)
                    .contains(u"escrita recusada pelo teste"_s));
    // The run went on to its end: the totals were written, and they agree with the number of
    // stored findings.
    EXPECT_EQ(db.scalar(u"select quantidade_erro + quantidade_aviso from valida"_s), QString::number(gravados.size()));
    EXPECT_EQ(db.count(u"select count(*) from PlanoContaEstrutura where PlanoContaID = 'RN472'"_s), 0);
}

} // namespace valida_mensal_core_service_test
