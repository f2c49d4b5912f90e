/*
 * Splits an 8-digit account code into its parts, lets the user choose another seventh digit and a
 * description, and hands both to TBalanceteMensalIncluirConta on OK. m_conta carries the parts
 * from the constructor to that call, and the caller reads the complete code from it after the
 * dialog closes.
 */
#include "monthly/ui/balance/balancete_mensal_incluir_conta_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Read-only, so the digits shown cannot be altered; of the parts of the code, only the seventh
// digit has an input.
QLineEdit *parteDaContaIncluida(QWidget *parent, const QString &texto, int largura)
{
    auto *e = new QLineEdit(texto, parent);
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

} // namespace

TBalanceteMensalIncluirContaView::TBalanceteMensalIncluirContaView(const QString &CompetenciaMensalID,
                                                                   const QString &Conta,
                                                                   const QString &Descricao,
                                                                   QWidget *parent)
    : TKVfrmDialogWH(parent), m_id(CompetenciaMensalID)
{
    KVWidgets::Identify(this, u"TBalanceteMensalIncluirContaView"_s, u"Incluir Conta"_s, {560, 270});
    // For 31111129 this keeps 311111 and the eighth digit 9; the seventh, 2, is only displayed as
    // the original. m_conta.descricao holds the description of the existing account, while the new
    // one goes to Incluir as a separate argument.
    m_conta.id_conta = Conta.left(6);
    m_conta.digito8 = Conta.mid(7, 1);
    m_conta.descricao = Descricao;
    m_conta.id_conta_original = Conta;
    SetTextHeader(u"1. Você pode alterar o 7° dígito para as contas de 8 dígitos (Receitas ou Despesas)<br>"
                  "2. Todas as contas de 9 digítos necessárias para a correta estrutura contábil serão criadas"_s);

    auto *form = new QFormLayout(ClientArea());
    auto *partes = new QHBoxLayout;
    m_edtDigitos1a6 = parteDaContaIncluida(ClientArea(), m_conta.id_conta, 80);
    m_edtDigitos1a6->setObjectName(u"edtDigitos1a6"_s);
    m_cbxDigito7 = KVWidgets::Named(new QComboBox(ClientArea()), u"cbxDigito7"_s);
    // With a blank entry first, no digit is preselected; 0 is not offered.
    m_cbxDigito7->addItem(QString());
    for (int d = 1; d <= 9; ++d)
        m_cbxDigito7->addItem(QString::number(d));
    m_edtDigito8 = parteDaContaIncluida(ClientArea(), m_conta.digito8, 30);
    m_edtDigito8->setObjectName(u"edtDigito8"_s);
    partes->addWidget(new QLabel(u"1 a 6"_s, ClientArea()));
    partes->addWidget(m_edtDigitos1a6);
    partes->addWidget(new QLabel(u"7"_s, ClientArea()));
    partes->addWidget(m_cbxDigito7);
    partes->addWidget(new QLabel(u"8"_s, ClientArea()));
    partes->addWidget(m_edtDigito8);
    partes->addSpacing(16);
    partes->addWidget(new QLabel(u"Dígito Original:"_s, ClientArea()));
    m_edtDigitoOriginal = parteDaContaIncluida(ClientArea(), Conta.mid(6, 1), 30);
    m_edtDigitoOriginal->setObjectName(u"edtDigitoOriginal"_s);
    partes->addWidget(m_edtDigitoOriginal);
    partes->addStretch(1);
    form->addRow(u"Conta (Digítos)"_s, partes);
    m_cbxDescricao = KVWidgets::Named(new QComboBox(ClientArea()), u"cbxDescricao"_s);
    m_cbxDescricao->setEditable(true);
    m_cbxDescricao->addItems({u"Ato Cooperativo Principal"_s, u"Ato Cooperativo Auxiliar"_s, u"Ato Não Cooperado"_s});
    // Adding items to an empty combo box selects the first one, so selection and text are cleared
    // afterwards and the description starts blank.
    m_cbxDescricao->setCurrentIndex(-1);
    m_cbxDescricao->setEditText(QString());
    form->addRow(u"Descrição"_s, m_cbxDescricao);
}

void TBalanceteMensalIncluirContaView::btnOKClick()
{
    m_conta.digito7 = m_cbxDigito7->currentText();
    QString recusa;
    try {
        // A refusal or an exception returns before the base btnOKClick, so the dialog stays open
        // and OK can be tried again; digito7 is then taken afresh from the combo box.
        recusa = TBalanceteMensalIncluirConta(m_id).Incluir(m_conta, m_cbxDescricao->currentText());
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
        return;
    }
    if (!recusa.isEmpty()) {
        KVWindows::MessageBox(recusa, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
