// The ageing windows offscreen on a new database: which window the navigation opens
// for a quarter, its grids, typing into cells, zeroing and printing.
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "financial/ui/ageing/frm_idade_saldo_view.h"
#include "financial/ui/ageing/frm_zera_idade_saldo.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_ui.h"
#include "shell/ui/navigation/foltra_menu.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_report_request.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace frm_idade_saldo_view_test {

using namespace diops::test;

namespace {

using namespace diops::test::grade;
using namespace Qt::StringLiterals;

// Drives the ageing windows through the same path as a user: a quarter is made current, the menu
// node supplies the window, and amounts are typed into its payables and receivables grids. Results
// are checked on three levels: the text a cell shows, the value stored in the table, and the
// layout of the quadro behind the window. Which window, columns and rows appear depends on the
// quarter, so each test picks a quarter that has the rows it needs. Opening can yield a null
// pointer, which the tests assert against before they touch a grid.
class IdadeSaldoView : public SecaoViewTest {
protected:
    // The window the node "Idade de Saldos" opens for the quarter, shown.
    std::unique_ptr<TFrmIdadeSaldoView> abrir(const QString &trimestre)
    {
        // The quarter is made current before the menu is built and the window created, so all
        // three work on the same one.
        TornarAtual(trimestre);
        TFOLTRAMenu menu(trimestre);
        // Takes the first node that has both the caption and a form class; a node with the caption
        // alone opens nothing. With no such node the result is null and the caller's ASSERT_NE
        // ends the test.
        for (const auto &n : menu.Quadros())
            if (n->Text == QStringLiteral("Idade de Saldos") && n->m_formClass)
                return Mostrar<TFrmIdadeSaldoView>(n->m_formClass());
        return nullptr;
    }
    QString celula(const QString &tabela, const QString &trimestre, int dias, const QString &coluna) const
    {
        // Rows are addressed by their number of days, not by description: 0 is the row "a Vencer",
        // 815 the present value adjustment.
        return db.Celula(tabela, kOp, trimestre, dias, coluna);
    }
};

// "field@band caption<group caption" of the grid's columns in the order shown, '/' for
// the line breaks of a caption; the plain grids give "field@header".
QStringList colunasMostradas(const TKVGridView *grade)
{
    // Builds entries such as "evento_liquidar@eventos a liquidar<débitos de operações com planos
    // de saúde". The result is in lower case, so expected texts must be lowered before they are
    // compared.
    QStringList out;
    const TKVBandedHeaderView *h = grade->BandedHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        // The loop runs over positions on screen, while the column list, the hidden flag and the
        // band are looked up by logical index. Mixing the two would pair fields with the wrong
        // captions once columns are moved.
        const int c = h->logicalIndex(visual);
        if (h->isSectionHidden(c))
            continue;
        const TKVGridColumn &col = grade->ColumnsModel()->Columns().at(static_cast<size_t>(c));
        QString s = col.fieldName + u'@';
        const int banda = h->ColumnBand(c);
        // A column outside the bands, or a grid without bands, has no band caption to show, so the
        // column's own caption is used.
        if (!grade->IsBanded() || banda < 0) {
            s += QString(col.caption).replace(u'\n', u'/');
        } else {
            s += QString(h->BandAt(banda).caption).replace(u'\n', u'/');
            // Only the direct parent band is added; a top band has a negative parent and gets no
            // '<' part.
            if (h->BandAt(banda).parent >= 0)
                s += u'<' + QString(h->BandAt(h->BandAt(banda).parent).caption).replace(u'\n', u'/');
        }
        out << s.toLower();
    }
    return out;
}

// The "Contem" lists hold whole entries in the format of colunasMostradas, the "NaoContem" lists
// bare field names. The days must match completely and in order, so a row added to a quarter has
// to be added here as well.
struct NavegacaoCase {
    const char *trimestre;
    const char *classe;
    std::vector<const char *> pagarContem;
    std::vector<const char *> pagarNaoContem; // fields
    std::vector<const char *> receberContem;
    std::vector<const char *> receberNaoContem;
    std::vector<int> dias; // receivable rows shown
};

