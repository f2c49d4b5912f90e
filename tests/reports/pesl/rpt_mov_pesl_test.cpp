// The PESL movement report: blocks of three months, their captions, the period
// totals, the shaded group totals, the two layouts and the settings band.
#include "framework/period/competencia.h"
#include "reports/pesl/rpt_mov_pesl.h"
#include "tests/support/test_pesl.h"
#include "tests/support/test_report_context.h"

namespace rpt_mov_pesl_test {

using namespace diops::test;
using namespace diops::test::report;
namespace pesl = diops::test::pesl;

// Sets a quarter and the start date of its movement, stores single amounts by month and line code,
// and inspects the report as a document model before layout. Trimestre has to run before the
// report is built, because the quarter and start date decide the months, the blocks and the source
// table. Linhas and Captions read the table that comes first in each block, while FindBox is used
// where the formatted page text matters.
class RptMovPesl : public ReportTest {
protected:
    // The current quarter with its start date.
    void Trimestre(const QString &trimestre, const QDate &inicio) const
    {
        // The operator's row is inserted only when absent, since tests call this repeatedly for
        // one quarter and seeded rows may already exist. The start date is registered on every
        // call, so a later call can lengthen or shorten the period of the same quarter.
        if (db().count(
                QStringLiteral("select count(*) from operadora where id_operadora = '%1' and id_trimestre = '%2'")
                    .arg(SeedOperadora, trimestre)) == 0)
            db().exec(
                {QStringLiteral("insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj) values ('%1', "
                                "'%2', 'X', '%3')")
                     .arg(SeedOperadora, trimestre, SeedCNPJ)});
        SetCurrentQuarter(trimestre);
        pesl::registrar(SeedOperadora, trimestre, inicio);
    }
    // The laid-out table rows of one block (part), "description | m1 | m2 | m3 | total".
    static QStringList Linhas(const TKVReportDocument &doc, size_t bloco)
    {
        QStringList out;
        // The table must be the first item of the part: at() throws on a missing block or item,
        // and std::get throws if the item is of another kind.
        const auto &tabela = std::get<TKVReportTable>(doc.Parts.at(bloco).Items.at(0));
        for (const TKVReportRow &r : tabela.Rows) {
            QStringList valores;
            // Values are turned to text as stored in the model, with a decimal point, so the tests
            // expect 7.00 here and 60,00 only on the laid-out page. A null value becomes an empty
            // string, which shows as a gap between separators.
            for (const QVariant &v : r.Values)
                valores << v.toString();
            out << valores.join(QStringLiteral(" | "));
        }
        return out;
    }
    static QStringList Captions(const TKVReportDocument &doc, size_t bloco)
    {
        QStringList out;
        for (const TKVReportColumn &c : std::get<TKVReportTable>(doc.Parts.at(bloco).Items.at(0)).Columns)
            out << c.Caption;
        return out;
    }
};

TEST_F(RptMovPesl, OneBlockPerThreeMonthsEachOnAPageOfItsOwn)
{
    struct Caso {
        const char *nome;
        QDate inicio;
        qsizetype meses;
        size_t blocos;
    };
    // Months count whole, whatever the day: 30 September to December 2016 is 4 months, hence 2
    // blocks of up to three. January 2010 to December 2016 would be 84 months, but the expected 36
    // shows the period is capped, giving 36 / 3 = 12 blocks.
    const Caso casos[] = {{"3 months", QDate(2016, 10, 1), 3, 1},
                          {"4 months", QDate(2016, 9, 30), 4, 2},
                          {"36 months", QDate(2010, 1, 1), 36, 12}};
    for (const Caso &c : casos) {
        // The quarter stays 201604 for every case, so only the registered start date changes the
        // result.
        Trimestre(QStringLiteral("201604"), c.inicio);
        const TRptMovPESL rpt;
        EXPECT_EQ(rpt.Meses().size(), c.meses) << c.nome;
        const TKVReportDocument doc = rpt.Documento();
        ASSERT_EQ(doc.Parts.size(), c.blocos) << c.nome;
        for (const TKVReportPart &p : doc.Parts)
            EXPECT_EQ(p.NewPage, TKVReportNewPage::Always);
        // At least as many pages as blocks, not exactly as many, because a long block may run over
        // to another page.
        EXPECT_EQ(Pages(doc).Pages.size() >= c.blocos, true) << c.nome;
        EXPECT_EQ(Captions(doc, 0).last(), QStringLiteral("Total Período"));
    }
    // The last of the four months stands alone in its block, the other two columns empty.
    Trimestre(QStringLiteral("201604"), QDate(2016, 9, 30));
    // Captions come from the block's first line, the initial balance, as stored.
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201609"), QStringLiteral("SI_MES"), nullptr);
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201609"), QStringLiteral("NOVOS_AVISOS_MES"), "7");
    const TRptMovPESL rpt;
    const TKVReportDocument doc = rpt.Documento();
    // Blocks run from the newest month back, so block 0 holds December to October and block 1
    // starts at September. August and July lie before the start date but still get their captions.
    EXPECT_EQ(Captions(doc, 1),
              (QStringList{QStringLiteral("Descrição"),
                           QStringLiteral("2016/Set"),
                           QStringLiteral("2016/Ago"),
                           QStringLiteral("2016/Jul"),
                           QStringLiteral("Total Período")}));
    // With one month filled, the period total equals that month: 7.00.
    EXPECT_TRUE(Linhas(doc, 1).contains(
        QStringLiteral("Novos avisos referentes a eventos ocorridos no mês | 7.00 |  |  | 7.00")))
        << Linhas(doc, 1).join(QLatin1Char('\n')).toStdString();
}

TEST_F(RptMovPesl, PeriodTotalsGroupTotalsAndABlockWithoutCaptions)
{
    // July to December is six months, which gives the two blocks checked below.
    Trimestre(QStringLiteral("201604"), QDate(2016, 7, 1));
    const QString avisos = QStringLiteral("NOVOS_AVISOS_MES");
    // clang-format off
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201612"), QStringLiteral("SI_MES"), "0");
    // Three different amounts, one per month, so that swapped columns would show. Their sum is the
    // period total, 10 + 20 + 30 = 60.
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201612"), avisos, "10");
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201611"), avisos, "20");
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201610"), avisos, "30");
    // A second line of the same group, in December only. It separates the group total from the
    // line above it: 10 + 1.5 = 11.50 for December and 60 + 1.5 = 61.50 for the period.
    pesl::lancar(pesl::kLancamento, SeedOperadora, QStringLiteral("201612"), QStringLiteral("NOVOS_AVISOS_MES_1"),
                 "1.5");
    // clang-format on
    // Another operator's row is no part of it.
    pesl::lancar(pesl::kLancamento, QStringLiteral("999999"), QStringLiteral("201612"), avisos, "1000");
    const TRptMovPESL rpt;
    EXPECT_EQ(rpt.NomeTabela(), QStringLiteral("MovPESLLancamento"));
    const TKVReportDocument doc = rpt.Documento();
    // Block 0 is read below and block 1 at the end, so the count has to be settled first.
    ASSERT_EQ(doc.Parts.size(), 2u);
    const QStringList linhas = Linhas(doc, 0);
    EXPECT_TRUE(linhas.contains(
        QStringLiteral("Novos avisos referentes a eventos ocorridos no mês | 10.00 | 20.00 | 30.00 | 60.00")))
        << linhas.join(QLatin1Char('\n')).toStdString();
    // The group total of the new notices follows its lines and is shaded.
    const auto &tabela = std::get<TKVReportTable>(doc.Parts[0].Items.at(0));
    // Without this flag a missing group total would go unnoticed, since the checks inside the loop
    // would never run.
    bool achou = false;
    int sombreadas = 0;
    for (const TKVReportRow &r : tabela.Rows) {
        sombreadas += r.Shade.isValid() ? 1 : 0;
        if (r.Values.at(0).toString().startsWith(QStringLiteral("Total dos novos avisos"))) {
            achou = true;
            // Index 0 is the description, 1 to 3 are the months from newest to oldest, and 4 is
            // the period total.
            EXPECT_EQ(r.Values.at(1).toString(), QStringLiteral("11.50"));
            EXPECT_EQ(r.Values.at(4).toString(), QStringLiteral("61.50"));
            EXPECT_TRUE(r.Shade.isValid());
        }
    }
    EXPECT_TRUE(achou);
    EXPECT_EQ(sombreadas, 4); // the four group totals
    // mid(1, 3) drops the description and the total column and keeps the three month captions.
    EXPECT_EQ(Captions(doc, 0).mid(1, 3),
              (QStringList{QStringLiteral("2016/Dez"), QStringLiteral("2016/Nov"), QStringLiteral("2016/Out")}));
    // Nothing stored for July to September: no captions for that block.
    EXPECT_EQ(Captions(doc, 1).mid(1, 3),
              (QStringList{QStringLiteral("*****"), QStringLiteral("*****"), QStringLiteral("*****")}));
    // The laid-out page shows the amounts in the program's number format.
    EXPECT_NE(FindBox(Pages(doc), QStringLiteral("60,00")), nullptr);
}

TEST_F(RptMovPesl, TheLayoutOf2017ChangesTableTitleAndFileName)
{
    // Quarter and start date go in; table, title and file name are expected out. The titles are
    // compared exactly, so their leading and trailing blanks count.
    struct Caso {
        const char *trimestre;
        QDate inicio;
        const char *tabela, *titulo, *arquivo;
    };
    const Caso casos[] = {
        // clang-format off
        {"201604", QDate(2016, 10, 1), "MovPESLLancamento",
         " Movimentação da Provisão de Eventos / Sinistros a Liquidar ",
         "Mov_Prov_Eventos_Sinistros_Liquidar_123456_2016T4"},
        {"201701", QDate(2017, 1, 1), "MovEventoIndenizavel", " Movimentação de Eventos Indenizáveis",
         "Mov_Eventos_Indenizaveis_123456_2017T1"},
        // clang-format on
    };
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre), c.inicio);
        // Amounts are stored by month and not by quarter, so the quarter is converted first. The
        // 5.00 expected in the first month column shows that the result is the newest month of the
        // quarter.
        const QString mes = TCompetenciaTrimestral::ConverterParaMensal(QString::fromLatin1(c.trimestre));
        // Writes into the table named by the case, so the line checked below would lack its amount
        // if the report read the other table.
        pesl::lancar(QString::fromLatin1(c.tabela), SeedOperadora, mes, QStringLiteral("NOVOS_AVISOS_MES"), "5");
        const TRptMovPESL rpt;
        EXPECT_EQ(rpt.NomeTabela(), QString::fromLatin1(c.tabela));
        EXPECT_EQ(rpt.NomeArquivo(), QString::fromLatin1(c.arquivo));
        const TKVReportDocument doc = rpt.Documento();
        EXPECT_EQ(rpt.RelatorioImpresso()->Text(QStringLiteral("varTituloRelatorio")), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(Linhas(doc, 0).contains(
            QStringLiteral("Novos avisos referentes a eventos ocorridos no mês | 5.00 |  |  | 5.00")))
            << c.trimestre << "\n"
            << Linhas(doc, 0).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(RptMovPesl, TheSettingsBandWithAndWithoutTheOperatorsRow)
{
    Trimestre(QStringLiteral("201604"), QDate(2016, 10, 1));
    // Flattens the summary into one list. Label and value are joined without a separator, so a
    // field without a value leaves the bare label, as in "Modalidade:". Items that are neither
    // fields nor text are skipped.
    const auto campos = [](const TKVReportDocument &doc) {
        QStringList out;
        for (const TKVReportItem &item : doc.Summary)
            if (const auto *f = std::get_if<TKVReportFields>(&item))
                for (const TKVReportField &campo : f->Fields)
                    out << campo.Label + campo.Value;
            else if (const auto *t = std::get_if<TKVReportText>(&item))
                out << t->Text;
        return out;
    };
    {
        // No settings row exists for the operator yet: the band still prints all its labels, with
        // empty values. The block must stay before parametrizar.
        const TRptMovPESL rpt;
        EXPECT_EQ(campos(rpt.Documento()),
                  (QStringList{QStringLiteral("Parametrização de Validação"),
                               QStringLiteral("Modalidade:"),
                               QStringLiteral("Cobertura:"),
                               QStringLiteral("Ressarcimento SUS:"),
                               QStringLiteral("Outras Formas de Pagamento:"),
                               QStringLiteral("Outras Recuperações+Coparticipação:")}));
    }
    // The stored codes come out as words: PRE as Pré, MH as Médico-Hospitalar, S and N as Sim and
    // Não. Differing flags in neighbouring fields would reveal a swap.
    pesl::parametrizar(SeedOperadora, "PRE", "MH", "S", "N", "S");
    // A new report object is built after the row is stored, so the result does not depend on when
    // the settings are read.
    const TRptMovPESL rpt;
    EXPECT_EQ(campos(rpt.Documento()),
              (QStringList{QStringLiteral("Parametrização de Validação"),
                           QStringLiteral("Modalidade:Pré"),
                           QStringLiteral("Cobertura:Médico-Hospitalar"),
                           QStringLiteral("Ressarcimento SUS:Sim"),
                           QStringLiteral("Outras Formas de Pagamento:Não"),
                           QStringLiteral("Outras Recuperações+Coparticipação:Sim")}));
}

TEST_F(RptMovPesl, ImprimirPreviewsUnderTheFileName)
{
    Trimestre(QStringLiteral("201604"), QDate(2016, 10, 1));
    const TRptMovPESL rpt;
    // Printing goes to the recorded previews, where exactly one entry must appear, carrying the
    // same name that NomeArquivo gives for this quarter.
    rpt.imprimir();
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_EQ(previews()[0].FileName, QStringLiteral("Mov_Prov_Eventos_Sinistros_Liquidar_123456_2016T4"));
}

} // namespace rpt_mov_pesl_test
