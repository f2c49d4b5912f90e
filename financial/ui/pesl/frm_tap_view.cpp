/*
 * Shows the assumptions of the adequacy test in a grid that is edited in place. One column list,
 * colunasTap, feeds both the model and the view, so fields and captions agree between them. The
 * model holds no data: it reads rows, appearance and edit rights from the quadro and sends typed
 * text back to it.
 */
#include "financial/ui/pesl/frm_tap_view.h"

#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The items are field, caption, numeric flag and width. The field name is the key to the row's
// data, so it has to match the quadro's name letter for letter, apart from case. The list is built
// on the first call and the returned reference stays valid until the program ends.
const std::vector<QuadroGradeView::TColunaSimples> &colunasTap()
{
    static const std::vector<QuadroGradeView::TColunaSimples> colunas{
        // clang-format off
        {u"descricao"_s, u"Agregação de contratos\nutilizada no teste"_s, false, 300},
        {u"tipoagregacaocontrato"_s, u"Tipo de\nagregação"_s, false, 70},
        {u"ajustebiometrico"_s, u"Ajuste na tábua\nbiométrica\n(sim ou não)"_s, false, 90},
        {u"taxacancelamento"_s, u"Taxa de cancelamento\nde contratos* (valor\nem percentual)"_s, true, 130},
        {u"inflacaoestimada"_s,
         u"Inflação Médica estimada\npara o primeiro ano de\napuração do TAP (valor\nem percentual)"_s, true, 150},
        {u"reajusteestimadoindividual"_s,
         u"Reajuste máximo estimado\npara os planos individuais\nno primeiro ano de apuração\ndo TAP (valor em percentual)"_s,
         true, 170},
        {u"reajusteestimadocoletivo"_s,
         u"Reajuste médio por variação\nde custos estimado para os\nplanos coletivos no primeiro\nano de apuração do TAP\n(valor em percentual)"_s,
         true, 170},
        {u"utilizafaixaetaria"_s,
         u"Utilização das faixas\netárias da RN 63/2003\npara estimação das\ndespesas assistenciais\n(sim ou não)"_s,
         false, 140},
        {u"metodointerpolacao"_s, u"Método de interpolação\nda ETTJ utilizado"_s, false, 150},
        {u"estimativaconccorente"_s, u"Estimativa corrente de\nfluxo de caixa na data-base\n(valor em R$)"_s, true,
         160},
        // clang-format on
    };
    return colunas;
}

// Adapts the quadro to the grid. It keeps a reference, so the quadro must exist for as long as the
// model is used.
class TTapGradeModel : public TQuadroGradeModel {
public:
    TTapGradeModel(TTapQuadro &quadro, QObject *parent) : TQuadroGradeModel(parent), m_quadro(quadro)
    {
        std::vector<TColuna> colunas;
        // The width is left out here, since it concerns the view and not the model.
        for (const auto &c : colunasTap())
            colunas.push_back({c.campo, c.caption, c.monetaria});
        SetColunas(std::move(colunas));
    }

protected:
    const TTapLinha &linha(int i) const { return m_quadro.Linhas().at(size_t(i)); }
    int Linhas() const override { return int(m_quadro.Linhas().size()); }
    QString ChaveDaLinha(int i) const override { return QString::number(linha(i).id); }
    QString Texto(int i, const QString &campo) const override
    {
        // Texts and amounts are looked up by upper-case name, while the columns carry lower-case
        // ones: "ajustebiometrico" is found as "AJUSTEBIOMETRICO".
        const QString c = campo.toUpper();
        const QString t = linha(i).textos.value(c);
        // The yes/no columns store a letter and show a word, S as "Sim" and N as "Não". Any other
        // content, including an empty text, appears unchanged.
        if (TTapQuadro::ColunasSimNao().contains(c))
            return t == u"S"_s ? u"Sim"_s : t == u"N"_s ? u"Não"_s : t;
        return t;
    }
    std::optional<TKVCurrency> Valor(int i, const QString &campo) const override
    {
        return linha(i).valores.value(campo.toUpper());
    }
    TQuadroAparencia Aparencia(int i, const QString &campo) const override { return m_quadro.Aparencia(i, campo); }
    // The right to edit depends on the column alone, so the row number is ignored.
    bool Editavel(int, const QString &campo) const override { return TTapQuadro::PodeEditar(campo); }
    void Gravar(int i, const QString &campo, const QString &texto) override
    {
        // The row is addressed by its id, the same value ChaveDaLinha gives, and not by its
        // position in the grid.
        m_quadro.Gravar(linha(i).id, campo, texto);
    }

private:
    TTapQuadro &m_quadro;
};

} // namespace

TFrmTAPView::TFrmTAPView(QWidget *parent) : TFrmQuadroImpressaoView(parent, TReportName::rptnTAP)
{
    KVWidgets::Identify(this, DiopsViews::TFrmTAPView, u"Teste de Adequação do Passivo (TAP)"_s, {1180, 420});
    QVBoxLayout *root = MontarBarra();
    // The model is created as an argument, so it already has its columns when the view's captions
    // and widths are defined.
    QuadroGradeView::DefinirColunas(MontarGrade(root, false, new TTapGradeModel(m_quadro, this)), colunasTap());
    // The status bar hands back its two labels through these pointers, which are not needed
    // afterwards.
    QLabel *painel = nullptr, *legenda = nullptr;
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &painel, &legenda));
}
