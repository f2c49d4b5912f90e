#include "periods/ui/accounts/frm_conta_balancete4.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/ui/accounts/conta_valores_edicao.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>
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
    edtDigito->installEventFilter(this);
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

bool TFrmContaBalancete4::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the 4th digit selects its whole text.
    if (watched == edtDigito && event->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, edtDigito, &QLineEdit::selectAll);
    return TKVfrmDialogWH::eventFilter(watched, event);
}

void TFrmContaBalancete4::btnOKClick()
{
    m_registro.digito_alteravel = edtDigito->text();
    m_registro.descricao = edtDescricao->text();
    if (!valores->Ler(m_registro.saldo_anterior, m_registro.debito, m_registro.credito))
        return;
    try {
        const QString recusa = m_registro.Verificar();
        if (!recusa.isEmpty()) {
            KVWindows::AlertBox(recusa);
            return;
        }
        m_registro.Gravar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
