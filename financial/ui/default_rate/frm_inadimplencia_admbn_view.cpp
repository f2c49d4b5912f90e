/*
 * Edits one stored row, a yes/no choice and a percentage, and writes it back when the window
 * closes or before printing. The first show creates the row if needed, loads it into m_model and
 * fills the widgets. After that cbxMetodologiaChange keeps the choice in the model up to date,
 * while the percentage stays as text until PodeFechar parses it. m_carregado marks a successful
 * load; until then PodeFechar writes nothing, so an empty model cannot replace a stored row.
 */
#include "financial/ui/default_rate/frm_inadimplencia_admbn_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/quadro_grade_view.h"
#include "financial/valor_digitado.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmInadimplenciaAdmbnView::TFrmInadimplenciaAdmbnView(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(this,
                        DiopsViews::TFrmInadimplenciaAdmbnView,
                        u"Percentual Inadimplência - Administradora de Benefícios"_s,
                        {640, 300});
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    root->addWidget(QuadroGradeView::BarraDeFerramentas(
        this, {QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); })}));
    root->addWidget(QuadroGradeView::Titulo(this, u"Inadimplência - Administradora de Benefícios"_s));
    auto *corpo = new QWidget(this);
    auto *form = new QFormLayout(corpo);
    form->setContentsMargins(12, 12, 12, 12);
    m_cbxMetodologia = KVWidgets::Named(new QComboBox(corpo), u"cbxMetodologia"_s);
    // The order matters: index 0 is "Não" and index 1 is "Sim" wherever the index is read or set.
    m_cbxMetodologia->addItems({u"Não"_s, u"Sim"_s});
    m_cbxMetodologia->setMaximumWidth(120);
    m_edtPercentual = KVWidgets::Named(new QLineEdit(corpo), u"edtPercentual"_s);
    m_edtPercentual->setMaximumWidth(120);
    KVWindows::ConfigureDBEditMoney(m_edtPercentual, u"##0.00"_s);
    form->addRow(u"Possui Metodologia Própria Autorizada ?"_s, m_cbxMetodologia);
    form->addRow(u"Se possui, informe o % apurado (*)"_s, m_edtPercentual);
    auto *nota = new QLabel(
        u"* Percentual válido para o último mês do trimestre de acordo com o metodologia autorizada"_s, corpo);
    nota->setWordWrap(true);
    form->addRow(nota);
    root->addWidget(corpo);
    root->addStretch(1);
    // Connected last because addItems moves the index from -1 to 0; an earlier connection would
    // run the handler while m_edtPercentual is still null.
    connect(m_cbxMetodologia, &QComboBox::currentIndexChanged, this, [this] { cbxMetodologiaChange(); });
}

void TFrmInadimplenciaAdmbnView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    // Show events come again each time the window reappears; loading twice would discard what was
    // typed. After a failed load the flag is still false, so the next show tries again.
    if (m_carregado)
        return;
    try {
        const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
        TInadimplenciaAdmbnDAO dao;
        if (!dao.ExistsOperadoraTrimestre(operadora, trimestre)) {
            // Only the two keys are set; the Load below then reads the new row back just as it
            // would an existing one.
            TInadimplenciaAdmbnModel novo;
            novo.Id_operadora = operadora;
            novo.Id_trimestre = trimestre;
            dao.Insert(novo);
        }
        dao.Load(operadora, trimestre, m_model);
        m_carregado = true;
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        return;
    }
    // Keeps setCurrentIndex from running the handler before the percentage is in place. The
    // handler is called explicitly at the end, which also covers an index that did not change.
    const QSignalBlocker bloqueio(m_cbxMetodologia);
    m_cbxMetodologia->setCurrentIndex(m_model.Possui_metodologia == 1 ? 1 : 0);
    m_edtPercentual->setText(m_model.Percentual_apurado.ToString(2));
    cbxMetodologiaChange();
}

// Choosing "Não" overwrites the percentage with the text of a default TKVCurrency and locks the
// field, so going back to "Sim" does not restore the earlier figure.
void TFrmInadimplenciaAdmbnView::cbxMetodologiaChange()
{
    m_model.Possui_metodologia = m_cbxMetodologia->currentIndex() == 1 ? 1 : 0;
    const bool sim = m_model.Possui_metodologia == 1;
    if (!sim)
        m_edtPercentual->setText(TKVCurrency().ToString(2));
    m_edtPercentual->setEnabled(sim);
}

bool TFrmInadimplenciaAdmbnView::PodeFechar()
{
    if (!m_carregado)
        return true;
    try {
        // Parsed into the model first, so that Validar below checks the value just typed.
        m_model.Percentual_apurado = ValorDigitado::Ler(m_edtPercentual->text());
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Atenção"_s, KVMsg::IconWarning);
        m_edtPercentual->setFocus();
        return false;
    }
    const QString erro = m_model.Validar();
    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Atenção"_s, KVMsg::IconWarning);
        // A disabled field cannot take the focus, which is the case under "Não".
        if (m_edtPercentual->isEnabled())
            m_edtPercentual->setFocus();
        return false;
    }
    try {
        // Reached only after both checks pass, and run even when nothing was changed.
        TInadimplenciaAdmbnDAO().Update(m_model);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        return false;
    }
    return true;
}

void TFrmInadimplenciaAdmbnView::closeEvent(QCloseEvent *event)
{
    if (!PodeFechar()) {
        // Ignoring the event is what keeps the window open; the base handler is skipped too.
        event->ignore();
        return;
    }
    TKVfrmForm::closeEvent(event);
}

// Stores the row before asking for the report; when a check or the update fails, nothing is
// printed.
void TFrmInadimplenciaAdmbnView::alImprimirExecute()
{
    // The printed row is the one the window shows.
    if (PodeFechar())
        QuadroGradeView::Imprimir(TReportName::rptnInadimplenciaAdmbn, windowTitle());
}
