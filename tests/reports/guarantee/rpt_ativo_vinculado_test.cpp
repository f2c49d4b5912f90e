// The guarantee-asset reports: from 2016 the real estate and, before 2018, the
// investments on a page of their own after a printed property; before 2016 the
// registry data and address of each property and the investments.
#include "reports/controller/foltra_report_controller.h"
#include "reports/guarantee/rpt_ativo_vinculado.h"
#include "reports/guarantee/rpt_ativo_vinculado2016.h"
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/report/kv_report_export.h"
#include "tests/support/test_report_context.h"
#include "tests/support/test_support.h"

namespace rpt_ativo_vinculado_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Stores properties and investments for a chosen quarter, builds the report for it and checks
// parts, field lines, totals and page positions. The two insert helpers take the quarter as an
// argument and do not make it current, so each test pairs them with SetCurrentQuarter using the
// same value. One test goes through the report controller and reads the recorded preview, others
// build the report classes directly, and the last writes a spreadsheet and reads it back.
class RptAtivo : public ReportTest {
protected:
    void imovel(const QString &trimestre, const QString &rgi, const char *valor) const
    {
        // The amount is SQL text placed without quotes, so it needs a decimal point whatever the
        // locale. Registry office, area, complement and similar columns are left out on purpose of
        // the insert, and the tests expect them blank. The RGI is what tells two properties of one
        // quarter apart.
        db().exec({u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, id_tipo_bem_imobiliario, "
                   u"rede_propria, "
                   "assistencial, valor_contabil, endereco, numero, bairro, cep, id_municipio, tipo_ativo, "
                   "data_aquisicao) values "
                   "('123456', '%1', '%2', 3001, 'S', 'N', %3, 'RUA UM', 10, 'CENTRO', '12345678', 3550308, 'Próprio', "
                   "'2010-05-06')"_s.arg(trimestre, rgi, QLatin1String(valor))});
    }
    void investimento(const QString &trimestre, int id = 1) const
    {
        // The asset type is written with "update or insert ... matching", so a second call in one
        // test does not duplicate it. The investment itself is a plain insert, so each further
        // call needs its own id. The chained arg calls fill the lowest marker first: %1 takes the
        // quarter and %2 the id, although %2 comes first in the values.
        db().exec({u"update or insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) values (5, "
                   u"'TITULOS PUBLICOS') "
                   "matching (id_tipo_bem_investimento)"_s,
                   u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, "
                   u"id_tipo_custodia, "
                   "data_emissao, data_vencimento, tipo, id_tipo_bem_investimento, quantidade, preco_unitario, "
                   "valor_contabil, "
                   "emissor, cnpjemissor) values (%2, '123456', '%1', 'LTN2020', 'SELIC', '2017-01-02', '2020-01-01', "
                   "null, 5, "
                   "1500, 10, 15000, 'TESOURO', '11222333000181')"_s.arg(trimestre)
                       .arg(id)});
    }
    // The page (from 0) of the first part caption, -1 when none.
    static int paginaDaParte(const TKVReportDocument &doc, const QString &parte)
    {
        // Lays the document out again on each call, so the answer is the real page after page
        // breaks and not the index of the part in the document.
        const TKVReportPages pages = Pages(doc);
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Pages[size_t(i)].BandsOf(u"part"_s).contains(parte))
                return i;
        return -1;
    }
};

} // namespace

