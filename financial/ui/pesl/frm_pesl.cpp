#include "financial/ui/pesl/frm_pesl.h"

#include "financial/valor_digitado.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QLineEdit *CampoValorPESL(QWidget *parent, const QString &nome, bool somenteLeitura)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(140);
    return e;
}

namespace {

// The amount of a typed text, empty when it is none yet.
QString somaPesl(const QLineEdit *a, const QLineEdit *b)
{
    try {
        return (ValorDigitado::Ler(a->text()) + ValorDigitado::Ler(b->text())).ToString(2);
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

TfrmPESL::TfrmPESL(QWidget *parent) : TKVfrmDialog(parent)
{
    setObjectName(u"frmPESL"_s);
    setWindowTitle(u"PESL"_s);
    auto *root = new QVBoxLayout(ClientArea());
    lblCabecalho = new QLabel(u"Demonstrar no quadro abaixo, o saldo da Provisão de Eventos/Sinistros a Liquidar, separando em "
                              u"eventos/sinistros avisados até e após 30 e/ou 60 dias, conforme legislação vigente."_s,
                              this);
    lblCabecalho->setWordWrap(true);
    root->addWidget(lblCabecalho);

    auto *grade = new QGridLayout;
    lblColunaPropria = new QLabel(u"Valor R$"_s, this);
    grade->addWidget(lblColunaPropria, 0, 1, Qt::AlignCenter);
    lblQtd = new QLabel(this);
    lblAte = new QLabel(this);
    lblMais = new QLabel(this);
    for (QLabel *l : {lblQtd, lblAte, lblMais})
        l->setWordWrap(true);
    edtQtd = CampoValorPESL(this, u"edtQtd"_s);
    edtAte = CampoValorPESL(this, u"edtAte"_s);
    edtMais = CampoValorPESL(this, u"edtMais"_s);
    lblTotalPropria = new QLabel(this);
    lblTotalPropria->setAlignment(Qt::AlignRight);
    grade->addWidget(lblQtd, 1, 0);
    grade->addWidget(edtQtd, 1, 1);
    grade->addWidget(lblAte, 2, 0);
    grade->addWidget(edtAte, 2, 1);
    grade->addWidget(lblMais, 3, 0);
    grade->addWidget(edtMais, 3, 1);
    grade->addWidget(new QLabel(u"Total:"_s, this), 4, 0);
    grade->addWidget(lblTotalPropria, 4, 1);

    pnCorresp = new QWidget(this);
    auto *ca = new QGridLayout(pnCorresp);
    ca->setContentsMargins(0, 0, 0, 0);
    edtAteCA = CampoValorPESL(pnCorresp, u"edtAteCA"_s);
    edtMaisCA = CampoValorPESL(pnCorresp, u"edtMaisCA"_s);
    lblTotalCA = new QLabel(pnCorresp);
    lblTotalCA->setAlignment(Qt::AlignRight);
    ca->addWidget(new QLabel(u"Carteira Assumida Corresp."_s, pnCorresp), 0, 0, Qt::AlignCenter);
    ca->addWidget(new QWidget(pnCorresp), 1, 0);
    ca->addWidget(edtAteCA, 2, 0);
    ca->addWidget(edtMaisCA, 3, 0);
    ca->addWidget(lblTotalCA, 4, 0);
    for (int r = 0; r < 5; ++r)
        ca->setRowMinimumHeight(r, edtAteCA->sizeHint().height());
    grade->addWidget(pnCorresp, 0, 2, 5, 1);
    grade->setColumnStretch(0, 1);
    root->addLayout(grade);
    lblRodape = new QLabel(this);
    lblRodape->setWordWrap(true);
    root->addWidget(lblRodape);
    resize(720, 300);

    connect(edtQtd, &QLineEdit::textChanged, this, &TfrmPESL::atualizarRotulos);
    for (QLineEdit *e : {edtAte, edtMais, edtAteCA, edtMaisCA})
        connect(e, &QLineEdit::textChanged, this, &TfrmPESL::atualizarTotais);
}

void TfrmPESL::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    try {
        m_segregacao.Carregar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
    const TSegregacaoPESL::TValores &v = m_segregacao.Valores();
    edtQtd->setText(TKVCurrency::FromInteger(m_segregacao.QtdBeneficiario()).ToString(0));
    edtAte->setText(v.ate.ToString(2));
    edtMais->setText(v.mais.ToString(2));
    edtAteCA->setText(v.ateCA.ToString(2));
    edtMaisCA->setText(v.maisCA.ToString(2));
    const bool comCA = m_segregacao.ComCorresponsabilidade();
    pnCorresp->setVisible(comCA);
    lblColunaPropria->setText(comCA ? u"Carteira Própria"_s : u"Valor R$"_s);
    if (!comCA)
        resize(width() - pnCorresp->sizeHint().width(), height());
    atualizarRotulos();
    atualizarTotais();
    edtQtd->setFocus();
}

void TfrmPESL::atualizarRotulos()
{
    QString digitos = edtQtd->text().trimmed();
    digitos.remove(u'.');
    const int dias = TSegregacaoPESL::DiasDe(digitos.toInt());
    lblQtd->setText(m_segregacao.RotuloQuantidade());
    lblAte->setText(TSegregacaoPESL::RotuloAte(dias));
    lblMais->setText(TSegregacaoPESL::RotuloMais(dias));
    lblRodape->setText(TSegregacaoPESL::Rodape(dias));
}

void TfrmPESL::atualizarTotais()
{
    lblTotalPropria->setText(somaPesl(edtAte, edtMais));
    lblTotalCA->setText(somaPesl(edtAteCA, edtMaisCA));
}

void TfrmPESL::btnOKClick()
{
    try {
        m_segregacao.Salvar(edtQtd->text(), edtAte->text(), edtMais->text(), edtAteCA->text(), edtMaisCA->text());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
