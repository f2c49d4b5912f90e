/*
 * Shows two grids, one for pre-established and one for post-established price contracts, each
 * backed by its own quadro and its own instance of the same model. LerQuadro prepares the quarter
 * and loads both quadros. The model appends a total row that does not exist in the data, and edits
 * on the other rows go back to the quadro by sequence number.
 */
#include "financial/ui/pesl/saldo_pesl_list_view.h"

#include "financial/ui/quadro_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The three maturities and a last line with the sums, which takes no input.
class TSaldoPeslGradeModel : public TQuadroGradeModel {
public:
    TSaldoPeslGradeModel(TSaldoPeslQuadro &quadro, QObject *parent) : TQuadroGradeModel(parent), m_quadro(quadro)
    {
        SetColunas({{u"vencimento_descricao"_s, u"Vencimento"_s, false},
                    {u"valor_psus"_s, u"PESL-SUS"_s, true},
                    {u"valor_pcpo"_s, u"PESL-OUTROS\nCarteira Própria"_s, true},
                    {u"valor_pcao"_s, u"PESL-OUTROS\nCorresponsabilidade\nAssumida"_s, true}});
    }

protected:
    // The total row is the index just past the data. With three lines, rows 0 to 2 are data and
    // row 3 is the total; with none, row 0 is the total. linha(i) has no entry for it, so the
    // methods below test total(i) first.
    bool total(int i) const { return i == int(m_quadro.Linhas().size()); }
    const TSaldoPeslLinha &linha(int i) const { return m_quadro.Linhas().at(size_t(i)); }
    int Linhas() const override { return int(m_quadro.Linhas().size()) + 1; }
    QString ChaveDaLinha(int i) const override { return total(i) ? u"total"_s : QString::number(linha(i).sequencia); }
    // The field is ignored because the maturity is the one text column.
    QString Texto(int i, const QString &) const override { return total(i) ? u"Total"_s : linha(i).descricao; }
    std::optional<TKVCurrency> Valor(int i, const QString &campo) const override
    {
        if (total(i))
            return m_quadro.Total(campo);
        const QString c = campo.toUpper();
        const TSaldoPeslLinha &l = linha(i);
        // Names are compared in upper case, so "valor_pcpo" gives l.pcpo. Whatever is not one of
        // the first two fields falls through to pcao, so a further money column would need a case
        // of its own.
        return c == u"VALOR_PSUS"_s ? l.psus : c == u"VALOR_PCPO"_s ? l.pcpo : l.pcao;
    }
    TQuadroAparencia Aparencia(int i, const QString &campo) const override
    {
        if (!total(i))
            return m_quadro.Aparencia(i, campo);
        // The quadro has no line to describe here, so the total's appearance is made on the spot.
        TQuadroAparencia a;
        a.total = true;
        return a;
    }
    bool Editavel(int i, const QString &campo) const override
    {
        return !total(i) && TSaldoPeslQuadro::PodeEditar(campo);
    }
    void Gravar(int i, const QString &campo, const QString &texto) override
    {
        // There is no test for the total row here; it relies on Editavel refusing input on that
        // row.
        m_quadro.GravarValor(linha(i).sequencia, campo, texto);
    }

private:
    TSaldoPeslQuadro &m_quadro;
};

QLabel *tituloSaldoPesl(QWidget *parent, const QString &texto)
{
    auto *l = new QLabel(texto, parent);
    l->setMinimumHeight(24);
    // font() gives read access only, so a copy is made bold and set back.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TSaldoPESLListView::TSaldoPESLListView(QWidget *parent) : TFrmQuadroView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TSaldoPESLListView, u"Segregação PESL"_s, {900, 520});
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    m_alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    m_barTools = QuadroGradeView::BarraDeFerramentas(this, {m_alImprimir});
    root->addWidget(m_barTools);
    // Each pair ties a grid member, by its address, to the quadro that feeds it. The titles below
    // follow the same order, so entry 0 is the pre-established grid in both arrays.
    const std::pair<TKVGridView **, TSaldoPeslQuadro *> grades[] = {{&m_cxGridPre, &m_pre}, {&m_cxGridPos, &m_pos}};
    const QString titulos[] = {
        u"  Segregação da Provisão de Eventos/Sinistros a Liquidar - Contratos de  Preços Pré-Estabelecido"_s,
        u"  Segregação da Provisão de Eventos/Sinistros a Liquidar - Contratos de  Preço Pós-Estabelecido"_s};
    for (int g = 0; g < 2; ++g) {
        root->addWidget(tituloSaldoPesl(this, titulos[g]));
        TKVGridView *grade = QuadroGradeView::Grade(
            this, g == 0 ? u"cxGridPre"_s : u"cxGridPos"_s, false, {m_alImprimir});
        auto *modelo = new TSaldoPeslGradeModel(*grades[g].second, this);
        AcompanharModelo(modelo);
        grade->SetDataModel(modelo);
        // The fields and captions repeat those set in the model's constructor and have to be
        // changed together with them; the widths exist only here.
        QuadroGradeView::DefinirColunas(
            grade,
            {{u"vencimento_descricao"_s, u"Vencimento"_s, false, 330},
             {u"valor_psus"_s, u"PESL-SUS"_s, true, 160},
             {u"valor_pcpo"_s, u"PESL-OUTROS\nCarteira Própria"_s, true, 160},
             {u"valor_pcao"_s, u"PESL-OUTROS\nCorresponsabilidade\nAssumida"_s, true, 160}});
        QuadroGradeView::ProximaLinhaNoEnter(grade);
        *grades[g].first = grade;
        // Equal stretch factors make the two grids share the spare height evenly.
        root->addWidget(grade, 1);
    }
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &m_pRecebemEntradaDados, &m_lblLegenda));
}

void TSaldoPESLListView::LerQuadro()
{
    // The preparation is static and runs once for both quadros, ahead of the loads that depend on
    // the quarter. An error in any step skips the rest, so a failure in the last one leaves m_pre
    // newly loaded and m_pos not.
    TSaldoPeslQuadro::PrepararTrimestre();
    m_pre.Carregar();
    m_pos.Carregar();
}

void TSaldoPESLListView::alImprimirExecute() { QuadroGradeView::Imprimir(TReportName::rptnSaldoPesl, windowTitle()); }
