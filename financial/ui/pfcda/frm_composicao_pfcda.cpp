#include "financial/ui/pfcda/frm_composicao_pfcda.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString digitosPFCDA(const QString &texto) { return QString(texto).remove(QRegularExpression(u"[^0-9]"_s)); }

QString valorPFCDA(const TKVCurrency &v) { return v.IsZero() ? QString() : v.ToString(2); }

} // namespace

TFrmComposicaoPFCDA::TFrmComposicaoPFCDA(const QString &Tipo, const TComposicaoPFCDALinha *Linha, QWidget *parent)
    : TKVfrmDialog(parent), m_tipo(Tipo), m_composicaoPFCDAID(Linha ? Linha->ComposicaoPFCDAID : -1)
{
    setObjectName(u"TFrmComposicaoPFCDA"_s);
    // Its creator owns it (on the stack or in a pointer), not the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(u"Composição Saldo com Programas/fundos de Custeio de despesas Assitênciais"_s);
    auto *form = new QFormLayout(ClientArea());
    auto *identificador = new QWidget(ClientArea());
    auto *g = new QGridLayout(identificador);
    g->setContentsMargins(0, 0, 0, 0);
    rbRegistroANS = new QRadioButton(u"Registro ANS"_s, identificador);
    rbRegistroANS->setObjectName(u"rbRegistroANS"_s);
    edtRegistroANS = new QLineEdit(identificador);
    edtRegistroANS->setObjectName(u"edtRegistroANS"_s);
    edtRegistroANS->setInputMask(u"99999-9; "_s);
    rbCNPJ = new QRadioButton(u"CNPJ"_s, identificador);
    rbCNPJ->setObjectName(u"rbCNPJ"_s);
    edtCNPJ = new QLineEdit(identificador);
    edtCNPJ->setObjectName(u"edtCNPJ"_s);
    edtCNPJ->setInputMask(u"99.999.999/9999-99; "_s);
    g->addWidget(rbRegistroANS, 0, 0);
    g->addWidget(edtRegistroANS, 0, 1);
    g->addWidget(rbCNPJ, 1, 0);
    g->addWidget(edtCNPJ, 1, 1);
    edtProgramaFundo = new QLineEdit(ClientArea());
    edtProgramaFundo->setObjectName(u"edtProgramaFundo"_s);
    edtProgramaFundo->setMaxLength(255);
    edtProgramaFundo->setMinimumWidth(380);
    edtSaldoCredor = new QLineEdit(ClientArea());
    edtSaldoCredor->setObjectName(u"edtSaldoCredor"_s);
    KVWindows::ConfigureDBEditMoney(edtSaldoCredor, u"###,###,###,###,##0.00"_s);
    edtSaldoDevedor = new QLineEdit(ClientArea());
    edtSaldoDevedor->setObjectName(u"edtSaldoDevedor"_s);
    KVWindows::ConfigureDBEditMoney(edtSaldoDevedor, u"###,###,###,###,##0.00"_s);
    form->addRow(u"Identificador:"_s, identificador);
    form->addRow(u"Denominação:"_s, edtProgramaFundo);
    form->addRow(u"Saldo Credor:"_s, edtSaldoCredor);
    form->addRow(u"Saldo Devedor:"_s, edtSaldoDevedor);

    rbRegistroANS->setChecked(true);
    const bool fcp = m_tipo == u"FCP"_s;
    rbCNPJ->setVisible(fcp);
    edtCNPJ->setVisible(fcp);
    if (Linha) {
        if (Linha->Identificador.size() == 6) {
            edtRegistroANS->setText(Linha->Identificador);
        } else if (!Linha->Identificador.isEmpty()) {
            rbCNPJ->setChecked(true);
            edtCNPJ->setText(Linha->Identificador);
        }
        edtProgramaFundo->setText(Linha->ProgramaFundo);
        edtSaldoCredor->setText(valorPFCDA(Linha->SaldoCredor));
        edtSaldoDevedor->setText(valorPFCDA(Linha->SaldoDevedor));
    }
    connect(rbRegistroANS, &QRadioButton::toggled, this, &TFrmComposicaoPFCDA::escolher);
    connect(rbCNPJ, &QRadioButton::toggled, this, &TFrmComposicaoPFCDA::escolher);
    const bool porRegistro = rbRegistroANS->isChecked();
    edtRegistroANS->setEnabled(porRegistro);
    edtCNPJ->setEnabled(!porRegistro);
    QTimer::singleShot(0, porRegistro ? edtRegistroANS : edtCNPJ, qOverload<>(&QWidget::setFocus));
}

void TFrmComposicaoPFCDA::escolher()
{
    const bool porRegistro = rbRegistroANS->isChecked();
    QLineEdit *ativo = porRegistro ? edtRegistroANS : edtCNPJ;
    QLineEdit *outro = porRegistro ? edtCNPJ : edtRegistroANS;
    outro->clear();
    outro->setEnabled(false);
    ativo->setEnabled(true);
    ativo->setFocus();
}

void TFrmComposicaoPFCDA::btnOKClick()
{
    const bool porRegistro = rbRegistroANS->isChecked();
    const QString digitos = digitosPFCDA((porRegistro ? edtRegistroANS : edtCNPJ)->text());
    const auto [mensagem, titulo] = ComposicaoPFCDAQuadro::Validar(porRegistro, digitos, edtProgramaFundo->text());
    if (!mensagem.isEmpty()) {
        KVWindows::MessageBox(mensagem, titulo, KVMsg::IconWarning);
        return;
    }
    TComposicaoPFCDALinha linha;
    linha.ComposicaoPFCDAID = m_composicaoPFCDAID;
    linha.Identificador = digitos;
    linha.ProgramaFundo = edtProgramaFundo->text();
    if (!TKVCurrency::TryParse(edtSaldoCredor->text(), linha.SaldoCredor))
        linha.SaldoCredor = TKVCurrency();
    if (!TKVCurrency::TryParse(edtSaldoDevedor->text(), linha.SaldoDevedor))
        linha.SaldoDevedor = TKVCurrency();
    try {
        ComposicaoPFCDAQuadro::Salvar(m_tipo, linha);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    accept();
}
