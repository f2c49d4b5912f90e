/*
 * Shows the rows of TOperadoraDAL::ListaAtual in a read-only grid, under a notice and a toolbar
 * for editing and printing. The constructor only builds widgets and connections; the data comes
 * with Recarregar, which runs at every show and again after the edit dialog closes with OK. The
 * grid stays attached to one model, m_dados, which each reload fills anew, and the row count that
 * gates editing is read from that model. Printing takes nothing from the grid: it passes on a
 * report name and the window title.
 */
#include "registration/ui/operator/frm_operadora_view.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/operadora_entity.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "registration/ui/operator/frm_operadora.h"
#include "registration/ui/sections/campos_secao.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmOperadoraView::TfrmOperadoraView(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(u"Operadora"_s);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_alEditar = barra->addAction(u"Editar"_s);
    m_alEditar->setObjectName(u"alEditar"_s);
    auto *menu = new QMenu(this);
    m_alImprimirOperadora = menu->addAction(u"Operadora e Competência"_s);
    m_alImprimirOperadora->setObjectName(u"alImprimirOperadora"_s);
    m_alImprimirMunicipio = menu->addAction(u"Municípios de atuação"_s);
    m_alImprimirMunicipio->setObjectName(u"alImprimirMunicipio"_s);
    auto *botao = new QToolButton(barra);
    botao->setText(u"Imprimir"_s);
    botao->setMenu(menu);
    // The button has no action of its own, so a click anywhere on it opens the menu at once.
    botao->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(botao);
    raiz->addWidget(barra);
    const QString aviso =
        u"<b>Atenção</b>: Em <u>30/11/2017</u>, a ANS alterou a estrutura do arquivo XML Cadastral, retirando alguns"
        u" campos do cadastro das operadoras. (vide: "_s +
        KVCamposSecao::Ancora(102, u"Controle de Versões - ANS"_s) + u").<br /> "_s +
        u"Por isso, não serão todas as informações deste quadro que serão enviados no arquivo XML Cadastral. "_s +
        u"A alteração destes dados cadastrais deve ser feita via ofício, como informado em: "_s +
        KVCamposSecao::Ancora(103, u"Espaço da Operadora - ANS"_s) + u"."_s;
    m_pnAviso = TKVUI::ShowMessageAlert(aviso, this, 60);
    m_pnAviso->setObjectName(u"pnAviso"_s);
    raiz->addWidget(m_pnAviso);
    m_cxGridOperadoraView = new QTableView(this);
    m_cxGridOperadoraView->setObjectName(u"cxGridOperadoraView"_s);
    m_cxGridOperadoraView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridOperadoraView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGridOperadoraView->verticalHeader()->hide();
    m_cxGridOperadoraView->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(m_cxGridOperadoraView, 1);
    // The model is empty until the first show.
    m_dados = new TKVDataSetModel(this);
    m_cxGridOperadoraView->setModel(m_dados);

    connect(m_alEditar, &QAction::triggered, this, &TfrmOperadoraView::editar);
    // A double click does not go through the action, so the action's enabled state does not hold
    // it back; editar checks the row count itself.
    connect(m_cxGridOperadoraView, &QTableView::doubleClicked, this, &TfrmOperadoraView::editar);
    connect(m_alImprimirOperadora, &QAction::triggered, this, [this] {
        KVCamposSecao::Imprimir(TReportName::rptnOperadora, windowTitle());
    });
    connect(m_alImprimirMunicipio, &QAction::triggered, this, [this] {
        KVCamposSecao::Imprimir(TReportName::rptnOperadoraMunicipio, windowTitle());
    });
}

void TfrmOperadoraView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    // Reloading here rather than in the constructor means that showing the form again also picks
    // up rows changed in the meantime.
    Recarregar();
}

void TfrmOperadoraView::Recarregar()
{
    m_dados->Load(*TOperadoraDAL().ListaAtual());
    // Titles go by position, so they are right only while ListaAtual returns its columns in this
    // order. The loop stops at the shorter of the two, and further columns keep the header they
    // already have.
    const QStringList titulos = {u"Registro ANS"_s, u"Razão Social"_s, u"Nome Fantasia"_s, u"CNPJ"_s};
    for (int c = 0; c < titulos.size() && c < m_dados->columnCount(); ++c)
        m_dados->setHeaderData(c, Qt::Horizontal, titulos.at(c), Qt::DisplayRole);
    // The CNPJ shown with its mask, as everywhere else in the program.
    constexpr int kCnpj = 3;
    if (m_dados->columnCount() > kCnpj)
        for (int r = 0; r < m_dados->rowCount(); ++r)
            if (QStandardItem *item = m_dados->item(r, kCnpj)) {
                const QString digitos = item->text().trimmed();
                // Only a text of exactly 14 characters is masked; an empty, short or already
                // masked value (18 characters with its punctuation) is left as it is.
                if (digitos.size() == 14)
                    item->setText(KVCamposSecao::FormatarCpfCnpj(digitos, true));
            }
    // Widths are measured after the mask is applied, since the masked text is longer than the bare
    // digits.
    m_cxGridOperadoraView->resizeColumnsToContents();
    if (RowCount() > 0)
        m_cxGridOperadoraView->setCurrentIndex(m_dados->index(0, 0));
    m_alEditar->setEnabled(RowCount() > 0);
}

int TfrmOperadoraView::RowCount() const { return m_dados->rowCount(); }

void TfrmOperadoraView::editar()
{
    if (RowCount() == 0)
        return;
    // The dialog lives on the stack and is gone when this method returns. Any result other than
    // mrOk leaves the grid as it was, without a new query.
    TFrmOperadora dialogo(this);
    if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
        Recarregar();
}
