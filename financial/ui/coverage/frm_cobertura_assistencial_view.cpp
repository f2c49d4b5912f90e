/*
 * Lists the coverage rows of one type, medical-hospital or dental, for the quarter read at
 * construction, and opens the value dialog on the selected row. Recarregar reads m_qryMain and
 * copies it into the widget in order, so grid row n and table record n are the same account;
 * CriarDialogo depends on that to place the table's cursor. The dialogs receive m_qryMain itself,
 * not a copy, so an edit is followed by a new read. The quarter also decides the columns, whether
 * dental is offered, the dialog class and the report.
 */
#include "financial/ui/coverage/frm_cobertura_assistencial_view.h"

#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "financial/premiums/premios_tabela.h"
#include "financial/ui/coverage/frm_cobertura_assistencial.h"
#include "financial/ui/coverage/frm_cobertura_assistencial2016.h"
#include "financial/ui/coverage/frm_cobertura_assistencial2019.h"
#include "financial/ui/coverage/frm_importa_cobertura_assistencial.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_currency.h"
#include "framework/ui/kv_widgets.h"
#include "reports/controller/foltra_report_controller.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns of the quarter: field and caption.
QList<std::pair<QString, QString>> colunasCobertura(const QString &trimestre)
{
    // These three columns come first in every quarter; Recarregar treats indexes 0 and 1 as text
    // and the rest as amounts, so a new text column can't simply be appended.
    QList<std::pair<QString, QString>> c{
        {u"id_conta"_s, u"Conta"_s}, {u"descricao"_s, u"Descrição"_s}, {u"TotalTT"_s, u"Total"_s}};
    // The quarter is compared as text, which follows time because the ids are six digits with the
    // year first: "201603" gets five columns, while "201504" and "201701" get three.
    if (trimestre >= u"201601"_s && trimestre < u"201701"_s)
        c << std::pair{u"TotalOU"_s, u"Total Outras"_s} << std::pair{u"TotalGeral"_s, u"Total Geral"_s};
    return c;
}

} // namespace

TFrmCoberturaAssistencialView::TFrmCoberturaAssistencialView(QWidget *parent) : TSecaoListaView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmCoberturaAssistencialView, u"Cobertura Assistencial"_s, {900, 480});
    // Must come before the dental button's visibility and configurarColunas, which both test it.
    // The copy is kept, so the headers set here and the cells filled later come from the same
    // quarter.
    m_idTrimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    m_alEditar = Acao(u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s, [this] { alEditarExecute(); });
    m_alImportar = Acao(u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s, [this] { alImportarExecute(); });
    m_alImprimir = Acao(u"alImprimir"_s, u"Imprimir"_s, u"KV_Print16"_s, [this] { alImprimirExecute(); });

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(BarraDeAcoes({m_alEditar, m_alImportar, m_alImprimir}));

    auto *tipos = new QHBoxLayout;
    tipos->setContentsMargins(8, 4, 8, 4);
    m_rbnMedicoHospitalar = KVWidgets::Named(new QRadioButton(u"Médico Hospitalar"_s, this), u"rbnMedicoHospitalar"_s);
    m_rbnMedicoHospitalar->setChecked(true);
    m_rbnOdontologico = KVWidgets::Named(new QRadioButton(u"Odontológico"_s, this), u"rbnOdontologico"_s);
    tipos->addWidget(m_rbnMedicoHospitalar);
    tipos->addWidget(m_rbnOdontologico);
    tipos->addStretch(1);
    root->addLayout(tipos);
    // From "201601" on only the medical-hospital rows can be chosen. SelecionarRegistro checks
    // this hidden state to refuse a dental key.
    m_rbnOdontologico->setVisible(m_idTrimestre < u"201601"_s);
    // A switch toggles both buttons, one off and one on; testing marcado makes only the newly
    // checked one reload, so the rows are read once. The initial setChecked came before this
    // connection and triggers nothing.
    connect(m_rbnMedicoHospitalar, &QRadioButton::toggled, this, [this](bool marcado) {
        if (Carregado() && marcado)
            Recarregar();
    });
    connect(m_rbnOdontologico, &QRadioButton::toggled, this, [this](bool marcado) {
        if (Carregado() && marcado)
            Recarregar();
    });

    m_cxGridCobertura = GradeLista(this, u"cxGridCobertura"_s, {});
    m_cxGridCobertura->addActions({m_alEditar, m_alImprimir});
    // Lets eventFilter see the keys before the table handles them.
    m_cxGridCobertura->installEventFilter(this);
    connect(m_cxGridCobertura, &QTableWidget::cellDoubleClicked, this, [this] { alEditarExecute(); });
    root->addWidget(m_cxGridCobertura, 1);
    configurarColunas();
}

void TFrmCoberturaAssistencialView::configurarColunas()
{
    const auto colunas = colunasCobertura(m_idTrimestre);
    m_cxGridCobertura->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const auto &c : colunas)
        titulos << c.second;
    m_cxGridCobertura->setHorizontalHeaderLabels(titulos);
    m_cxGridCobertura->setColumnWidth(0, 90);
    m_cxGridCobertura->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Index 4 is the general total, present only in the five-column quarters. With three columns
    // the loop sets just index 2, to 130.
    for (int i = 2; i < colunas.size(); ++i)
        m_cxGridCobertura->setColumnWidth(i, i == 4 ? 100 : 130);
}

