/*
 * Edits the description of an existing account and, where the record allows it, one or two of its
 * digits. SetConta starts the record and asks it how many digits may change; that number decides
 * the label, the input mask, whether the digit field is enabled and where the focus goes. OK
 * copies both fields to the record, which does the checks and the write. No amounts are handled
 * here.
 */
#include "periods/ui/accounts/frm_conta_balancete_edita.h"

#include "framework/ui/kv_widgets.h"
#include "periods/ui/accounts/conta_dialogo.h"
#include "periods/ui/dialogo_com_cabecalho.h"
#include "framework/system/kv_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmContaBalanceteEdita::TfrmContaBalanceteEdita(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TfrmContaBalanceteEdita"_s, u"Balancete - Editar Conta"_s, {560, 260});
    auto *area = DialogoComCabecalho::Area(
        this,
        70,
        {12, 8, 12, 8},
        u"1. Você pode alterar o 9° dígito para as contas de 9 dígitos (Receitas ou Despesas)<br>2. Você "
        u"pode alterar o 12° e 13° para as contas de 13 dígitos.<br>3. Você pode alterar somente a descrição "
        u"para as contas de 10 e 11 dígitos"_s);
    auto *grade = new QGridLayout();
    m_lblFixo = KVWidgets::Named(new QLabel(ClientArea()), u"lblFixo"_s);
    m_lblAlteravel = KVWidgets::Named(new QLabel(ClientArea()), u"lblAlteravel"_s);
    m_edtConta = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtConta"_s, 140);
    m_edtDigito = ContaDialogo::CampoDigito(ClientArea());
    m_edtDescricao = ContaDialogo::CampoDescricao(ClientArea(), 255);
    grade->addWidget(m_lblFixo, 0, 0);
    grade->addWidget(m_lblAlteravel, 0, 1);
    grade->addWidget(m_edtConta, 1, 0);
    grade->addWidget(m_edtDigito, 1, 1);
    grade->addWidget(new QLabel(u"Descrição"_s, ClientArea()), 2, 0);
    grade->addWidget(m_edtDescricao, 3, 0, 1, 3);
    grade->setColumnStretch(2, 1);
    area->addLayout(grade);
    area->addStretch(1);
}

void TfrmContaBalanceteEdita::SetConta(const QString &conta, const QString &descricao)
{
    m_registro.Iniciar(conta, descricao);
    const int digitos = m_registro.DigitosAlteraveis();
    const int fixo = m_registro.TamanhoFixo();
    // The record gives the length of the fixed part; with 8 the label reads "1° a 8° digíto".
    m_lblFixo->setText(u"1° a %1° digíto"_s.arg(fixo));
    m_lblAlteravel->setText(digitos == 1 ? u"9° digíto"_s : digitos == 2 ? u"12° e 13° Digíto"_s : QString());
    m_edtConta->setText(m_registro.id_conta);
    // The mask goes in before the text, so that the text is fitted to it. Each 9 stands for one
    // required digit: "9" takes one and "99" two, and the empty mask removes any restriction left
    // by an earlier account.
    m_edtDigito->setInputMask(digitos == 1 ? u"9"_s : digitos == 2 ? u"99"_s : QString());
    m_edtDigito->setText(m_registro.digito_alteravel);
    m_edtDigito->setEnabled(digitos > 0);
    m_edtDescricao->setText(descricao);
    // A disabled field cannot hold the focus, so the cursor starts in the description when no
    // digit may change.
    if (digitos > 0)
        m_edtDigito->setFocus();
    else
        m_edtDescricao->setFocus();
}

void TfrmContaBalanceteEdita::btnOKClick()
{
    // Read even when the field is disabled; it then returns the text that SetConta put there.
    m_registro.digito_alteravel = m_edtDigito->text();
    m_registro.descricao = m_edtDescricao->text();
    if (ContaDialogo::VerificarEGravar([this] { return m_registro.Verificar(); }, [this] { m_registro.Gravar(); }))
        TKVfrmDialogWH::btnOKClick();
}
