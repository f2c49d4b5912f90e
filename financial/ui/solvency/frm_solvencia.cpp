#include "financial/ui/solvency/frm_solvencia.h"

#include "entities/registration/controlada_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/system/kv_user_interface.h"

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
    edtCNPJ = new QLineEdit(ClientArea());
    edtCNPJ->setObjectName(u"edtCNPJ"_s);
    edtCNPJ->setMaxLength(14);
    btnCNPJ = edtCNPJ->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    btnCNPJ->setObjectName(u"btnCNPJ"_s);
    btnCNPJ->setToolTip(u"Pesquisar (F5)"_s);
    connect(btnCNPJ, &QAction::triggered, this, &TfrmSolvencia::btnCNPJClick);
    connect(edtCNPJ, &QLineEdit::textChanged, this, &TfrmSolvencia::atualizarNome);
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setReadOnly(true);
    edtValor = new QLineEdit(ClientArea());
    edtValor->setObjectName(u"edtValor"_s);
    edtValor->setAlignment(Qt::AlignRight);
    form->addRow(u"CNPJ:"_s, edtCNPJ);
    form->addRow(u"Nome:"_s, edtNome);
    form->addRow(u"Total do Investimento:"_s, edtValor);
    if (!m_nova) {
        for (const TSolvenciaParticipacaoLinha &l : quadro.Participacoes())
            if (l.cpfCnpj == cpfCnpj) {
                edtCNPJ->setText(l.cpfCnpj);
                edtValor->setText(l.valor ? l.valor->ToString(2) : QString());
            }
        edtCNPJ->setReadOnly(true);
        btnCNPJ->setEnabled(false);
    }
    resize(520, 220);
}

void TfrmSolvencia::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    (m_nova ? edtCNPJ : edtValor)->setFocus();
}

void TfrmSolvencia::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && btnCNPJ->isEnabled() && edtCNPJ->hasFocus()) {
        btnCNPJClick();
        return;
    }
    TKVfrmDialogWH::keyPressEvent(event);
}

void TfrmSolvencia::btnCNPJClick()
{
    if (!btnCNPJ->isEnabled())
        return;
    const QString escolhido = TFOLTRAPesquisa::SolvenciaParticipacao();
    if (!escolhido.isEmpty())
        edtCNPJ->setText(escolhido);
}

void TfrmSolvencia::atualizarNome()
{
    try {
        edtNome->setText(TControladaDAL().GetNomeControlada(edtCNPJ->text().trimmed()));
    } catch (const std::exception &) {
        edtNome->clear();
    }
}

void TfrmSolvencia::btnOKClick()
{
    TKVCurrency valor;
    try {
        valor = ValorDigitado::Ler(edtValor->text());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
        edtValor->setFocus();
        return;
    }
    TKVAlertList alertas;
    bool gravou = false;
    try {
        gravou = m_quadro.GravarParticipacao(edtCNPJ->text().trimmed(), valor, m_nova, alertas);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    if (!gravou) {
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
