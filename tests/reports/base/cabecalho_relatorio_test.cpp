// The header of the quarterly reports: texts from the application variables and
// the options, values shown as they are stored, and the file names.
#include "framework/system/kv_exception.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_report.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/base/rpt_module.h"
#include "tests/support/test_report_context.h"

namespace cabecalho_relatorio_test {

using namespace diops::test::report;

namespace {

// Checks the header texts at three stages: as TCabecalhoRelatorio returns them, as Preencher puts
// them into a report, and as they print in the header band of the first page. The inputs are
// shared state, the application variables and the Opcao row, so a case changes them first and then
// builds a new TCabecalhoRelatorio, whose constructor already rejects a quarter it can't read. The
// last test follows the operator and quarter into the file names of the modules.
class Cabecalho : public ReportTest {};

} // namespace

TEST_F(Cabecalho, TextsOfTheOperatorAndQuarterThroughTheirMasks)
{
    struct Case {
        const char *cnpj, *registro, *trimestre;
        const char *textoCNPJ, *textoRegistro, *textoTrimestre;
    };
    // The CNPJ mask keeps its width whatever the value: 13 digits leave a blank in the last place,
    // and an empty value prints the separators alone with blanks between them. The quarter loses
    // its outer blanks and is then split into year and number, so " 201902 " gives 2019T2.
    const Case cases[] = {
        // clang-format off
        {"12345678000195", "123456", "202304", "CNPJ: 12.345.678/0001-95", "Registro ANS: 12345-6",
         "Competência: 2023T4"},
        {"1234567800019", "123456", "202401", "CNPJ: 12.345.678/0001-9 ", "Registro ANS: 12345-6",
         "Competência: 2024T1"},
        {"", "000123", " 201902 ", "CNPJ:   .   .   /    -  ", "Registro ANS: 00012-3", "Competência: 2019T2"},
        // clang-format on
    };
    TKVApplication *app = TKVApplication::GetInstance();
    for (const Case &c : cases) {
        app->SetVar(KVAppVars::CnpjOperadora, QString::fromLatin1(c.cnpj));
        app->SetVar(KVAppVars::IdOperadora, QString::fromLatin1(c.registro));
        app->SetVar(KVAppVars::IdTrimestre, QString::fromLatin1(c.trimestre));
        // Built inside the loop, after the three SetVar calls, so that the texts come from this
        // case's values.
        const TCabecalhoRelatorio cabecalho;
        EXPECT_EQ(cabecalho.CNPJ(), QString::fromUtf8(c.textoCNPJ));
        EXPECT_EQ(cabecalho.RegistroANS(), QString::fromUtf8(c.textoRegistro));
        EXPECT_EQ(cabecalho.Trimestre(), QString::fromUtf8(c.textoTrimestre));
        EXPECT_EQ(cabecalho.NomeOperadora(), diops::test::SeedNomeOperadora);
    }
    // Six characters long but without a quarter number. No method is called on the object, so the
    // error has to come from the constructor.
    app->SetVar(KVAppVars::IdTrimestre, QStringLiteral("2023XX"));
    EXPECT_THROW(TCabecalhoRelatorio(), EKVError);
}

TEST_F(Cabecalho, ProgramNameAndVersionOnlyWhenTheOptionSaysSim)
{
    struct Case {
        const char *sql;
        bool mostra;
    };
    // The delete stays last, because the updates need an existing row to change. A null option and
    // a missing row both count as not showing the name.
    const Case cases[] = {
        {"update Opcao set MostrarNomeAplicativo = 'Sim'", true},
        {"update Opcao set MostrarNomeAplicativo = 'Não'", false},
        {"update Opcao set MostrarNomeAplicativo = null", false},
        {"delete from Opcao", false},
    };
    for (const Case &c : cases) {
        db().exec({QString::fromUtf8(c.sql)});
        const TCabecalhoRelatorio cabecalho;
        // When hidden, both texts are empty, the label "Versão: " included, so no label is left
        // without its number.
        EXPECT_EQ(cabecalho.NomeAplicativo(), c.mostra ? TKVApplication::GetInstance()->ProductName() : QString())
            << c.sql;
        EXPECT_EQ(cabecalho.VersaoAplicativo(),
                  c.mostra ? QStringLiteral("Versão: ") + TKVApplication::GetInstance()->ProductVersion() : QString())
            << c.sql;
    }
}

TEST_F(Cabecalho, ValuesAreStoredAndPrintedAsTheyAre)
{
    // Texts that a formula engine would read as an expression print unchanged.
    const QString nome = QStringLiteral("Operadora 'A' + [Date] & \"B\"");
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, nome);
    TRptReport report(QStringLiteral("frxReport"), QPageLayout::Portrait, TRptHeaderLayout::Base, {});
    // Preencher hands the texts to the report. The name is compared there first and again on the
    // laid-out page, which tells a change made while storing from one made while printing.
    TCabecalhoRelatorio().Preencher(report, QStringLiteral("TÍTULO D'ÁGUA"));
    EXPECT_EQ(report.Text(RptVar::NomeOperadora), nome);
    // A fixed date and time make the printed stamp predictable; 9:05:07 also shows that the hour
    // gets its leading zero.
    const QStringList header = Pages(report.Document(QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7))))
                                   .Pages.at(0)
                                   .BandsOf(QStringLiteral("header"));
    ASSERT_EQ(header.size(), 1);
    const QString text = header[0];
    EXPECT_EQ(text.count(nome), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("TÍTULO D'ÁGUA")), 1);
    // A doubled quote would mean that a text escaped for an expression had been printed in its
    // escaped form.
    EXPECT_FALSE(text.contains(QStringLiteral("''")));
    for (const QString &part : {QStringLiteral("31/01/2024"),
                                QStringLiteral("09:05:07"),
                                QStringLiteral("Registro ANS: 12345-6"),
                                QStringLiteral("CNPJ: 12.345.678/0001-95"),
                                QStringLiteral("Competência: 2023T4"),
                                QStringLiteral("Páginas 1 de 1"),
                                QStringLiteral("Versão: ")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
}

TEST_F(Cabecalho, TheSeededNameWithAQuotePrintsOnceInEveryModule)
{
    for (const char *moduleClass : {"TRptBalancete", "TRptIdadeSaldo", "TRptIN20", "TRptContrapEvento2018"}) {
        const std::unique_ptr<TRptModule> module = TReport::CriarModulo(QString::fromLatin1(moduleClass));
        const QString header = Pages(module->Documento()).Pages.at(0).BandsOf(QStringLiteral("header")).join(QString());
        // A count of 1 fails both when the quote cuts the name short and when a layout prints the
        // name twice.
        EXPECT_EQ(header.count(QStringLiteral("Operadora Saúde D'Oeste Ltda")), 1) << moduleClass;
    }
}

TEST_F(Cabecalho, FileNamesArePrefixOperatorAndQuarter)
{
    struct Case {
        const char *trimestre;
        const char *moduleClass;
        const char *fileName;
    };
    // The name is built from the module's own prefix, the operator and the quarter as the header
    // writes it: 201904 becomes 2019T4, giving ContrapEvento2018_123456_2019T4.
    const Case cases[] = {
        {"202304", "TRptBalancete", "Balancete_Trimestral_123456_2023T4"},
        {"201904", "TRptContrapEvento2018", "ContrapEvento2018_123456_2019T4"},
        {"201504", "TRptCoberturaAssistencial", "Cobert_Assistencial_123456_2015T4"},
        {"202401", "TRptIN20", "IN20_123456_2024T1"},
    };
    for (const Case &c : cases) {
        SetCurrentQuarter(QString::fromLatin1(c.trimestre));
        EXPECT_EQ(TReport::CriarModulo(QString::fromLatin1(c.moduleClass))->NomeArquivo(),
                  QString::fromLatin1(c.fileName));
    }
}

} // namespace cabecalho_relatorio_test
