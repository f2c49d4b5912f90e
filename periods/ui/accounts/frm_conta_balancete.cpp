/*
 * Lets the user build an account from a selected one by choosing its last digits from lists, and
 * shows the full account and its final balance as they change. SetFID_conta loads the record and
 * fills the fields; from then on each list change runs compor, which copies the fields to the
 * record, lets the record compose itself and carries the outcome back to the screen. The flag
 * m_preenchendo keeps changes made by the code from starting that cycle again. OK composes once
 * more, reads the amounts, and then checks and writes.
 */
#include "periods/ui/accounts/frm_conta_balancete.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/ui/accounts/conta_dialogo.h"
#include "periods/ui/accounts/conta_valores_edicao.h"
#include "periods/ui/dialogo_com_cabecalho.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContaBalancete::TFrmContaBalancete(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmContaBalancete"_s, u"Balancete - Incluir Conta"_s, {640, 470});
    auto *area = DialogoComCabecalho::Area(
        this,
        70,
        {12, 8, 12, 8},
        u"1. Você pode alterar o 9° dígito para as contas de 9 dígitos (Receitas ou Despesas)<br>2. Você "
        u"pode incluir contas de 9 e 13 dígitos<br>3. Todas as contas necessárias para a correta estrutura "
        u"contábil serão criadas"_s);
    auto *form = new QFormLayout();
    m_edtConta = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtConta"_s, 120, true);
    m_cbDigito9 = ContaDialogo::ComboDigito(ClientArea(), u"cbDigito9"_s, TContaBalanceteInclusao::ItensDigito9());
    m_cbDigito9->setMaximumWidth(60);
    auto *linhaConta = new QHBoxLayout();
    linhaConta->addWidget(m_edtConta);
    linhaConta->addWidget(m_cbDigito9);
    linhaConta->addStretch(1);
    form->addRow(u"1° ao 8° / 9° Dígito"_s, linhaConta);
    m_edtDescricao = ContaDialogo::CampoDescricao(ClientArea(), 100);
    form->addRow(u"Descrição"_s, m_edtDescricao);
    m_cbDigito10 = ContaDialogo::ComboDigito(ClientArea(), u"cbDigito10"_s, TContaBalanceteInclusao::ItensDigito10());
    form->addRow(u"10° Dígito"_s, m_cbDigito10);
    // The entries depend on the current quarter and are read once, when the dialog is built.
    m_cbDigito11 = ContaDialogo::ComboDigito(
        ClientArea(), u"cbDigito11"_s, TContaBalanceteInclusao::ItensDigito11(QuadroValor::TrimestreAtual()));
    form->addRow(u"11° Dígito"_s, m_cbDigito11);
    m_cbDigito12e13 = ContaDialogo::ComboDigito(
        ClientArea(), u"cbDigito12e13"_s, TContaBalanceteInclusao::ItensDigito12e13());
    form->addRow(u"12° e 13° Dígito"_s, m_cbDigito12e13);
    m_edtContaCompleta = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtContaCompleta"_s, 160);
    form->addRow(u"Conta"_s, m_edtContaCompleta);
    area->addLayout(form);
    // The formula takes the account from m_registro at the moment of the call, so the record must
    // be composed before Recalcular is run.
    m_valores = new TContaValoresEdicao(
        [this](const TKVCurrency &sa, const TKVCurrency &d, const TKVCurrency &c) {
            return ContaBalanceteRegras::SaldoFinal(m_registro.id_conta_completa(), sa, d, c);
        },
        ClientArea());
    m_valores->setObjectName(u"valores"_s);
    area->addWidget(m_valores);
    area->addStretch(1);
    // Connected last: filling a list already changes its index, and compor needs all the lists,
    // m_edtContaCompleta and m_valores to exist.
    for (QComboBox *c : {m_cbDigito9, m_cbDigito10, m_cbDigito11, m_cbDigito12e13})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { compor(); });
    for (QWidget *w : {static_cast<QWidget *>(m_edtDescricao),
                       static_cast<QWidget *>(m_cbDigito10),
                       static_cast<QWidget *>(m_cbDigito11)})
        w->installEventFilter(this);
}

