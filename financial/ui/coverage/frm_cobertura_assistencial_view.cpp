#include "financial/ui/coverage/frm_cobertura_assistencial_view.h"

#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "financial/premiums/premios_tabela.h"
#include "financial/ui/coverage/frm_cobertura_assistencial.h"
#include "financial/ui/coverage/frm_cobertura_assistencial2016.h"
#include "financial/ui/coverage/frm_cobertura_assistencial2019.h"
#include "financial/ui/coverage/frm_importa_cobertura_assistencial.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/controller/foltra_report_controller.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QAction *acaoCobertura(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

// The grid's columns of the quarter: field and caption.
QList<std::pair<QString, QString>> colunasCobertura(const QString &trimestre)
{
    QList<std::pair<QString, QString>> c{{u"id_conta"_s, u"Conta"_s}, {u"descricao"_s, u"Descrição"_s}, {u"TotalTT"_s, u"Total"_s}};
    if (trimestre >= u"201601"_s && trimestre < u"201701"_s)
        c << std::pair{u"TotalOU"_s, u"Total Outras"_s} << std::pair{u"TotalGeral"_s, u"Total Geral"_s};
    return c;
}

} // namespace

TFrmCoberturaAssistencialView::TFrmCoberturaAssistencialView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmCoberturaAssistencialView);
    setWindowTitle(u"Cobertura Assistencial"_s);
    resize(900, 480);
    FID_Trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    alEditar = acaoCobertura(this, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    alImportar = acaoCobertura(this, u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    alImprimir = acaoCobertura(this, u"alImprimir"_s, u"Imprimir"_s, u"KV_Print16"_s);
    connect(alEditar, &QAction::triggered, this, &TFrmCoberturaAssistencialView::alEditarExecute);
    connect(alImportar, &QAction::triggered, this, &TFrmCoberturaAssistencialView::alImportarExecute);
    connect(alImprimir, &QAction::triggered, this, &TFrmCoberturaAssistencialView::alImprimirExecute);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    barTools = new QToolBar(this);
    KVWindows::SetDefaultBarManagerConfigure(barTools);
    barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barTools->addActions({alEditar, alImportar, alImprimir});
    root->addWidget(barTools);

    auto *tipos = new QHBoxLayout;
    tipos->setContentsMargins(8, 4, 8, 4);
    rbnMedicoHospitalar = new QRadioButton(u"Médico Hospitalar"_s, this);
    rbnMedicoHospitalar->setObjectName(u"rbnMedicoHospitalar"_s);
    rbnMedicoHospitalar->setChecked(true);
    rbnOdontologico = new QRadioButton(u"Odontológico"_s, this);
    rbnOdontologico->setObjectName(u"rbnOdontologico"_s);
    tipos->addWidget(rbnMedicoHospitalar);
    tipos->addWidget(rbnOdontologico);
    tipos->addStretch(1);
    root->addLayout(tipos);
    rbnOdontologico->setVisible(FID_Trimestre < u"201601"_s);
    connect(rbnMedicoHospitalar, &QRadioButton::toggled, this, [this](bool marcado) {
        if (m_carregado && marcado)
            Recarregar();
    });
    connect(rbnOdontologico, &QRadioButton::toggled, this, [this](bool marcado) {
        if (m_carregado && marcado)
            Recarregar();
    });

    cxGridCobertura = new QTableWidget(this);
    cxGridCobertura->setObjectName(u"cxGridCobertura"_s);
    cxGridCobertura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridCobertura->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridCobertura->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridCobertura->setSortingEnabled(false);
    cxGridCobertura->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGridCobertura->verticalHeader()->hide();
    KVWindows::SetDefaultGridLayout(cxGridCobertura);
    cxGridCobertura->addActions({alEditar, alImprimir});
    cxGridCobertura->installEventFilter(this);
    connect(cxGridCobertura, &QTableWidget::cellDoubleClicked, this, [this] { alEditarExecute(); });
    root->addWidget(cxGridCobertura, 1);
    configurarColunas();

    Executar = [](QDialog &d) { return d.exec(); };
}

void TFrmCoberturaAssistencialView::configurarColunas()
{
    const auto colunas = colunasCobertura(FID_Trimestre);
    cxGridCobertura->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const auto &c : colunas)
        titulos << c.second;
    cxGridCobertura->setHorizontalHeaderLabels(titulos);
    cxGridCobertura->setColumnWidth(0, 90);
    cxGridCobertura->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int i = 2; i < colunas.size(); ++i)
        cxGridCobertura->setColumnWidth(i, i == 4 ? 100 : 130);
}