bool TFrmCoberturaAssistencialView::eventFilter(QObject *watched, QEvent *event)
{
    // Covers both the main Enter key and the keypad one. Returning true consumes the key, so the
    // table does not act on it as well.
    if (watched == m_cxGridCobertura && event->type() == QEvent::KeyPress) {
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
    const int antes = m_cxGridCobertura->currentRow();
    // The account is remembered by its id and not by its row number, since the new read may bring
    // other rows or another order. It stays empty when there is no current row.
    const QString contaAntes = antes >= 0 && m_cxGridCobertura->item(antes, 0)
                                   ? m_cxGridCobertura->item(antes, 0)->text()
                                   : QString();
    CoberturaAssistencialQuadro::Carregar(m_qryMain, m_rbnOdontologico->isChecked() ? u"O"_s : u"H"_s);
    const auto colunas = colunasCobertura(m_idTrimestre);
    m_cxGridCobertura->setRowCount(m_qryMain.RecordCount());
    // Falls back to the first row when the previous account is gone, or to -1 when the table is
    // empty.
    int voltar = m_qryMain.RecordCount() > 0 ? 0 : -1;
    int r = 0;
    // Leaves the table's cursor past the last record, so whoever needs a given record afterwards
    // has to position it, as CriarDialogo does.
    for (m_qryMain.First(); !m_qryMain.Eof(); m_qryMain.Next(), ++r) {
        for (int c = 0; c < colunas.size(); ++c) {
            const QVariant v = m_qryMain.FieldByName(colunas[c].first);
            auto *item = new QTableWidgetItem;
            if (c < 2) {
                item->setText(v.toString());
            } else {
                const TKVCurrency valor = KVDataAmount::FromVariant(v);
                // A null total is left blank, which keeps it distinct from a zero, shown with two
                // decimals.
                item->setText(v.isNull() ? QString() : valor.ToString(2));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (valor < TKVCurrency())
                    item->setForeground(Qt::red);
            }
            // The widget takes ownership of the item and deletes the one it replaces, so reloading
            // needs no clearing first.
            m_cxGridCobertura->setItem(r, c, item);
        }
        if (m_qryMain.FieldByName(u"id_conta"_s).toString() == contaAntes)
            voltar = r;
    }
    VoltarPara(m_cxGridCobertura, voltar);
    m_alEditar->setEnabled(m_qryMain.RecordCount() > 0);
}

bool TFrmCoberturaAssistencialView::SelecionarRegistro(const QString &chave)
{
    const CoberturaAssistencialQuadro::TChaveLinha linha = CoberturaAssistencialQuadro::LerChave(chave);
    if (linha.Conta.isEmpty())
        return false;
    // Any type other than "O" falls to medical-hospital.
    QRadioButton *tipo = linha.Tipo == u"O"_s ? m_rbnOdontologico : m_rbnMedicoHospitalar;
    // isHidden reports only an explicit hide, so a key can be accepted even while the view itself
    // is not on screen yet; isVisible would be false then.
    if (tipo->isHidden())
        return false;
    // Checking the type reads its rows.
    tipo->setChecked(true);
    // Searches the grid as filled for the type just checked, so this has to come after setChecked.
    // The cell is trimmed so that padding around the id does not prevent a match.
    for (int r = 0; r < m_cxGridCobertura->rowCount(); ++r)
        if (m_cxGridCobertura->item(r, 0) && m_cxGridCobertura->item(r, 0)->text().trimmed() == linha.Conta)
            return IrPara(m_cxGridCobertura, r);
    return false;
}

std::unique_ptr<QDialog> TFrmCoberturaAssistencialView::CriarDialogo()
{
    const int linha = m_cxGridCobertura->currentRow();
    // With no current row there is nothing to edit, and the null result tells alEditarExecute to
    // stop.
    if (linha < 0 || linha >= m_qryMain.RecordCount())
        return nullptr;
    // The dialog edits whatever record is current in m_qryMain, so the cursor must be on the
    // selected row before it is built.
    PremiosTabela::IrPara(m_qryMain, linha);
    switch (CoberturaAssistencialQuadro::Dialogo(m_idTrimestre)) {
    case TDialogoCobertura::Anterior2016:
        return std::make_unique<TFrmCoberturaAssistencial>(m_qryMain, this);
    case TDialogoCobertura::De2016:
        return std::make_unique<TFrmCoberturaAssistencial2016>(m_qryMain, this);
    // Leaves the switch for the return below, which therefore serves 2019 and any value not
    // listed.
    case TDialogoCobertura::De2019:
        break;
    }
    return std::make_unique<TFrmCoberturaAssistencial2019>(m_qryMain, this);
}

void TFrmCoberturaAssistencialView::alEditarExecute()
{
    std::unique_ptr<QDialog> dialogo;
    // Two ways out without a dialog: building it failed inside Tentar, or there was no row to
    // edit.
    if (!Tentar([&] { dialogo = CriarDialogo(); }) || !dialogo)
        return;
    Executar(*dialogo);
    // The dialog holds a reference to m_qryMain, so it is destroyed before Recarregar fills that
    // table again.
    dialogo.reset();
    // Runs whatever the dialog's result, so the grid shows the rows as read again and not what the
    // dialog left in the table.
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
    Tentar([this] {
        // Uses the same "201601" boundary as the dental button: "201504" prints the older report,
        // "201601" and later the 2016 one.
        TReportController::Execute(m_idTrimestre < u"201601"_s ? TReportName::rptnCoberturaAssistencial
                                                               : TReportName::rptnCoberturaAssistencial2016);
    });
}
