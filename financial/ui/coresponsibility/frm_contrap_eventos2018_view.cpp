/*
 * Shows the contributions and the events tables of 2018 on two tabs, each a banded grid over its
 * own TContrap2018GradeModel. The constructor creates the models first and then the grids through
 * criarGrade, which gives both the same band layout with different titles. AntesDeMostrar goes
 * back to the first tab and calls the DAL's Abrir, and LerQuadro loads the rows of both models.
 * Errors from Abrir and from printing end in a message box.
 */
#include "financial/ui/coresponsibility/frm_contrap_eventos2018_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "financial/ui/coresponsibility/contrap2018_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/coresponsibility/rpt_contrap_evento2018.h"
#include "framework/system/diops_view_names.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContrapEventos2018View::TFrmContrapEventos2018View(QWidget *parent) : TFrmQuadroSecaoView(parent)
{
    KVWidgets::Identify(
        this, DiopsViews::TFrmContrapEventos2018View, u"Contraprestações e Eventos - 4o trimestre 2019"_s, {1180, 640});
    MontarBarra({AcaoImprimir()});

    // Read once and handed to both models, so the two tabs work on the same operator and quarter
    // for as long as the view exists.
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    m_contraprestacoes = new TContrap2018GradeModel(TContrap2018Tabela::Contraprestacoes(), operadora, trimestre, this);
    m_eventos = new TContrap2018GradeModel(TContrap2018Tabela::Eventos(), operadora, trimestre, this);
    m_cxGridContraprestacoes = criarGrade(
        m_contraprestacoes,
        u"cxGridContraprestacoes"_s,
        u"Contraprestações de Corresponsabilidade Cedida de Assistência Médico-Hospitalar"_s,
        u"Preço Pré-estabelecido"_s,
        u"Preço Pós-estabelecido"_s);
    m_cxGridEventos = criarGrade(m_eventos,
                                 u"cxGridEventos"_s,
                                 u"Eventos/Sinistros conhecidos ou Avisados de Assistência a saúde Médico Hospitalar"_s,
                                 u"Carteira Própria"_s,
                                 u"Corresponsabilidade Assumida"_s);

    m_pgcContrapEventos = KVWidgets::Named(new QTabWidget(this), u"pgcContrapEventos"_s);
    m_pgcContrapEventos->addTab(m_cxGridContraprestacoes, u"Contraprestações"_s);
    m_pgcContrapEventos->addTab(m_cxGridEventos, u"Eventos"_s);
    Raiz()->addWidget(m_pgcContrapEventos, 1);
    MontarRodape();
}

TKVGridView *TFrmContrapEventos2018View::criarGrade(TContrap2018GradeModel *modelo,
                                                    const QString &nome,
                                                    const QString &bandaFixa,
                                                    const QString &primeira,
                                                    const QString &segunda)
{
    TKVGridView *grade = CriarGrade(nome, true, modelo, {AcaoImprimir()});
    const QString aviso =
        u"Atenção ! Valores referentes ao 4o trimestre de 2018 para envio junto do DIOPS do 4o trimestre de 2019"_s;
    // The number in each band is the index of its parent in this list, with -1 for a top band. The
    // warning is band 1, it holds the two coverage bands 2 and 3, and each of those holds a pair:
    // 4 and 5 under 2, 6 and 7 under 3. Inserting or moving a band means renumbering the parents
    // and the column bands below.
    const std::vector<QuadroGradeView::TBanda> bandas = {
        {bandaFixa, -1},
        {aviso, -1},
        {u"Cobertura Assistencial com Preço Pré-Estabelecido"_s, 1},
        {u"Cobertura Assistencial com Preço Pós-Estabelecido"_s, 1},
        {primeira, 2},
        {segunda, 2},
        {primeira, 3},
        {segunda, 3},
    };
    // The warning band spans the four amounts and shows whole.
    const QFontMetrics fm(grade->font());
    // Takes the larger of the room for a long negative amount and a quarter of the warning's
    // width. If the warning measures 573 pixels, (573 + 27) / 4 gives 150; if the amount needs 100
    // + 16 = 116, each column gets 150 and the four together hold the warning's 600.
    const int largura = std::max(fm.horizontalAdvance(u"-000.000.000,00"_s) + 16,
                                 (fm.horizontalAdvance(aviso) + 27) / 4);
    std::vector<QuadroGradeView::TColunaComBanda> colunas = {
        {u"descricao"_s, u"Descrição"_s, 0, TKVUI::GetWidthString(52), false}};
    // Amount i goes under band 4 + i, so the order of Colunas must follow the bands:
    // pre-established first and second, then post-established first and second. The loop also
    // requires the table to have at least four names.
    for (int i = 0; i < 4; ++i)
        colunas.push_back({modelo->Tabela().Colunas[i], modelo->Tabela().Colunas[i], 4 + i, largura, true});
    QuadroGradeView::DefinirBandas(grade, bandas, colunas, false);
    QuadroGradeView::ProximaLinhaNoEnter(grade);
    return grade;
}

void TFrmContrapEventos2018View::AntesDeMostrar()
{
    m_pgcContrapEventos->setCurrentIndex(0);
    // A failure of Abrir is reported and not passed on, so the caller carries on with showing the
    // view.
    try {
        TContrapCorresp2018DAL().Abrir();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
}

void TFrmContrapEventos2018View::LerQuadro()
{
    // Both tables are read whichever tab is in front, so changing tabs needs no further load.
    m_contraprestacoes->Carregar();
    m_eventos->Carregar();
}

void TFrmContrapEventos2018View::alImprimirExecute()
{
    // Building the report and printing it are both inside the try, so a failure in either is shown
    // under the view's title.
    try {
        TRptContrapEvento2018 relatorio;
        relatorio.Imprimir();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}