void TFrmCoberturaAssistencialView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    try {
        Recarregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

bool TFrmCoberturaAssistencialView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGridCobertura && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            alEditarExecute();
            return true;
        }
    }
    return TKVfrmForm::eventFilter(watched, event);
}

void TFrmCoberturaAssistencialView::Recarregar()
{
    const int antes = cxGridCobertura->currentRow();
    const QString contaAntes = antes >= 0 && cxGridCobertura->item(antes, 0) ? cxGridCobertura->item(antes, 0)->text() : QString();
    CoberturaAssistencialQuadro::Carregar(qryMain, rbnOdontologico->isChecked() ? u"O"_s : u"H"_s);
    const auto colunas = colunasCobertura(FID_Trimestre);
    cxGridCobertura->setRowCount(qryMain.RecordCount());
    int voltar = qryMain.RecordCount() > 0 ? 0 : -1;
    int r = 0;
    for (qryMain.First(); !qryMain.Eof(); qryMain.Next(), ++r) {
        for (int c = 0; c < colunas.size(); ++c) {
            const QVariant v = qryMain.FieldByName(colunas[c].first);
            auto *item = new QTableWidgetItem;
            if (c < 2) {
                item->setText(v.toString());
            } else {
                const TKVCurrency valor = TKVCurrency::FromDouble(v.toDouble());
                item->setText(v.isNull() ? QString() : valor.ToString(2));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (valor < TKVCurrency())
                    item->setForeground(Qt::red);
            }
            cxGridCobertura->setItem(r, c, item);
        }
        if (qryMain.FieldByName(u"id_conta"_s).toString() == contaAntes)
            voltar = r;
    }
    if (voltar >= 0)
        cxGridCobertura->setCurrentCell(voltar, 0);
    alEditar->setEnabled(qryMain.RecordCount() > 0);
}

std::unique_ptr<QDialog> TFrmCoberturaAssistencialView::CriarDialogo()
{
    const int linha = cxGridCobertura->currentRow();
    if (linha < 0 || linha >= qryMain.RecordCount())
        return nullptr;
    PremiosTabela::IrPara(qryMain, linha);
    switch (CoberturaAssistencialQuadro::Dialogo(FID_Trimestre)) {
    case TDialogoCobertura::Anterior2016: return std::make_unique<TFrmCoberturaAssistencial>(qryMain, this);
    case TDialogoCobertura::De2016: return std::make_unique<TFrmCoberturaAssistencial2016>(qryMain, this);
    case TDialogoCobertura::De2019: break;
    }
    return std::make_unique<TFrmCoberturaAssistencial2019>(qryMain, this);
}

void TFrmCoberturaAssistencialView::alEditarExecute()
{
    std::unique_ptr<QDialog> dialogo;
    try {
        dialogo = CriarDialogo();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        return;
    }
    if (!dialogo)
        return;
    Executar(*dialogo);
    dialogo.reset();
    Recarregar();
}

void TFrmCoberturaAssistencialView::alImportarExecute()
{
    TFrmImportaCoberturaAssistencial dialogo(this);
    if (Executar(dialogo) == QDialog::Accepted)
        Recarregar();
}

void TFrmCoberturaAssistencialView::alImprimirExecute()
{
    try {
        TReportController::Execute(FID_Trimestre < u"201601"_s ? TReportName::rptnCoberturaAssistencial
                                                              : TReportName::rptnCoberturaAssistencial2016);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}