TEST_F(RptAtivo, From2016TheInvestmentsFollowOnTheirOwnPageUntil2018)
{
    SetCurrentQuarter(u"201704"_s);
    imovel(u"201704"_s, u"777"_s, "1234.5");
    imovel(u"201704"_s, u"778"_s, "10");
    investimento(u"201704"_s);
    TReportController::Execute(TReportName::rptnAtivoGarantidor);
    // Has to hold before previews()[0] is read, as an empty list would make that access invalid.
    ASSERT_EQ(previews().size(), 1u);
    const TKVReportDocument &doc = previews()[0].Document;
    EXPECT_EQ(previews()[0].FileName, u"Ativo_Vinculado_123456_2017T4"_s);
    EXPECT_EQ(doc.Name, u"ATIVOS GARANTIDORES"_s);
    EXPECT_EQ(Bands(doc, u"part"_s),
              (QStringList{u"ATIVOS GARANTIDORES (IMOBILIÁRIO)"_s, u"ATIVOS GARANTIDORES (INVESTIMENTO)"_s}));
    // Pages count from 0, so 1 is the second page: the investments start a new page after the two
    // properties.
    EXPECT_EQ(paginaDaParte(doc, u"ATIVOS GARANTIDORES (INVESTIMENTO)"_s), 1);
    const QStringList campos = Bands(doc, u"fields"_s);
    // On a string list, contains compares whole entries, so the labels, values and separators of
    // the line must all match. The stored 'S' and 'N' print as Sim and Não.
    EXPECT_TRUE(campos.contains(u"RGI: | 777 | Rede Própria: | Sim"_s)) << campos.join(u'\n').toStdString();
    EXPECT_TRUE(campos.contains(u"Assistencial: | Não | Valor Contábil: | 1.234,50"_s));
    // The investment is inserted with a null tipo, which leaves the value after "Tipo Outro:"
    // blank, while the type shows its code and description together.
    EXPECT_TRUE(campos.contains(u"Tipo Outro: |  | Tipo do Bem: | 5 - TITULOS PUBLICOS"_s));
    EXPECT_TRUE(campos.contains(u"Quantidade: | 1.500 | Preço Unitário: | 10,00"_s));
    EXPECT_TRUE(campos.contains(u"Valor Contábil: | 15.000,00 | Emissor: | TESOURO"_s));
    EXPECT_TRUE(campos.contains(u"CNPJ Emissor: | 11.222.333/0001-81"_s));
    const QStringList textos = Bands(doc, u"text"_s);
    // Each part sums its own rows: 1234.5 + 10 gives 1.244,50 for the properties, and the single
    // investment gives 15.000,00.
    EXPECT_TRUE(campos.contains(u"Total Valor Contábil: | 1.244,50"_s)) << campos.join(u'\n').toStdString();
    EXPECT_TRUE(campos.contains(u"Total Valor Contábil: | 15.000,00"_s));
    // The heading repeats for each property, and two were stored.
    EXPECT_EQ(textos.count(u"Dados do Imóvel"_s), 2);
}

TEST_F(RptAtivo, From2018OnlyTheRealEstatePrintsAndWithoutPropertyTheInvestmentsStartPageOne)
{
    SetCurrentQuarter(u"201804"_s);
    imovel(u"201804"_s, u"777"_s, "1");
    investimento(u"201804"_s);
    const TRptAtivoVinculado2016 de2018;
    EXPECT_TRUE(de2018.TemLinhas(u"qryMain"_s));
    // An investment was stored for 201804 as well, so the empty query shows that the year leaves
    // it out and not a lack of data.
    EXPECT_FALSE(de2018.TemLinhas(u"qryAtivo_Investimento"_s));
    EXPECT_EQ(Bands(de2018.Documento(), u"part"_s), QStringList{u"ATIVOS GARANTIDORES (IMOBILIÁRIO)"_s});

    SetCurrentQuarter(u"201704"_s);
    // Id 2, because id 1 is already taken by the investment of 201804. No property is stored for
    // 201704 in this test.
    investimento(u"201704"_s, 2);
    const TRptAtivoVinculado2016 semImovel;
    // With no property printed there is nothing to break away from, so the investment part opens
    // the first page instead of leaving a blank one before it.
    EXPECT_EQ(paginaDaParte(semImovel.Documento(), u"ATIVOS GARANTIDORES (INVESTIMENTO)"_s), 0);
}