// Combines the window fixture with a test parameter, so TEST_P can call abrir and still read its
// quarter through GetParam.
class Navegacao : public IdadeSaldoView, public ::testing::WithParamInterface<NavegacaoCase> {};

TEST_P(Navegacao, NodeOpensTheWindowOfTheQuarterWithItsColumnsAndBands)
{
    const NavegacaoCase &c = GetParam();
    auto w = abrir(QString::fromLatin1(c.trimestre));
    ASSERT_NE(w, nullptr) << c.trimestre;
    // The object name carries the class name, which shows that the menu chose the right window for
    // the quarter; the title is the same for the different classes.
    EXPECT_EQ(w->objectName(), QString::fromLatin1(c.classe));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Idade de Saldos"));
    const QStringList pagar = colunasMostradas(w->Grade(TIdadeSaldoLado::Pagar));
    const QStringList receber = colunasMostradas(w->Grade(TIdadeSaldoLado::Receber));
    for (const char *s : c.pagarContem)
        EXPECT_TRUE(pagar.contains(QString::fromUtf8(s).toLower())) << c.trimestre << " payables lack " << s << "\n"
                                                                    << pagar.join(u'\n').toStdString();
    for (const char *s : c.receberContem)
        EXPECT_TRUE(receber.contains(QString::fromUtf8(s).toLower()))
            << c.trimestre << " receivables lack " << s << "\n"
            << receber.join(u'\n').toStdString();
    // Matches the whole field name, from the start of the entry up to '@'. Without the '@',
    // looking for credito_operadoras in 201801 would also hit credito_operadoras_pre@..., which
    // that quarter does show.
    const auto semCampo = [](const QStringList &colunas, const char *campo) {
        return colunas.filter(QRegularExpression(u"^"_s + QString::fromLatin1(campo) + u"@"_s)).isEmpty();
    };
    for (const char *f : c.pagarNaoContem)
        EXPECT_TRUE(semCampo(pagar, f)) << c.trimestre << " payables show " << f;
    for (const char *f : c.receberNaoContem)
        EXPECT_TRUE(semCampo(receber, f)) << c.trimestre << " receivables show " << f;
    // The grids follow their layout column by column.
    const TIdadeSaldoLayout &l = w->Quadro().Layout();
    // Hidden columns are not in the lists, so a column of the layout that is hidden or missing in
    // the grid makes the counts differ.
    EXPECT_EQ(pagar.size(), static_cast<int>(l.pagar.colunas.size()));
    EXPECT_EQ(receber.size(), static_cast<int>(l.receber.colunas.size()));
    // The days come from the quadro and the row count from the grid's model, so a row that is lost
    // between the two shows up as well.
    std::vector<int> dias;
    for (const TIdadeSaldoLinha &linha : w->Quadro().Linhas(TIdadeSaldoLado::Receber))
        dias.push_back(linha.dias);
    EXPECT_EQ(dias, c.dias) << c.trimestre;
    EXPECT_EQ(w->Grade(TIdadeSaldoLado::Receber)->model()->rowCount(), static_cast<int>(c.dias.size()));
    EXPECT_EQ(Child<QLabel>(*w, u"lblLegenda"_s)->text(), QStringLiteral("Campos que recebem entrada de dados"));
}

