/*
 * Writes findings through the validation core, then reads them back as a laid-out report and as
 * documents sent to the preview. The fixture stores three findings for one period, two errors and
 * one warning, and sets the status of the last to C, so both tests start from the same rows. The
 * first test prepares the document and compares its bands, texts and pictures. The second replaces
 * the preview service with a recorder and compares which findings reach it for each kind.
 */
#include "entities/model/entities_services.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_service_registry.h"
#include "monthly/validation/valida_mensal_core_service.h"
#include "monthly/validation/valida_report.h"
#include "tests/support/test_mensal.h"

namespace valida_report_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class RelatorioValidaMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        CriarPeriodoComPlano();
        TValidaMensalCoreService core;
        core.PrepararValidacao(kId);
        core.CarregarDadosCompetencia(kId);
        // The detail holds a backslash followed by the letter n, two typed characters and not a
        // line break. The row expected in the first test has real line breaks, so the change is
        // made on the way to the page.
        core.AdicionarErro(
            u"Balancete"_s, u"BLC004"_s, u"Saldos divergentes"_s, u"Primeira linha\\nSegunda linha\\nTerceira linha"_s);
        core.AdicionarAviso(u"Balancete"_s, u"BLC008"_s, u"Conta com saldo 0"_s, u"Uma linha"_s);
        core.AdicionarErro(u"Fluxo de Caixa"_s, u"FLC001"_s, u"A conta 121 não consta no Balancete"_s, u"Sem 121"_s);
        db.exec({u"update valida_item set status = 'C' where codigo_erro = 'FLC001'"_s});
    }

    // The pointers refer to boxes inside the page, so the page must outlive the result. They keep
    // the order of the boxes, which lets a test match picture and finding by index.
    static std::vector<const TKVReportBox *> figuras(const TKVReportPageContent &page)
    {
        std::vector<const TKVReportBox *> out;
        for (const TKVReportBox &b : page.Boxes)
            if (!b.Picture.isNull())
                out.push_back(&b);
        return out;
    }
};

TEST_F(RelatorioValidaMensal, OneBandPerFindingInWrittenOrderWithItsPicture)
{
    TValidaReport r;
    // A null kind sets no limit: errors and warnings both come out.
    r.SetMostrarTipo(QString());
    EXPECT_EQ(r.NomeArquivo(), u"Valida_Mensal_123456_202402"_s);
    const TKVReportPages pages = KVReportPrepare(r.Documento());
    ASSERT_EQ(pages.Count(), 1);
    const TKVReportPageContent &page = pages.Pages[0];
    EXPECT_EQ(page.BandsOf(u"captions"_s), QStringList{u"Tipo | Quadro | Erro | Descrição | Detalhe | Status"_s});
    EXPECT_EQ(page.BandsOf(u"row"_s),
              (QStringList{u"Balancete | BLC004 | Saldos divergentes | Primeira linha\nSegunda linha\nTerceira "
                           "linha | Pendente"_s,
                           u"Balancete | BLC008 | Conta com saldo 0 | Uma linha | Pendente"_s,
                           u"Fluxo de Caixa | FLC001 | A conta 121 não consta no Balancete | Sem 121 | Corrigido"_s}));
    EXPECT_TRUE(page.Text().contains(u"RELATÓRIO VALIDAÇÃO DA COMPETÊNCIA"_s));
    EXPECT_TRUE(page.Text().contains(u"Competência: 2024/02"_s)) << page.Text().toStdString();

    const auto icones = figuras(page);
    ASSERT_EQ(icones.size(), 3u);
    EXPECT_EQ(icones[0]->Picture, TValidaReport::ImagemErro());
    EXPECT_EQ(icones[1]->Picture, TValidaReport::ImagemAviso());
    EXPECT_EQ(icones[2]->Picture, TValidaReport::ImagemErro());
    EXPECT_FALSE(TValidaReport::ImagemErro().isNull());
    EXPECT_NE(TValidaReport::ImagemErro(), TValidaReport::ImagemAviso());
    // The picture's cell is as tall as the three lines of the detail.
    const TKVReportBox *detalhe = nullptr;
    for (const TKVReportBox &b : page.Boxes)
        if (b.Text.startsWith(u"Primeira linha"_s))
            detalhe = &b;
    ASSERT_NE(detalhe, nullptr);
    EXPECT_DOUBLE_EQ(icones[0]->Rect.height(), detalhe->Rect.height());
    EXPECT_GT(detalhe->Rect.height(), icones[1]->Rect.height());
}

TEST_F(RelatorioValidaMensal, TheKindToPrintLimitsTheBandsAndPrintGoesToThePreview)
{
    std::vector<std::pair<TKVReportDocument, QString>> previas;
    // The handler holds a reference to the local list, so it must be unregistered before the test
    // returns. That is why the assertion on the size, which can leave the test early, comes after
    // the unregistering.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &d, const QString &f) { previas.emplace_back(d, f); });
    TValidaReport r;
    r.SetMostrarTipo(u"A"_s);
    r.Print();
    r.SetMostrarTipo(u"E"_s);
    r.Print();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_EQ(previas[0].second, u"Valida_Mensal_123456_202402"_s);
    const auto codigos = [](const TKVReportDocument &d) {
        QStringList out;
        for (const TKVReportPageContent &p : KVReportPrepare(d).Pages)
            for (const QString &b : p.BandsOf(u"row"_s))
                out << b.section(u" | "_s, 1, 1);
        return out;
    };
    EXPECT_EQ(codigos(previas[0].first), QStringList{u"BLC008"_s});
    EXPECT_EQ(codigos(previas[1].first), (QStringList{u"BLC004"_s, u"FLC001"_s}));
}

} // namespace valida_report_test
