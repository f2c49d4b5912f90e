/*
 * Runs the dialog that enters or edits one row and saves it itself. The constructor fills the
 * fields from the given row or leaves them blank, and two radio buttons decide which of the two
 * identifier fields is live. On OK the mask characters are stripped, the entry goes through
 * ComposicaoPFCDAQuadro::Validar and then Salvar, and the dialog is accepted only if both succeed.
 * The caller therefore needs to reload its list only when the result is Accepted.
 */
#include "financial/ui/pfcda/frm_composicao_pfcda.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A masked field returns its separators along with the digits, so "12345-6" becomes "123456" and
// an untouched field, which still returns "-", becomes empty.
QString digitosPFCDA(const QString &texto) { return QString(texto).remove(QRegularExpression(u"[^0-9]"_s)); }

QString valorPFCDA(const TKVCurrency &v) { return v.IsZero() ? QString() : v.ToString(2); }

} // namespace

// Linha is read only during construction and may be gone afterwards. Just its id is kept, -1 for a
// new row, and btnOKClick puts it back into the row it saves.
TFrmComposicaoPFCDA::TFrmComposicaoPFCDA(const QString &Tipo, const TComposicaoPFCDALinha *Linha, QWidget *parent)
    : TKVfrmDialog(parent), m_tipo(Tipo), m_composicaoPFCDAID(Linha ? Linha->ComposicaoPFCDAID : -1)
{
    setObjectName(u"TFrmComposicaoPFCDA"_s);
    setWindowTitle(u"Composição Saldo com Programas/fundos de Custeio de despesas Assitênciais"_s);
    auto *form = new QFormLayout(ClientArea());
    auto *identificador = new QWidget(ClientArea());
    auto *g = new QGridLayout(identificador);
    g->setContentsMargins(0, 0, 0, 0);
    // Both buttons have the same parent, so Qt makes them exclude each other. That is why the
    // state of m_rbRegistroANS alone tells which identifier is in use.
    m_rbRegistroANS = KVWidgets::Named(new QRadioButton(u"Registro ANS"_s, identificador), u"rbRegistroANS"_s);
    m_edtRegistroANS = KVWidgets::Named(new QLineEdit(identificador), u"edtRegistroANS"_s);
    m_edtRegistroANS->setInputMask(u"99999-9; "_s);
    m_rbCNPJ = KVWidgets::Named(new QRadioButton(u"CNPJ"_s, identificador), u"rbCNPJ"_s);
    m_edtCNPJ = KVWidgets::Named(new QLineEdit(identificador), u"edtCNPJ"_s);
    m_edtCNPJ->setInputMask(u"99.999.999/9999-99; "_s);
    g->addWidget(m_rbRegistroANS, 0, 0);
    g->addWidget(m_edtRegistroANS, 0, 1);
    g->addWidget(m_rbCNPJ, 1, 0);
    g->addWidget(m_edtCNPJ, 1, 1);
    m_edtProgramaFundo = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtProgramaFundo"_s);
    KVCampoLimitado::Limitar(m_edtProgramaFundo, 255);
    m_edtProgramaFundo->setMinimumWidth(380);
    m_edtSaldoCredor = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtSaldoCredor"_s);
    KVWindows::ConfigureDBEditMoney(m_edtSaldoCredor, u"###,###,###,###,##0.00"_s);
    m_edtSaldoDevedor = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtSaldoDevedor"_s);
    KVWindows::ConfigureDBEditMoney(m_edtSaldoDevedor, u"###,###,###,###,##0.00"_s);
    form->addRow(u"Identificador:"_s, identificador);
    form->addRow(u"Denominação:"_s, m_edtProgramaFundo);
    form->addRow(u"Saldo Credor:"_s, m_edtSaldoCredor);
    form->addRow(u"Saldo Devedor:"_s, m_edtSaldoDevedor);

    m_rbRegistroANS->setChecked(true);
    // With the CNPJ pair hidden, a new row of the other part keeps the ANS registration checked
    // above.
    const bool fcp = m_tipo == u"FCP"_s;
    m_rbCNPJ->setVisible(fcp);
    m_edtCNPJ->setVisible(fcp);
    if (Linha) {
        // The length tells the kind: six digits fit the mask 99999-9, and another non-empty
        // identifier goes to the CNPJ field, whose mask holds 14. An empty one leaves the default
        // choice.
        if (Linha->Identificador.size() == 6) {
            m_edtRegistroANS->setText(Linha->Identificador);
        } else if (!Linha->Identificador.isEmpty()) {
            m_rbCNPJ->setChecked(true);
            m_edtCNPJ->setText(Linha->Identificador);
        }
        m_edtProgramaFundo->setText(Linha->ProgramaFundo);
        m_edtSaldoCredor->setText(valorPFCDA(Linha->SaldoCredor));
        m_edtSaldoDevedor->setText(valorPFCDA(Linha->SaldoDevedor));
    }
    // Connected only after the row is loaded, so that filling the fields does not run escolher.
    // The enabled states it would have set are therefore set by hand below.
    connect(m_rbRegistroANS, &QRadioButton::toggled, this, &TFrmComposicaoPFCDA::escolher);
    connect(m_rbCNPJ, &QRadioButton::toggled, this, &TFrmComposicaoPFCDA::escolher);
    const bool porRegistro = m_rbRegistroANS->isChecked();
    m_edtRegistroANS->setEnabled(porRegistro);
    m_edtCNPJ->setEnabled(!porRegistro);
    // The focus is set once the event loop runs, after this constructor has returned.
    QTimer::singleShot(0, porRegistro ? m_edtRegistroANS : m_edtCNPJ, qOverload<>(&QWidget::setFocus));
}