// The quarters differ in window, columns or rows. The last three share one window class but not
// one layout: 201204 has the row 801 and 201704 doesn't, and 201801 splits the single
// credito_operadoras column of 201704 into a pre and a pos column. The quarter becomes the suffix
// of the test name, which gtest requires to be unique, so a quarter can be listed once.
INSTANTIATE_TEST_SUITE_P(
    IdadeSaldo,
    Navegacao,
    ::testing::Values(
        NavegacaoCase{"200804",
                      "TFrmIdadeSaldoIN09View",
                      {"dias_descricao@Vencimento",
                       "comercializacao_s_operacoes@Comercialização sobre/Operações",
                       "outros_debitos@Outros Débitos Operacionais"},
                      {"total_plano"},
                      {"plano_coletivo_pre@Planos Coletivos a Preço/Pré-estabelecido",
                       "taxa_adm@Taxa de Adm. / Partic. dos/Benef."},
                      {"total"},
                      {0, 30, 60, 90, 120, 365, 366, 9999}},
        NavegacaoCase{"200904",
                      "TFrmIdadeSaldoIN24View",
                      {"evento_liquidar@Eventos a Liquidar<Débitos de Operações com Planos de Saúde",
                       "total_nao_plano@Total<Outros Débitos não Relacionados com Planos de Saúdes"},
                      {"deposito_beneficiario", "debito_aquisicao_carteira", "eventossus", "titulosencargos"},
                      {"convenio_receber@Convênios a/Receber", "credito_operadoras@Créditos/Operadoras", "total@Total"},
                      {"credito_operadoras_pre", "credito_operadoras_pos"},
                      {0, 30, 60, 90, 366, 800, 801, 802, 830, 9999}},
        NavegacaoCase{"201101",
                      "TFrmIdadeSaldoIN36View",
                      {"deposito_beneficiario@Depósitos de/Beneficiários-Contraprest/Seguros Recebidos<Débitos de "
                       "Operações com Planos de Saúde",
                       "debito_aquisicao_carteira@Débitos com/Aquisição de/Carteira<Outros Débitos Não Relacionados "
                       "com Planos de Saúde",
                       "total_plano@Total"},
                      {"eventossus", "titulosencargos"},
                      {"coletivo_pos@Preço Pós-/estabelecido<Planos Coletivos Faturas (Pessoa Jurídica)",
                       "convenio_receber@Convênios /a Receber//Outras"},
                      {"credito_operadoras_pre"},
                      {0, 30, 60, 90, 366, 800, 801, 802, 815, 830, 9999}},
        NavegacaoCase{
            "201204",
            "TFrmIdadeSaldoIN290View",
            {"total_plano@Total<Débitos de Operações com Planos de Saúde"},
            {"eventossus", "titulosencargos"},
            {"credito_operadoras@Créditos Operadora", "taxa_adm@Créditos de /Operações de/Administração de/Benefícios"},
            {"convenio_receber", "credito_operadoras_pre", "credito_operadoras_pos"},
            {0, 30, 60, 90, 366, 800, 801, 830, 9999}},
        NavegacaoCase{"201704",
                      "TFrmIdadeSaldoIN290View",
                      {"eventossus@Eventos//Sinistros a Liquidar/ (SUS)<Débitos de Operações com Planos de Saúde",
                       "titulosencargos@Tributos e/Encargos a/Recolher<Débitos de Operações com Planos de Saúde"},
                      {},
                      {"credito_operadoras@Créditos Operadora"},
                      {"credito_operadoras_pre", "credito_operadoras_pos"},
                      {0, 30, 60, 90, 366, 800, 830, 9999}},
        NavegacaoCase{"201801",
                      "TFrmIdadeSaldoIN290View",
                      {"eventossus@Eventos//Sinistros a Liquidar/ (SUS)<Débitos de Operações com Planos de Saúde"},
                      {},
                      {"credito_operadoras_pre@Preço Pré- / estabelecido<Créditos Operadora",
                       "credito_operadoras_pos@Preço Pós- / estabelecido<Créditos Operadora"},
                      {"credito_operadoras"},
                      {0, 30, 60, 90, 366, 800, 830, 9999}}),
    [](const auto &info) { return std::string(info.param.trimestre); });

