// The built-in layout windows of the monthly imports: without a configured address,
// "Exibir Layout" of the trial balance and of the cash flow shows the columns of the
// definition the import reads with, in order, their formats and an example line; the
// import then reads that example line, and a line of another shape is refused by the
// count the window shows.
#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/zq_frm_layout_importacao.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_importa_service.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_layout.h"
#include "monthly/period/competencia_service.h"
#include "monthly/ui/balance/balancete_mensal_importa_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_importa_view.h"
#include "periods/import/importa_balancete_layout.h"
#include "tests/support/test_files.h"
#include "tests/support/test_mensal.h"
#include "xml/reading/xml_reading_services.h"
#include "tests/support/ui/test_child.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace import_layouts_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class LayoutsMensais : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        XmlReadingServices::Register();
        CriarPeriodoComPlano();
        TCompetenciaService().CriarFluxoCaixa(kId);
    }
    // The window as shown: title, then "position|name|format|example" per row, then the example line.
    static QStringList descrever(QDialog &janela)
    {
        auto &layout = dynamic_cast<TZQFrmLayoutImportacao &>(janela);
        QStringList out{janela.windowTitle()};
        for (int r = 0; r < Child<QTableWidget>(layout, u"tbColunas"_s)->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < Child<QTableWidget>(layout, u"tbColunas"_s)->columnCount(); ++c)
                celulas << Child<QTableWidget>(layout, u"tbColunas"_s)->item(r, c)->text();
            out << celulas.join(u'|');
        }
        out << Child<QLabel>(layout, u"lblExemplo"_s)->text();
        return out;
    }
    // The same from the definition, positions as the file names them.
    static QStringList esperado(const QString &titulo, const TZQLayoutImportacao &layout, bool excel)
    {
        QStringList out{titulo};
        for (int r = 0; r < layout.QuantidadeCampos(); ++r) {
            const TZQColunaLayout &c = layout.Colunas[static_cast<size_t>(r)];
            out << (excel ? QString(QChar(u'A' + r)) : QString::number(r + 1)) + u'|' + c.Nome + u'|' + c.Formato +
                       u'|' + c.Exemplo;
        }
        out << layout.LinhaExemplo();
        return out;
    }
    QString arquivo(const QString &nome, const QStringList &linhas)
    {
        return WriteFile(pasta.file(nome), (linhas.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    }
    QStringList caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.caption + u": "_s + s.text;
        return out;
    }
    TempFolder pasta;
};

TEST_F(LayoutsMensais, EachLinkWithoutAnAddressShowsTheLayoutItsImportReadsWith)
{
    struct Caso {
        const char *configuracao;
        bool fluxo;
        bool excel;
        QString titulo;
        QString nomes; // the columns, as the import's files must have them
    };
    const QString nomesBalancete = u"Código;Descrição;Saldo Inicial;Débito;Crédito;Saldo Final"_s;
    const QString nomesFluxo = u"Código;Descrição;Valor"_s;
    const Caso casos[] = {
        {"Mensal/LayoutBalanceteCSV", false, false, u"Layout do Balancete Mensal (CSV)"_s, nomesBalancete},
        {"Mensal/LayoutBalanceteExcel", false, true, u"Layout do Balancete Mensal (Excel)"_s, nomesBalancete},
        {"Mensal/LayoutFluxoCaixaCSV", true, false, u"Layout do Fluxo de Caixa Mensal (CSV)"_s, nomesFluxo},
        {"Mensal/LayoutFluxoCaixaExcel", true, true, u"Layout do Fluxo de Caixa Mensal (Excel)"_s, nomesFluxo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.configuracao);
        qunsetenv(KVNetSettings::EnvironmentName(c.configuracao).toLatin1().constData());
        door.ui().ClearHistory();
        QList<QStringList> vistas;
        const auto guardar = [&vistas](QDialog &janela) { vistas << descrever(janela); };
        const TZQLayoutImportacao &layout = c.fluxo ? FluxoCaixaMensalLayout::Layout()
                                                    : ImportaBalanceteLayout::Layout(true);
        if (c.fluxo) {
            TFluxoCaixaMensalImportaView dialogo;
            dialogo.MostrarLayout = guardar;
            dialogo.ExibirLayout(c.excel);
        } else {
            TBalanceteMensalImportaView wizard;
            wizard.MostrarLayout = guardar;
            wizard.ExibirLayout(c.excel ? TTipoArquivo::tpArqExcel : TTipoArquivo::tpArqCSV);
        }
        EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_EQ(vistas.first(), esperado(c.titulo, layout, c.excel));
        EXPECT_EQ(layout.Nomes(), c.nomes);
        for (const TZQColunaLayout &coluna : layout.Colunas)
            EXPECT_FALSE(coluna.Formato.isEmpty() || coluna.Exemplo.isEmpty()) << coluna.Nome.toStdString();
    }
}

