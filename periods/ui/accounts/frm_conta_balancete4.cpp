#include "periods/ui/accounts/frm_conta_balancete4.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/ui/accounts/conta_dialogo.h"
#include "periods/ui/accounts/conta_valores_edicao.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContaBalancete4::TFrmContaBalancete4(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmContaBalancete4"_s);
    setWindowTitle(u"Balancete - Incluir Conta"_s);
    resize(520, 340);
    SetTextHeader(u"Você poderá incluir contas de 4 digítos para este tipo de balancete."_s);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 8, 12, 8);
    auto *form = new QFormLayout();
    edtConta = new QLineEdit(ClientArea());
    edtConta->setObjectName(u"edtConta"_s);
    edtConta->setReadOnly(true);
    edtConta->setMaximumWidth(80);
    edtDigito = new QLineEdit(ClientArea());
    edtDigito->setObjectName(u"edtDigito"_s);
    edtDigito->setMaximumWidth(60);
    ContaDialogo::SelecionarTudoAoClicar(edtDigito);
    edtDescricao = new QLineEdit(ClientArea());
    edtDescricao->setObjectName(u"edtDescricao"_s);
    edtDescricao->setMaxLength(100);
    form->addRow(u"1° ao 3° Digíto"_s, edtConta);
    form->addRow(u"4° Digíto"_s, edtDigito);
    form->addRow(u"Descrição"_s, edtDescricao);
    area->addLayout(form);
    valores = new TContaValoresEdicao(
        [this](const TKVCurrency &sa, const TKVCurrency &d, const TKVCurrency &c) {
            m_registro.digito_alteravel = edtDigito->text();
            return ContaBalanceteRegras::SaldoFinal(m_registro.Conta(), sa, d, c);
        },
        ClientArea());
    area->addWidget(valores);
    area->addStretch(1);
}

void TFrmContaBalancete4::SetFID_Conta(const QString &conta)
{
    m_registro.Iniciar(conta);
    edtConta->setText(m_registro.id_conta);
    edtDigito->setText(m_registro.digito_alteravel);
    edtDigito->setFocus();
}

void TFrmContaBalancete4::btnOKClick()
{
    m_registro.digito_alteravel = edtDigito->text();
    m_registro.descricao = edtDescricao->text();
    if (!valores->Ler(m_registro.saldo_anterior, m_registro.debito, m_registro.credito))
        return;
    if (ContaDialogo::VerificarEGravar([this] { return m_registro.Verificar(); }, [this] { m_registro.Gravar(); }))
        TKVfrmDialogWH::btnOKClick();
}