// Follows one cell from the typed text to the grid and the table. Amounts halfway between two
// cents go to the even cent: 0,125 becomes 0,12 and 0,375 becomes 0,38.
TEST_F(IdadeSaldoView, TypedAmountsAreStoredToTheCentAndTheGridShowsTheStoredValues)
{
    auto w = abrir(QStringLiteral("201204"));
    ASSERT_NE(w, nullptr);
    TKVGridView *receber = w->Grade(TIdadeSaldoLado::Receber);
    const struct {
        const char *digitado;
        const char *mostrado;
        const char *gravado;
    } casos[] = {{"0,125", "0,12", "0.12"},
                 {"0,375", "0,38", "0.38"},
                 {"10,001", "10,00", "10.00"},
                 {"1000", "1.000,00", "1000.00"}};
    // The cases overwrite the same cell. The last one leaves 1.000,00 in it, the amount on which
    // the deduction below works, so a new case belongs before it.
    for (const auto &c : casos) {
        ASSERT_TRUE(Digitar(
            receber, QStringLiteral("a Vencer"), QStringLiteral("individual_pre"), QString::fromLatin1(c.digitado)));
        EXPECT_EQ(Mostrado(receber, QStringLiteral("a Vencer"), QStringLiteral("individual_pre")),
                  QString::fromUtf8(c.mostrado));
        EXPECT_EQ(celula(QStringLiteral("idade_saldo_ativo_in24"),
                         QStringLiteral("201204"),
                         0,
                         QStringLiteral("individual_pre")),
                  QString::fromLatin1(c.gravado));
    }
    // A deduction typed positive is stored negative: the balance falls, the subtotal stays.
    ASSERT_TRUE(Digitar(
        receber, QStringLiteral("(-)Faturamento Antecipado"), QStringLiteral("individual_pre"), QStringLiteral("150")));
    EXPECT_EQ(Mostrado(receber, QStringLiteral("(-)Faturamento Antecipado"), QStringLiteral("individual_pre")),
              QStringLiteral("-150,00"));
    EXPECT_EQ(Mostrado(receber, QStringLiteral("Subtotal"), QStringLiteral("individual_pre")),
              QStringLiteral("1.000,00"));
    // The balance is 1.000,00 - 150,00 = 850,00. The total column shows the same amount because no
    // other column of the row has one.
    EXPECT_EQ(Mostrado(receber, QStringLiteral("SALDO"), QStringLiteral("individual_pre")), QStringLiteral("850,00"));
    EXPECT_EQ(Mostrado(receber, QStringLiteral("SALDO"), QStringLiteral("total")), QStringLiteral("850,00"));
    EXPECT_EQ(Celula(receber, QStringLiteral("(-)Faturamento Antecipado"), QStringLiteral("individual_pre"))
                  .data(Qt::ForegroundRole),
              QVariant(QBrush(Qt::red)));
    // A text that is no amount is refused with its message and changes nothing; the
    // editor stays open on the cell with the text.
    ASSERT_TRUE(Digitar(receber, QStringLiteral("a Vencer"), QStringLiteral("coletivo_pre"), QStringLiteral("12,3,4")));
    // Lets queued events run first, so the message and the editor are checked once the refusal has
    // been dealt with.
    QApplication::processEvents();
    // The expected message comes from the same function that words it, so a change of wording
    // doesn't break the test.
    EXPECT_EQ(m_ui->LastText(), TKVCurrency::TypedTextError(QStringLiteral("12,3,4")));
    ASSERT_NE(EditorAberto(receber), nullptr);
    EXPECT_EQ(EditorAberto(receber)->text(), QStringLiteral("12,3,4"));
    EXPECT_EQ(receber->currentIndex(), Celula(receber, QStringLiteral("a Vencer"), QStringLiteral("coletivo_pre")));
    // Leaves the editor without an amount. The table still holds null for the cell, not 0.00,
    // which proves that the refused text was never written.
    EXPECT_TRUE(Desistir(receber));
    EXPECT_EQ(
        celula(QStringLiteral("idade_saldo_ativo_in24"), QStringLiteral("201204"), 0, QStringLiteral("coletivo_pre")),
        QStringLiteral("null"));
}