void TFrmContaBalancete::SetFID_conta(const QString &conta)
{
    m_registro.Iniciar(conta);
    // Without the flag, the first setCurrentIndex that changes a list would run compor, and
    // lerCampos would overwrite item10, item11 and item12e13 with what the other lists still show,
    // before the lines below have used them.
    m_preenchendo = true;
    m_edtConta->setText(m_registro.id_conta);
    // findText gives -1 for a text that is not in the list; qMax turns it into 0, so the first
    // entry is selected instead of none.
    m_cbDigito9->setCurrentIndex(qMax(0, m_cbDigito9->findText(m_registro.digito9)));
    m_edtDescricao->setText(m_registro.descricao9);
    m_cbDigito10->setCurrentIndex(qMax(0, m_cbDigito10->findText(m_registro.item10)));
    m_cbDigito11->setCurrentIndex(qMax(0, m_cbDigito11->findText(m_registro.item11)));
    m_cbDigito12e13->setCurrentIndex(qMax(0, m_cbDigito12e13->findText(m_registro.item12e13)));
    m_preenchendo = false;
    // The changes above were ignored, so the full account and the final balance are brought up to
    // date here in one go.
    compor();
    m_cbDigito9->setFocus();
}

void TFrmContaBalancete::lerCampos()
{
    m_registro.digito9 = m_cbDigito9->currentText();
    m_registro.item10 = m_cbDigito10->currentText();
    m_registro.item11 = m_cbDigito11->currentText();
    m_registro.item12e13 = m_cbDigito12e13->currentText();
    m_registro.descricao9 = m_edtDescricao->text();
}

// Two passes keep the record and the lists equal: the first lerCampos gives Compor the user's
// choice, the second takes back what the lists show after the corrections below.
void TFrmContaBalancete::compor()
{
    if (m_preenchendo)
        return;
    lerCampos();
    m_registro.Compor();
    m_preenchendo = true;
    // Compor may leave item11 or item12e13 empty; the list then returns to its first entry, with
    // the flag set so that this does not call compor again.
    if (m_registro.item11.isEmpty())
        m_cbDigito11->setCurrentIndex(0);
    if (m_registro.item12e13.isEmpty())
        m_cbDigito12e13->setCurrentIndex(0);
    m_preenchendo = false;
    lerCampos();
    m_edtContaCompleta->setText(m_registro.id_conta_completa());
    // A new account can change the final balance even when the amounts stay the same, as the
    // formula depends on both.
    m_valores->Recalcular();
}

bool TFrmContaBalancete::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the description and the product lists moves to the next list.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The chain is description, 10th digit, 11th digit, 12th and 13th digits. The last
            // list has no filter installed, so Enter there keeps its usual effect.
            QWidget *proximo = watched == m_edtDescricao ? static_cast<QWidget *>(m_cbDigito10)
                               : watched == m_cbDigito10 ? static_cast<QWidget *>(m_cbDigito11)
                               : watched == m_cbDigito11 ? static_cast<QWidget *>(m_cbDigito12e13)
                                                         : nullptr;
            if (proximo) {
                proximo->setFocus();
                // True ends the handling of the key here, so neither the field nor the dialog acts
                // on Enter.
                return true;
            }
        }
    }
    return TKVfrmDialogWH::eventFilter(watched, event);
}

void TFrmContaBalancete::btnOKClick()
{
    // Typing a description sends no signal to compor, so the record takes its text only now.
    compor();
    // The amounts must be in the record before Verificar and Gravar use it. Ler has shown its own
    // warning when it returns false, and the dialog stays open.
    if (!m_valores->Ler(m_registro.saldo_anterior, m_registro.debito, m_registro.credito))
        return;
    if (ContaDialogo::VerificarEGravar([this] { return m_registro.Verificar(); }, [this] { m_registro.Gravar(); }))
        TKVfrmDialogWH::btnOKClick();
}
