/*
 * Edits one participation of the quadro passed in, which the dialog keeps by reference and which
 * must outlive it. An empty cpfCnpj starts a new row; otherwise the matching row is copied into
 * the boxes and the CNPJ is locked. Every change of the CNPJ text, typed or set by the lookup,
 * refreshes the name. OK reads the value, hands it to GravarParticipacao and reaches the base
 * handler only when that returns true.
 */
#include "financial/ui/solvency/frm_solvencia.h"

#include "entities/registration/controlada_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TfrmSolvencia::TfrmSolvencia(TSolvenciaQuadro &quadro, const QString &cpfCnpj, QWidget *parent)
    : TKVfrmDialogWH(parent), m_quadro(quadro), m_nova(cpfCnpj.isEmpty())
{
    setObjectName(u"frmSolvencia"_s);
    setWindowTitle(TSolvenciaQuadro::TipoEmpresa(quadro.Empresa()) + u" - Solvência"_s);
    SetTextHeader(u"Os CNPJs devem constar na lista de empresas Controladas / Coligadas."_s);
    auto *form = new QFormLayout(ClientArea());
    m_edtCNPJ = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtCNPJ"_s);
    KVCampoLimitado::Limitar(m_edtCNPJ, 14);
    m_btnCNPJ = m_edtCNPJ->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                     QLineEdit::TrailingPosition);
    m_btnCNPJ->setObjectName(u"btnCNPJ"_s);
    m_btnCNPJ->setToolTip(u"Pesquisar (F5)"_s);
    connect(m_btnCNPJ, &QAction::triggered, this, &TfrmSolvencia::btnCNPJClick);
    // Connected before the existing row is loaded below, so its setText also fills the name.
    connect(m_edtCNPJ, &QLineEdit::textChanged, this, &TfrmSolvencia::atualizarNome);
    m_edtNome = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNome"_s);
    m_edtNome->setReadOnly(true);
    m_edtValor = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtValor"_s);
    m_edtValor->setAlignment(Qt::AlignRight);
    form->addRow(u"CNPJ:"_s, m_edtCNPJ);
    form->addRow(u"Nome:"_s, m_edtNome);
    form->addRow(u"Total do Investimento:"_s, m_edtValor);
    if (!m_nova) {
        for (const TSolvenciaParticipacaoLinha &l : quadro.Participacoes())
            if (l.cpfCnpj == cpfCnpj) {
                m_edtCNPJ->setText(l.cpfCnpj);
                // l.valor can be unset, and such a row shows an empty box instead of a formatted
                // zero.
                m_edtValor->setText(l.valor ? l.valor->ToString(2) : QString());
            }
        m_edtCNPJ->setReadOnly(true);
        // Disabling the action also blocks F5, since keyPressEvent and btnCNPJClick both test it.
        m_btnCNPJ->setEnabled(false);
    }
    resize(520, 220);
}

void TfrmSolvencia::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    (m_nova ? m_edtCNPJ : m_edtValor)->setFocus();
}

void TfrmSolvencia::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && m_btnCNPJ->isEnabled() && m_edtCNPJ->hasFocus()) {
        btnCNPJClick();
        return;
    }
    TKVfrmDialogWH::keyPressEvent(event);
}

void TfrmSolvencia::btnCNPJClick()
{
    if (!m_btnCNPJ->isEnabled())
        return;
    const QString escolhido = TFOLTRAPesquisa::SolvenciaParticipacao();
    if (!escolhido.isEmpty())
        m_edtCNPJ->setText(escolhido);
}

void TfrmSolvencia::atualizarNome()
{
    try {
        // Runs at each keystroke, so partly typed CNPJs come through here; an exception clears the
        // name so that the one of the previous CNPJ does not remain.
        m_edtNome->setText(TControladaDAL().GetNomeControlada(m_edtCNPJ->text().trimmed()));
    } catch (const std::exception &) {
        m_edtNome->clear();
    }
}

void TfrmSolvencia::btnOKClick()
{
    TKVCurrency valor;
    try {
        // The value is read before anything is saved; a text that cannot be read keeps the dialog
        // open with the focus on it.
        valor = ValorDigitado::Ler(m_edtValor->text());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
        m_edtValor->setFocus();
        return;
    }
    TKVAlertList alertas;
    bool gravou = false;
    try {
        // Three outcomes: an exception shows the error, false shows the collected alerts, and both
        // leave the dialog open with the typed text; true goes on to the base handler.
        gravou = m_quadro.GravarParticipacao(m_edtCNPJ->text().trimmed(), valor, m_nova, alertas);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(
            u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    if (!gravou) {
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