// Uses 201101 because, of the quarters in the navigation cases, it is the one with the row 815. On
// that row participacao_beneficiario turns a typed 80 into -80.00, while individual_pre takes the
// typing but ends up as 0.00.
TEST_F(IdadeSaldoView, PresentValueAdjustmentKeepsOnlyItsColumnsNegative)
{
    auto w = abrir(QStringLiteral("201101"));
    ASSERT_NE(w, nullptr);
    TKVGridView *receber = w->Grade(TIdadeSaldoLado::Receber);
    ASSERT_TRUE(Digitar(
        receber, QStringLiteral("Ajuste a Valor Presente"), QStringLiteral("individual_pre"), QStringLiteral("80")));
    ASSERT_TRUE(Digitar(receber,
                        QStringLiteral("Ajuste a Valor Presente"),
                        QStringLiteral("participacao_beneficiario"),
                        QStringLiteral("80")));
    EXPECT_EQ(
        celula(
            QStringLiteral("idade_saldo_ativo_in24"), QStringLiteral("201101"), 815, QStringLiteral("individual_pre")),
        QStringLiteral("0.00"));
    EXPECT_EQ(celula(QStringLiteral("idade_saldo_ativo_in24"),
                     QStringLiteral("201101"),
                     815,
                     QStringLiteral("participacao_beneficiario")),
              QStringLiteral("-80.00"));
    EXPECT_EQ(Mostrado(receber, QStringLiteral("Ajuste a Valor Presente"), QStringLiteral("participacao_beneficiario")),
              QStringLiteral("-80,00"));
}

// Covers three reasons for a cell to be closed: a computed row, a total column and the
// description. Digitar must report that it found no editor, and the model must not flag the cell
// as editable.
TEST_F(IdadeSaldoView, ComputedRowsTotalColumnsAndDescriptionsOpenNoEditor)
{
    auto w = abrir(QStringLiteral("201204"));
    ASSERT_NE(w, nullptr);
    const struct {
        TIdadeSaldoLado lado;
        const char *linha;
        const char *campo;
    } casos[] = {{TIdadeSaldoLado::Receber, "Subtotal", "individual_pre"},
                 {TIdadeSaldoLado::Receber, "SALDO", "taxa_adm"},
                 {TIdadeSaldoLado::Receber, "a Vencer", "total"},
                 {TIdadeSaldoLado::Receber, "a Vencer", "dias_descricao"},
                 {TIdadeSaldoLado::Pagar, "SALDO", "evento_liquidar"},
                 {TIdadeSaldoLado::Pagar, "a Vencer", "total_plano"},
                 {TIdadeSaldoLado::Pagar, "a Vencer", "total_nao_plano"}};
    // A copy of both tables taken before the attempts; comparing it afterwards shows that nothing
    // was written past the closed cells.
    const QString antes = db.Conteudo(
        {QStringLiteral("idade_saldo_ativo_in24"), QStringLiteral("idade_saldo_passivo_in24")});
    for (const auto &c : casos) {
        TKVGridView *g = w->Grade(c.lado);
        EXPECT_FALSE(Digitar(g, QString::fromUtf8(c.linha), QString::fromLatin1(c.campo), QStringLiteral("80")))
            << c.linha << " " << c.campo;
        EXPECT_FALSE(Celula(g, QString::fromUtf8(c.linha), QString::fromLatin1(c.campo)).flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(db.Conteudo({QStringLiteral("idade_saldo_ativo_in24"), QStringLiteral("idade_saldo_passivo_in24")}),
              antes);
    // Input cells in the input colour, computed ones in the total colour and bold.
    TKVGridView *p = w->Grade(TIdadeSaldoLado::Pagar);
    // Both cells are on the same input row, so the difference in colour comes from the column:
    // evento_liquidar takes amounts and total_plano is computed.
    EXPECT_EQ(Celula(p, QStringLiteral("a Vencer"), QStringLiteral("evento_liquidar")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::FieldAcceptValueGrid())));
    EXPECT_EQ(Celula(p, QStringLiteral("a Vencer"), QStringLiteral("total_plano")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::Total())));
    EXPECT_TRUE(
        Celula(p, QStringLiteral("SALDO"), QStringLiteral("evento_liquidar")).data(Qt::FontRole).value<QFont>().bold());
}

