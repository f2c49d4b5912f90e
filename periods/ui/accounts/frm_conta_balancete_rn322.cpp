#include "periods/ui/accounts/frm_conta_balancete_rn322.h"

#include "periods/ui/accounts/conta_dialogo.h"
#include "framework/system/kv_windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContaBalanceteRN322::TFrmContaBalanceteRN322(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmContaBalanceteRN322"_s);
    setWindowTitle(u"Incluir Conta"_s);
    resize(600, 300);
    SetTextHeader(u"1. Você pode alterar o 7° dígito para as contas de 8 dígitos (Receitas ou Despesas)<br>2. Todas as "
                  u"contas de 9 digítos necessárias para a correta estrutura contábil serão criadas"_s);
    SetHeaderHeight(60);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 8, 12, 8);
    auto *grade = new QGridLayout();
    grade->addWidget(new QLabel(u"Conta (Digítos)"_s, ClientArea()), 1, 0);
    grade->addWidget(new QLabel(u"1 a 6"_s, ClientArea()), 0, 1);
    grade->addWidget(new QLabel(u"7"_s, ClientArea()), 0, 2);
    grade->addWidget(new QLabel(u"8"_s, ClientArea()), 0, 3);
    edtConta = new QLineEdit(ClientArea());
    edtConta->setObjectName(u"edtConta"_s);
    edtConta->setReadOnly(true);
    edtConta->setFocusPolicy(Qt::NoFocus);
    edtConta->setMaximumWidth(90);
    cbDigito7 = new QComboBox(ClientArea());
    cbDigito7->setObjectName(u"cbDigito7"_s);
    cbDigito7->addItem(QString());
    cbDigito7->addItems(TContaBalanceteRN322::ItensDigito7());
    edtDigito8 = new QLineEdit(ClientArea());
    edtDigito8->setObjectName(u"edtDigito8"_s);
    edtDigito8->setReadOnly(true);
    edtDigito8->setFocusPolicy(Qt::NoFocus);
    edtDigito8->setMaximumWidth(40);
    grade->addWidget(edtConta, 1, 1);
    grade->addWidget(cbDigito7, 1, 2);
    grade->addWidget(edtDigito8, 1, 3);
    grade->addWidget(new QLabel(u"Dígito Original:"_s, ClientArea()), 1, 4);
    edtDigitoOriginal = new QLineEdit(ClientArea());
    edtDigitoOriginal->setObjectName(u"edtDigitoOriginal"_s);
    edtDigitoOriginal->setReadOnly(true);
    edtDigitoOriginal->setFocusPolicy(Qt::NoFocus);
    edtDigitoOriginal->setMaximumWidth(40);
    grade->addWidget(edtDigitoOriginal, 1, 5);
    grade->addWidget(new QLabel(u"Descrição"_s, ClientArea()), 2, 0);
    edtDescricao = new QLineEdit(ClientArea());
    edtDescricao->setObjectName(u"edtDescricao"_s);
    grade->addWidget(edtDescricao, 2, 1, 1, 5);
    lblAto = new QLabel(u"Ato"_s, ClientArea());
    grade->addWidget(lblAto, 3, 0);
    cbAto = new QComboBox(ClientArea());
    cbAto->setObjectName(u"cbAto"_s);
    cbAto->addItem(QString());
    cbAto->addItems(TContaBalanceteRN322::Atos());
    grade->addWidget(cbAto, 3, 1, 1, 5);
    grade->setColumnStretch(6, 1);
    area->addLayout(grade);
    area->addStretch(1);
}

void TFrmContaBalanceteRN322::Iniciar(const QString &FAction, const QString &FID_conta, const QString &m_descricao)
{
    const bool editar = FAction == u"E"_s;
    m_registro.Iniciar(editar ? TContaBalanceteRN322::TAcao::Editar : TContaBalanceteRN322::TAcao::Incluir, FID_conta,
                       m_descricao);
    setWindowTitle(editar ? u"Editar Conta"_s : u"Incluir Conta"_s);
    edtConta->setText(m_registro.id_conta);
    edtDigito8->setText(m_registro.digito8);
    edtDigitoOriginal->setText(m_registro.DigitoOriginal());
    edtDescricao->setText(m_descricao);
    cbDigito7->setCurrentIndex(editar ? qMax(0, cbDigito7->findText(m_registro.digito7)) : 0);
    lblAto->setVisible(!editar);
    cbAto->setVisible(!editar);
    cbDigito7->setFocus();
}

void TFrmContaBalanceteRN322::btnOKClick()
{
    m_registro.digito7 = cbDigito7->currentText();
    m_registro.descricao = edtDescricao->text();
    m_registro.ato = cbAto->currentText();
    if (ContaDialogo::VerificarEGravar([this] { return m_registro.Verificar(); }, [this] { m_registro.Gravar(); }))
        TKVfrmDialogWH::btnOKClick();
}
