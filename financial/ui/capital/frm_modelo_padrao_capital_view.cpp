/*
 * Shows the capital model figures in a two-column grid and stores what is typed into them. A local
 * grid model translates between rows and the quadro's items, and the view builds the tool bar, the
 * grid and the status bar around it in that order, since each is placed in the same root layout.
 */
#include "financial/ui/capital/frm_modelo_padrao_capital_view.h"

#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QHeaderView>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Keeps a reference to the quadro and no copy of its items, so each read shows what the quadro
// holds at that moment.
class TModeloPadraoCapitalGradeModel : public TQuadroGradeModel {
public:
    TModeloPadraoCapitalGradeModel(TModeloPadraoCapitalQuadro &quadro, QObject *parent)
        : TQuadroGradeModel(parent), m_quadro(quadro)
    {
        // The flag marks the amount column. There is one text and one amount column, which is why
        // Texto and Valor can ignore the field name.
        SetColunas({{u"descricao"_s, u"Descrição da informação requerida"_s, false},
                    {u"valor"_s, u"Valores apurados ao fim do trimestre"_s, true}});
    }

protected:
    const TModeloPadraoCapitalItem &item(int i) const { return m_quadro.Itens().at(size_t(i)); }
    int Linhas() const override { return int(m_quadro.Itens().size()); }
    QString ChaveDaLinha(int i) const override { return QString::number(item(i).identificador); }
    QString Texto(int i, const QString &) const override { return item(i).descricao; }
    std::optional<TKVCurrency> Valor(int i, const QString &) const override { return item(i).valor; }
    TQuadroAparencia Aparencia(int i, const QString &campo) const override { return m_quadro.Aparencia(i, campo); }
    bool Editavel(int, const QString &campo) const override { return TModeloPadraoCapitalQuadro::PodeEditar(campo); }
    void Gravar(int i, const QString &, const QString &texto) override
    {
        // Saved under the item's identificador, the same key as ChaveDaLinha, so the write does
        // not depend on the row number.
        m_quadro.GravarValor(item(i).identificador, texto);
    }

private:
    TModeloPadraoCapitalQuadro &m_quadro;
};

} // namespace

TfrmModeloPadraoCapitalView::TfrmModeloPadraoCapitalView(QWidget *parent)
    : TFrmQuadroImpressaoView(parent, TReportName::rptnModeloPadraoCapital)
{
    KVWidgets::Identify(this, DiopsViews::TfrmModeloPadraoCapitalView, u"Modelo Padrão de Capital"_s, {820, 480});
    QVBoxLayout *root = MontarBarra();
    TKVGridView *grade = MontarGrade(root, false, new TModeloPadraoCapitalGradeModel(m_quadro, this));
    // The field names must match those given to SetColunas in the model. Only the heading differs,
    // broken here over two lines to fit the 150 wide amount column.
    QuadroGradeView::DefinirColunas(grade,
                                    {{u"descricao"_s, u"Descrição da informação requerida"_s, false, 600},
                                     {u"valor"_s, u"Valores apurados ao fim\ndo trimestre"_s, true, 150}});
    grade->setWordWrap(true);
    // Descriptions wrap within their column, so the rows are made tall enough for several lines of
    // text.
    grade->verticalHeader()->setDefaultSectionSize(55);
    QLabel *painel = nullptr, *legenda = nullptr;
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &painel, &legenda));
}