// Puts an amount on each side, then goes through the dialog twice, once cancelled and once
// confirmed for the payables, so that the untouched receivables can be told from cleared ones.
TEST_F(IdadeSaldoView, ZeroingThePayablesClearsTheirGridOnly)
{
    auto w = abrir(QStringLiteral("201604"));
    ASSERT_NE(w, nullptr);
    TKVGridView *pagar = w->Grade(TIdadeSaldoLado::Pagar);
    TKVGridView *receber = w->Grade(TIdadeSaldoLado::Receber);
    ASSERT_TRUE(Digitar(pagar, QStringLiteral("a Vencer"), QStringLiteral("evento_liquidar"), QStringLiteral("9")));
    ASSERT_TRUE(Digitar(receber, QStringLiteral("a Vencer"), QStringLiteral("coletivo_pos"), QStringLiteral("7")));
    // Cancel first: nothing changes.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TFrmZeraIdadeSaldo *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The dialog opens with the choice for both sides selected, so zeroing one side needs the
        // explicit choice made further down.
        EXPECT_TRUE(Child<QRadioButton>(*d, u"rdgTodos"_s)->isChecked());
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    w->alZerarExecute();
    EXPECT_EQ(Mostrado(pagar, QStringLiteral("SALDO"), QStringLiteral("evento_liquidar")), QStringLiteral("9,00"));
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TFrmZeraIdadeSaldo *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The choice must be set before OK is clicked; otherwise the default would clear the
        // receivables too and the last two checks would fail.
        Child<QRadioButton>(*d, u"rdgPagar"_s)->setChecked(true);
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    w->alZerarExecute();
    // Column 0 is left out of the comparison. The loops take in the computed rows and the total
    // columns too, so they must have been brought up to date after the zeroing.
    for (int r = 0; r < pagar->model()->rowCount(); ++r)
        for (int c = 1; c < pagar->model()->columnCount(); ++c)
            EXPECT_EQ(pagar->model()->index(r, c).data().toString(), QStringLiteral("0.00")) << r << " " << c;
    EXPECT_EQ(Mostrado(receber, QStringLiteral("a Vencer"), QStringLiteral("coletivo_pos")), QStringLiteral("7,00"));
    EXPECT_EQ(Mostrado(receber, QStringLiteral("SALDO"), QStringLiteral("coletivo_pos")), QStringLiteral("7,00"));
}

// Printing is tried twice: first through the window's action, where the report service can't be
// reached and the user gets a message, then through a helper that collects the reports asked for.
TEST_F(IdadeSaldoView, PrintingGoesToTheReportController)
{
    auto w = abrir(QStringLiteral("200904"));
    ASSERT_NE(w, nullptr);
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    ASSERT_FALSE(m_ui->History().empty());
    // The message carries the title of the window as its caption.
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Idade de Saldos"));
    EXPECT_EQ(m_ui->LastText(),
              QStringLiteral("O serviço \"TReportController.Execute\" não está disponível nesta versão do programa."));
    // Comparing the whole vector also catches a second request or a different report.
    EXPECT_EQ(RelatoriosAoImprimir(*w), std::vector<TReportName>{TReportName::rptnIdadeSaldo});
}

TEST_F(IdadeSaldoView, TabbedWindowsOpenOnThePayablesAndRn290ShowsItsInformationLine)
{
    auto w = abrir(QStringLiteral("201801"));
    ASSERT_NE(w, nullptr);
    auto *abas = Child<QTabWidget>(*w, u"cxPageControl"_s);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("A Pagar"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("A Receber"));
    EXPECT_TRUE(Child<QLabel>(*w, u"lblInformativo"_s)
                    ->text()
                    .startsWith(QStringLiteral("O usuário poderá demonstrar a composição dos saldos")));
    // In the receivables grid the bands alone carry the captions, so the row of column headers has
    // no height.
    EXPECT_EQ(w->Grade(TIdadeSaldoLado::Receber)->BandedHeader()->ColumnRowHeight(), 0);
    // A lower bound, not an exact height: the payables band captions run over several lines and
    // need the room.
    EXPECT_GE(w->Grade(TIdadeSaldoLado::Pagar)->BandedHeader()->BandRowHeight(), 45);
}

} // namespace

} // namespace frm_idade_saldo_view_test