TEST_F(RptAtivo, Before2016EachPropertyPrintsItsRegistryAndAddress)
{
    // The quarter selects the older layout's data; here its class is built directly and not
    // through the controller.
    SetCurrentQuarter(u"201204"_s);
    imovel(u"201204"_s, u"777"_s, "1234.5");
    investimento(u"201204"_s);
    TRptAtivoVinculado rpt;
    EXPECT_EQ(rpt.NomeArquivo(), u"Ativo_Vinculado_123456_2012T4"_s);
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Name, u"ATIVO VINCULADO"_s);
    EXPECT_EQ(Bands(doc, u"part"_s),
              (QStringList{u"ATIVOS VINCULADOS (IMOBILIÁRIO)"_s, u"ATIVOS VINCULADOS (INVESTIMENTO)"_s}));
    EXPECT_EQ(paginaDaParte(doc, u"ATIVOS VINCULADOS (INVESTIMENTO)"_s), 1);
    const QStringList campos = Bands(doc, u"fields"_s);
    EXPECT_TRUE(campos.contains(u"RGI: | 777 | Tipo Ativo: | Próprio"_s)) << campos.join(u'\n').toStdString();
    // The description beside 3001 is not inserted by this test, so it depends on the seeded
    // catalogue. The registry office was never stored and prints blank after its label.
    EXPECT_TRUE(campos.contains(u"Tipo Bem: | 3001 - Imóvel rede própria urbano | Nome Cartório: | "_s));
    // The stored date 2010-05-06 prints day first, as 06/05/2010.
    EXPECT_TRUE(campos.contains(u"Área: |  | Data Aquisição: | 06/05/2010"_s));
    EXPECT_TRUE(campos.contains(u"Complemento: |  | Bairro: | CENTRO"_s));
    // The postal code with its hyphen after the fifth digit.
    EXPECT_TRUE(campos.contains(u"Município: | 3550308 -  | CEP: | 12345-678"_s)) << campos.join(u"\n"_s).toStdString();
    EXPECT_TRUE(campos.contains(u"Tipo do Bem: | 5 - TITULOS PUBLICOS | Quantidade: | 1.500"_s));
    // Checks the mask apart from the report, including that an empty code stays empty and does not
    // become a lone hyphen.
    EXPECT_EQ(TRptAtivoVinculado::CEP(u"12345678"_s), u"12345-678"_s);
    EXPECT_EQ(TRptAtivoVinculado::CEP(QString()), QString());
    const QStringList textos = Bands(doc, u"text"_s);
    EXPECT_TRUE(textos.contains(u"Endereço do Imóvel"_s));
    EXPECT_TRUE(campos.contains(u"Total Valor Contábil: | 1.234,50"_s));
}

TEST_F(RptAtivo, TheSpreadsheetExportWritesEveryAmountAsANumber)
{
    SetCurrentQuarter(u"201704"_s);
    imovel(u"201704"_s, u"777"_s, "987654.3");
    imovel(u"201704"_s, u"778"_s, "10");
    investimento(u"201704"_s);
    const TRptAtivoVinculado2016 rpt;
    // Owns the folder of the exported file, so it must outlive both the export and the reading.
    diops::test::TempFolder pasta;
    const QString arquivo = pasta.file(u"ativos.xlsx"_s);
    KVReportExport::SaveXlsx(rpt.Documento(), arquivo);
    const QList<TKVSheetRow> linhas = KVSpreadsheet::ReadFirstSheet(arquivo);
    // The first cell with a value right of each amount's label, read back:
    // (label, number) in sheet order.
    QList<QPair<QString, double>> valores;
    // The inner loop stops one cell short of the row's end, so a label always has at least one
    // cell to its right.
    for (const TKVSheetRow &linha : linhas)
        for (qsizetype c = 0; c + 1 < linha.size(); ++c) {
            const QString rotulo = linha.at(c).Text();
            if (rotulo == u"Valor Contábil:"_s || rotulo == u"Total Valor Contábil:"_s ||
                rotulo == u"Preço Unitário:"_s || rotulo == u"Quantidade:"_s) {
                // Steps over empty cells between label and value, but halts at the last cell of
                // the row. If all are empty, that last cell is checked and fails the number test,
                // so a missing amount is reported and not skipped.
                qsizetype v = c + 1;
                while (v + 1 < linha.size() && linha.at(v).IsEmpty())
                    ++v;
                const TKVSheetCell &valor = linha.at(v);
                EXPECT_EQ(valor.Kind, TKVCellKind::ckNumber)
                    << rotulo.toStdString() << " " << valor.Text().toStdString();
                // Spreadsheets store dates as numbers too, so the kind alone would let an amount
                // formatted as a date pass.
                EXPECT_FALSE(valor.IsDate);
                valores.append({rotulo, valor.Number});
            }
        }
    // The list is compared in full, so a missing, extra or reordered amount fails. The property
    // total is 987654.3 + 10 = 987664.3, and the numbers are raw values, not the rounded or masked
    // text of the printed page.
    EXPECT_EQ(valores,
              (QList<QPair<QString, double>>{{u"Valor Contábil:"_s, 987654.3},
                                             {u"Valor Contábil:"_s, 10},
                                             {u"Total Valor Contábil:"_s, 987664.3},
                                             {u"Quantidade:"_s, 1500},
                                             {u"Preço Unitário:"_s, 10},
                                             {u"Valor Contábil:"_s, 15000},
                                             {u"Total Valor Contábil:"_s, 15000}}));
}

} // namespace rpt_ativo_vinculado_test
