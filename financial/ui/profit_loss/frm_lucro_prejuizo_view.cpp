#include "financial/ui/profit_loss/frm_lucro_prejuizo_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/profit_loss/lucro_prejuizo_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"
#include "shell/core/diops_view_names.h"

#include <QAction>
#include <QKeyEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Releasing Enter in the grid moves to the next line: Enter posted the amount and
// closed the editor.
class TProximaLinhaNoEnter : public QObject {
public:
    explicit TProximaLinhaNoEnter(QTableView *grade) : QObject(grade), m_grade(grade) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grade && event->type() == QEvent::KeyRelease) {
            const auto *tecla = static_cast<QKeyEvent *>(event);
            if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && !tecla->isAutoRepeat())
                TKVUI::FocusNextRow(m_grade);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grade;
};

} // namespace

TFrmLucroPrejuizoView::TFrmLucroPrejuizoView(QWidget *parent)
    : TKVfrmForm(parent),
      m_quadro(std::make_unique<TLucroPrejuizoQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    setObjectName(DiopsViews::TFrmLucroPrejuizoView);
    setWindowTitle(u"Lucros ou Prejuízos"_s);
    resize(760, 420);
    SetKeyEnter(false);
    SetKeyArrow(false);
    SetKeyEsc(false);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    alImprimir = new QAction(KVRes::LoadIcon(u"KV_PRINT16"_s), u"Imprimir"_s, this);
    alImprimir->setObjectName(u"alImprimir"_s);
    connect(alImprimir, &QAction::triggered, this, &TFrmLucroPrejuizoView::alImprimirExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alImprimir});
    root->addWidget(barTools);

    cxGridLucroPrej = QuadroGradeView::Grade(this, u"cxGridLucroPrej"_s, false, {alImprimir});
    m_modelo = new TLucroPrejuizoGradeModel(*m_quadro, this);
    connect(m_modelo, &TQuadroGradeModel::FalhaAoGravar, this, &TFrmLucroPrejuizoView::falhaAoGravar);
    cxGridLucroPrej->SetDataModel(m_modelo);
    std::vector<TKVGridColumn> colunas;
    for (const TQuadroGradeModel::TColuna &c : m_modelo->Colunas()) {
        TKVGridColumn col;
        col.caption = c.caption;
        col.fieldName = c.campo;
        col.valueType = c.monetaria ? u"Float"_s : u"String"_s;
        col.minWidth = c.monetaria ? TKVUI::GetWidthString(17) : TKVUI::GetWidthString(50);
        colunas.push_back(col);
    }
    cxGridLucroPrej->ColumnsModel()->SetColumns(std::move(colunas));
    KVWindows::ConfGridCurrency(cxGridLucroPrej);
    for (int c = 0; c < cxGridLucroPrej->ColumnsModel()->columnCount(); ++c)
        if (cxGridLucroPrej->ColumnsModel()->Columns()[static_cast<size_t>(c)].fieldName == QLatin1String("descricao"))
            FindexColumnDescricao = c;
    cxGridLucroPrej->installEventFilter(new TProximaLinhaNoEnter(cxGridLucroPrej));
    root->addWidget(cxGridLucroPrej, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

TFrmLucroPrejuizoView::~TFrmLucroPrejuizoView() = default;

void TFrmLucroPrejuizoView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    Carregar();
}

void TFrmLucroPrejuizoView::Carregar()
{
    try {
        m_quadro->Carregar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
    m_modelo->Atualizar();
}

void TFrmLucroPrejuizoView::falhaAoGravar(const QString &mensagem)
{
    KVWindows::MessageBox(mensagem, u"Erro"_s, KVMsg::IconWarning);
    Carregar();
}

void TFrmLucroPrejuizoView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnLucroPrejuizo, windowTitle());
}
