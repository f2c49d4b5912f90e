/*
 * Includes an account made of a fixed part and one typed digit, together with its amounts.
 * SetFID_Conta starts the record from the selected account and fills the fields from it. The
 * record is not kept in step while the user types: the digit is copied when the final balance is
 * calculated, and digit, description and amounts are copied on OK, before the checks and the
 * write.
 */
#include "periods/ui/accounts/frm_conta_balancete4.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/ui/accounts/conta_dialogo.h"
#include "periods/ui/accounts/conta_valores_edicao.h"
#include "periods/ui/dialogo_com_cabecalho.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContaBalancete4::TFrmContaBalancete4(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmContaBalancete4"_s, u"Balancete - Incluir Conta"_s, {520, 340});
    auto *area = DialogoComCabecalho::Area(
        this, 0, {12, 8, 12, 8}, u"Você poderá incluir contas de 4 digítos para este tipo de balancete."_s);
    auto *form = new QFormLayout();
    m_edtConta = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtConta"_s, 80, true);
    m_edtDigito = ContaDialogo::CampoDigito(ClientArea());
    m_edtDescricao = ContaDialogo::CampoDescricao(ClientArea(), 100);
    form->addRow(u"1° ao 3° Digíto"_s, m_edtConta);
    form->addRow(u"4° Digíto"_s, m_edtDigito);
    form->addRow(u"Descrição"_s, m_edtDescricao);
    area->addLayout(form);
    m_valores = new TContaValoresEdicao(
        [this](const TKVCurrency &sa, const TKVCurrency &d, const TKVCurrency &c) {
            // The digit field has no signal connected, so its text is fetched here; otherwise
            // Conta() would give the formula the account with an earlier digit.
            m_registro.digito_alteravel = m_edtDigito->text();
            return ContaBalanceteRegras::SaldoFinal(m_registro.Conta(), sa, d, c);
        },
        ClientArea());
    m_valores->setObjectName(u"valores"_s);
    area->addWidget(m_valores);
    area->addStretch(1);
}

void TFrmContaBalancete4::SetFID_Conta(const QString &conta)
{
    // Iniciar comes first because it sets the id_conta and digito_alteravel shown below.
    m_registro.Iniciar(conta);
    m_edtConta->setText(m_registro.id_conta);
    m_edtDigito->setText(m_registro.digito_alteravel);
    m_edtDigito->setFocus();
}

void TFrmContaBalancete4::btnOKClick()
{
    m_registro.digito_alteravel = m_edtDigito->text();
    m_registro.descricao = m_edtDescricao->text();
    // An invalid amount ends OK before the record is checked, with the warning already shown by
    // Ler.
    if (!m_valores->Ler(m_registro.saldo_anterior, m_registro.debito, m_registro.credito))
        return;
    if (ContaDialogo::VerificarEGravar([this] { return m_registro.Verificar(); }, [this] { m_registro.Gravar(); }))
        TKVfrmDialogWH::btnOKClick();
}