// One switch makes both buttons emit toggled, so this runs twice, with the same outcome because it
// reads the state and not the signal's argument.
void TFrmComposicaoPFCDA::escolher()
{
    const bool porRegistro = m_rbRegistroANS->isChecked();
    QLineEdit *ativo = porRegistro ? m_edtRegistroANS : m_edtCNPJ;
    QLineEdit *outro = porRegistro ? m_edtCNPJ : m_edtRegistroANS;
    // The identifier typed under the other kind is dropped; switching back starts from an empty
    // field.
    outro->clear();
    outro->setEnabled(false);
    ativo->setEnabled(true);
    ativo->setFocus();
}

void TFrmComposicaoPFCDA::btnOKClick()
{
    const bool porRegistro = m_rbRegistroANS->isChecked();
    const QString digitos = digitosPFCDA((porRegistro ? m_edtRegistroANS : m_edtCNPJ)->text());
    // An empty message means the entry is valid. Otherwise the dialog stays open with what was
    // typed.
    const auto [mensagem, titulo] = ComposicaoPFCDAQuadro::Validar(porRegistro, digitos, m_edtProgramaFundo->text());
    if (!mensagem.isEmpty()) {
        KVWindows::MessageBox(mensagem, titulo, KVMsg::IconWarning);
        return;
    }
    TComposicaoPFCDALinha linha;
    linha.ComposicaoPFCDAID = m_composicaoPFCDAID;
    linha.Identificador = digitos;
    linha.ProgramaFundo = m_edtProgramaFundo->text();
    // Text that TryParse does not accept counts as a zero balance and does not stop the save.
    if (!TKVCurrency::TryParse(m_edtSaldoCredor->text(), linha.SaldoCredor))
        linha.SaldoCredor = TKVCurrency();
    if (!TKVCurrency::TryParse(m_edtSaldoDevedor->text(), linha.SaldoDevedor))
        linha.SaldoDevedor = TKVCurrency();
    // When saving raises an EKVError, accept is not reached: the user keeps the typed data and can
    // try again.
    try {
        ComposicaoPFCDAQuadro::Salvar(m_tipo, linha);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    accept();
}
