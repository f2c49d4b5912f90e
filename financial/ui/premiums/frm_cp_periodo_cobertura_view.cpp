/*
 * Puts one banded grid in a window of the current quarter. The constructor stacks the tool bar,
 * the grid, the notes and the footer, and that call order is their order on screen. The grid's
 * model works on the quadro held by the base window, so record selection can search the quadro's
 * lines and use the position found as the grid row. Printing bypasses the grid and runs its own
 * report.
 */
#include "financial/ui/premiums/frm_cp_periodo_cobertura_view.h"

#include "financial/ui/premiums/cp_periodo_cobertura_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_widgets.h"
#include "reports/premiums/rpt_cp_periodo_cobertura.h"
#include "framework/system/diops_view_names.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCPPeriodoCoberturaView::TFrmCPPeriodoCoberturaView(QWidget *parent) : TFrmQuadroTrimestreView(parent)
{
    KVWidgets::Identify(this,
                        DiopsViews::TFrmCPPeriodoCoberturaView,
                        u"Contraprestações Pecuniárias/Prêmios por Período Cobertura"_s,
                        {1240, 700});

    MontarBarra({AcaoImprimir()});

    auto *modelo = new TCPPeriodoCoberturaGradeModel(Quadro(), this);
    m_cxGrid = CriarGrade(u"cxGrid"_s, true, modelo, {AcaoImprimir()});
    // The column captions are the lowest bands.
    std::vector<QuadroGradeView::TBanda> bandas{{u"Período de cobertura associado à contraprestação"_s, -1},
                                                {u"Contraprestação Pecuniária/Prêmios de Preço Preestabelecido"_s, -1},
                                                {u"Mensalidades - Planos Individuais/Familiares (Pessoa Física)"_s, 1},
                                                {u"Faturas - Planos Coletivos (Pessoa Juridica)"_s, 1}};
    std::vector<QuadroGradeView::TColunaComBanda> colunas{{u"Descricao"_s, QString(), 0, 300, false}};
    const QStringList captions{
        u"Valor Emitido Líquido"_s, u"Valor Recebido"_s, u"Valor Vencido (em atraso)"_s, u"Valor a Vencer"_s};
    const QStringList &campos = TCPPeriodoCoberturaQuadro::Colunas();
    // The order of Colunas() matters: the first four fields go under band 2 and the later ones
    // under band 3, with the same four captions repeated. The leaf band is pushed before its
    // column, so size() - 1 is its index: i = 5 takes captions[1], becomes band 9 under band 3,
    // and its column points to 9.
    for (int i = 0; i < campos.size(); ++i) {
        const int grupo = i < 4 ? 2 : 3;
        bandas.push_back({captions[i % 4], grupo});
        colunas.push_back({campos[i], QString(), static_cast<int>(bandas.size()) - 1, 112, true});
    }
    QuadroGradeView::DefinirBandas(m_cxGrid, bandas, colunas, false);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    Raiz()->addWidget(m_cxGrid, 1);

    // Informativo writes the label through this pointer without testing it, so a variable is
    // passed although the label is not used afterwards.
    QLabel *rotulo = nullptr;
    Raiz()->addWidget(QuadroGradeView::Informativo(
        this,
        u"(*) Deve ser informado a totalidade das contraprestações com período de cobertura assistencial iniciados no "
        "mês base da informação\n"
        "(**) Deve ser informado também as contraprestações de períodos de cobertura assistencial decorridos ainda não "
        "recebidas "_s,
        &rotulo));
    MontarRodape();
}

TFrmCPPeriodoCoberturaView::~TFrmCPPeriodoCoberturaView() = default;

bool TFrmCPPeriodoCoberturaView::SelecionarRegistro(const QString &chave)
{
    const auto &linhas = Quadro().Linhas();
    // Both sides are trimmed, so padding does not prevent a match; the first matching line wins,
    // and an unknown key leaves the focus where it was.
    for (size_t r = 0; r < linhas.size(); ++r)
        if (linhas[r].identificador.trimmed() == chave.trimmed()) {
            m_cxGrid->setFocus();
            return IrPara(m_cxGrid, static_cast<int>(r));
        }
    return false;
}

void TFrmCPPeriodoCoberturaView::alImprimirExecute()
{
    try {
        TRptCPPeriodoCobertura().Imprimir();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}
