/*
 * Includes or edits an account by choosing its 7th digit, with one dialog for both actions.
 * Iniciar must run before the dialog is shown: it sets the action in the record, fills the fields
 * from it and shows or hides the choice of Ato. The user can change only the 7th digit, the
 * description and, when including, the Ato. OK copies these to the record, whose checks decide
 * whether it is written.
 */
#include "periods/ui/accounts/frm_conta_balancete_rn322.h"

#include "framework/ui/kv_widgets.h"
#include "periods/ui/accounts/conta_dialogo.h"
#include "periods/ui/dialogo_com_cabecalho.h"
#include "framework/system/kv_windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContaBalanceteRN322::TFrmContaBalanceteRN322(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmContaBalanceteRN322"_s, u"Incluir Conta"_s, {600, 300});
    auto *area = DialogoComCabecalho::Area(
        this,
        60,
        {12, 8, 12, 8},
        u"1. Você pode alterar o 7° dígito para as contas de 8 dígitos (Receitas ou Despesas)<br>2. Todas as "
        u"contas de 9 digítos necessárias para a correta estrutura contábil serão criadas"_s);
    auto *grade = new QGridLayout();
    grade->addWidget(new QLabel(u"Conta (Digítos)"_s, ClientArea()), 1, 0);
    grade->addWidget(new QLabel(u"1 a 6"_s, ClientArea()), 0, 1);
    grade->addWidget(new QLabel(u"7"_s, ClientArea()), 0, 2);
    grade->addWidget(new QLabel(u"8"_s, ClientArea()), 0, 3);
    m_edtConta = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtConta"_s, 90);
    // The empty entry in front lets the list stand for "nothing chosen yet"; it is at index 0,
    // which Iniciar relies on.
    m_cbDigito7 = ContaDialogo::ComboDigito(
        ClientArea(), u"cbDigito7"_s, QStringList{QString()} + TContaBalanceteRN322::ItensDigito7());
    m_edtDigito8 = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtDigito8"_s, 40);
    grade->addWidget(m_edtConta, 1, 1);
    grade->addWidget(m_cbDigito7, 1, 2);
    grade->addWidget(m_edtDigito8, 1, 3);
    grade->addWidget(new QLabel(u"Dígito Original:"_s, ClientArea()), 1, 4);
    m_edtDigitoOriginal = ContaDialogo::CampoSomenteLeitura(ClientArea(), u"edtDigitoOriginal"_s, 40);
    grade->addWidget(m_edtDigitoOriginal, 1, 5);
    grade->addWidget(new QLabel(u"Descrição"_s, ClientArea()), 2, 0);
    m_edtDescricao = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtDescricao"_s);
    grade->addWidget(m_edtDescricao, 2, 1, 1, 5);
    m_lblAto = KVWidgets::Named(new QLabel(u"Ato"_s, ClientArea()), u"lblAto"_s);
    grade->addWidget(m_lblAto, 3, 0);
    m_cbAto = KVWidgets::Named(new QComboBox(ClientArea()), u"cbAto"_s);
    // Here too the first entry is empty, so no Ato is preselected.
    m_cbAto->addItem(QString());
    m_cbAto->addItems(TContaBalanceteRN322::Atos());
    grade->addWidget(m_cbAto, 3, 1, 1, 5);
    grade->setColumnStretch(6, 1);
    area->addLayout(grade);
    area->addStretch(1);
}

void TFrmContaBalanceteRN322::Iniciar(const QString &acao,
                                      const QString &contaSelecionada,
                                      const QString &descricaoAtual)
{
    // Only "E" edits; any other text, not just "I", includes.
    const bool editar = acao == u"E"_s;
    m_registro.Iniciar(editar ? TContaBalanceteRN322::TAcao::Editar : TContaBalanceteRN322::TAcao::Incluir,
                       contaSelecionada,
                       descricaoAtual);
    setWindowTitle(editar ? u"Editar Conta"_s : u"Incluir Conta"_s);
    m_edtConta->setText(m_registro.id_conta);
    m_edtDigito8->setText(m_registro.digito8);
    // Shown apart from the list, so the digit the account came with stays visible after another
    // one is chosen.
    m_edtDigitoOriginal->setText(m_registro.DigitoOriginal());
    m_edtDescricao->setText(descricaoAtual);
    // An edit starts from the account's own digit, or from the empty entry when the list lacks it,
    // as findText then gives -1. An inclusion starts empty, so the user has to pick the digit.
    m_cbDigito7->setCurrentIndex(editar ? qMax(0, m_cbDigito7->findText(m_registro.digito7)) : 0);
    // Label and list are hidden together; the Ato is asked only for a new account.
    m_lblAto->setVisible(!editar);
    m_cbAto->setVisible(!editar);
    m_cbDigito7->setFocus();
}

void TFrmContaBalanceteRN322::btnOKClick()
{
    // Just the editable values are copied back. The first six digits and the 8th stay in the
    // record as Iniciar set them, so the read-only fields are never read.
    m_registro.digito7 = m_cbDigito7->currentText();
    m_registro.descricao = m_edtDescricao->text();
    m_registro.ato = m_cbAto->currentText();
    if (ContaDialogo::VerificarEGravar([this] { return m_registro.Verificar(); }, [this] { m_registro.Gravar(); }))
        TKVfrmDialogWH::btnOKClick();
}