// The trial-balance wizard's preview and pass 1 read by the monthly layout: its
// captions, the example line without a mark, a wider line marked, and the amount
// fields named in pass 1's messages as the window names them.
TEST_F(LayoutsMensais, TheMonthlyTrialBalanceIsReadByItsLayout)
{
    const TZQLayoutImportacao &layout = ImportaBalanceteLayout::Layout(true);
    TBalanceteMensalImportaView wizard;
    wizard.MostrarErros = [](bool) { return false; };
    wizard.show();
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(arquivo(u"exemplo.csv"_s, {layout.LinhaExemplo()}));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgPreVisualizacao) << caixas().join(u'\n').toStdString();
    QStringList captions;
    for (int c = 0; c < Child<QStandardItemModel>(wizard, u"tbDados"_s)->columnCount(); ++c)
        captions << Child<QStandardItemModel>(wizard, u"tbDados"_s)->horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions.join(u';'), u"Linha;"_s + layout.Nomes());
    EXPECT_FALSE(Child<TKVFrmPreview>(wizard, u"frmPreview"_s)->HasError);

    wizard.restart();
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(arquivo(u"largo.csv"_s, {layout.LinhaExemplo() + u";extra"_s}));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgPreVisualizacao);
    EXPECT_TRUE(Child<TKVFrmPreview>(wizard, u"frmPreview"_s)->HasError);

    // Pass 1: a wrong amount in the opening balance and a line of one field too many.
    wizard.restart();
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(arquivo(u"ruim.csv"_s, {u"111111111;CAIXA;abc;0;0;0"_s, layout.LinhaExemplo() + u";extra"_s}));
    while (wizard.currentId() != TZQFrmImportaBalancete::pgConcluir) {
        const int antes = wizard.currentId();
        wizard.next();
        ASSERT_NE(wizard.currentId(), antes) << caixas().join(u'\n').toStdString();
    }
    wizard.button(QWizard::FinishButton)->click();
    auto q = KVData::CreateQuery(u"select DescricaoErro from BalanceteTMP where Linha = :l"_s);
    QStringList erros;
    for (int linha : {1, 2}) {
        q->SetParam(u"l"_s, linha);
        q->Open(u"ler o balancete importado do teste"_s);
        QString texto;
        for (; !q->Eof(); q->Next())
            texto += q->FieldValue(0).toString();
        erros << texto;
        q->Close();
    }
    EXPECT_TRUE(erros.at(0).contains(u"\"abc\" do campo "_s + layout.Colunas.at(2).Nome + u" não é um número"_s))
        << erros.at(0).toStdString();
    EXPECT_TRUE(erros.at(1).contains(u"deveria conter %1 campos. Contém: %2 campos"_s.arg(layout.QuantidadeCampos())
                                         .arg(layout.QuantidadeCampos() + 1)))
        << erros.at(1).toStdString();
}

// The cash-flow importer reads the window's example line, accepts the bounds of
// every code range the window names and refuses a line of another field count.
TEST_F(LayoutsMensais, TheMonthlyCashFlowIsReadByItsLayout)
{
    const TZQLayoutImportacao &layout = FluxoCaixaMensalLayout::Layout();
    EXPECT_TRUE(layout.Colunas.at(0).Formato.contains(u"de 101 a 115, de 201 a 210 ou de 301 a 308"_s));
    {
        TFluxoCaixaMensalImportaService importa(arquivo(u"exemplo.csv"_s, {layout.LinhaExemplo()}));
        importa.ImportCsvFile();
    }
    EXPECT_EQ(Fluxo(kId).value(layout.Colunas.at(0).Exemplo), V("1250000"));

    QStringList limites;
    for (const FluxoCaixaMensalLayout::TFaixaCodigos &f : FluxoCaixaMensalLayout::Faixas())
        limites << f.Inicial + u";X;1"_s << f.Final + u";X;2"_s;
    {
        TFluxoCaixaMensalImportaService importa(arquivo(u"limites.csv"_s, limites));
        importa.ImportCsvFile();
        EXPECT_EQ(importa.GetRegisters().size(), limites.size());
    }
    const struct {
        QString linha;
        QString mensagem;
    } recusadas[] = {
        // clang-format off
        {layout.LinhaExemplo() + u";extra"_s,
         u"deveria conter %1 campos e contém %2"_s.arg(layout.QuantidadeCampos()).arg(layout.QuantidadeCampos() + 1)},
        {u"116;X;1"_s, u"Código 116 é inválido"_s},
        {u"309;X;1"_s, u"Código 309 é inválido"_s},
        // clang-format on
    };
    for (const auto &r : recusadas) {
        SCOPED_TRACE(r.linha.toStdString());
        TFluxoCaixaMensalImportaService importa(arquivo(u"recusado.csv"_s, {r.linha}));
        try {
            importa.ImportCsvFile();
            ADD_FAILURE() << "accepted";
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(r.mensagem)) << e.what();
        }
    }
}

} // namespace import_layouts_test
