/*
 * Lets the user type the segregation amounts and recomputes captions and totals as the text
 * changes. The constructor builds empty boxes; FirstShow loads m_segregacao and fills them, so
 * there are no values before the dialog is first shown. From then on the boxes hold the working
 * copy: typing changes text and labels, and the segregation receives the texts when btnOKClick
 * passes them to Salvar. The helpers that make boxes and captions also serve the read-only window,
 * so a change to them shows in both places.
 */
#include "financial/ui/pesl/frm_pesl.h"

#include "financial/valor_digitado.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The parent owns the box. 140 is a minimum width in pixels, so a layout may still stretch the
// box.
QLineEdit *CampoValorPESL(QWidget *parent, const QString &nome, bool somenteLeitura)
{
    auto *e = KVWidgets::Named(new QLineEdit(parent), nome);
    e->setReadOnly(somenteLeitura);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(140);
    return e;
}

QLabel *RotuloPESL(QWidget *parent, const QString &nome, const QString &texto)
{
    auto *l = KVWidgets::Named(new QLabel(texto, parent), nome);
    return l;
}

namespace {

// The amount of a typed text, empty when it is none yet.
QString somaPesl(const QLineEdit *a, const QLineEdit *b)
{
    // Either text may be half typed, and one that cannot be read throws. The total then goes blank
    // instead of showing a sum of one side. With 10 and 5 the result is 15 with two decimals.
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
    // The layout belongs to the client area, so widgets created with the dialog as parent move
    // under that area once their layout is attached to it.
    auto *root = new QVBoxLayout(ClientArea());
    m_lblCabecalho = new QLabel(
        u"Demonstrar no quadro abaixo, o saldo da Provisão de Eventos/Sinistros a Liquidar, separando em "
        u"eventos/sinistros avisados até e após 30 e/ou 60 dias, conforme legislação vigente."_s,
        this);
    m_lblCabecalho->setObjectName(u"lblCabecalho"_s);
    m_lblCabecalho->setWordWrap(true);
    root->addWidget(m_lblCabecalho);

    auto *grade = new QGridLayout;
    m_lblColunaPropria = RotuloPESL(this, u"lblColunaPropria"_s, u"Valor R$"_s);
    grade->addWidget(m_lblColunaPropria, 0, 1, Qt::AlignCenter);
    m_lblQtd = RotuloPESL(this, u"lblQtd"_s);
    m_lblAte = RotuloPESL(this, u"lblAte"_s);
    m_lblMais = RotuloPESL(this, u"lblMais"_s);
    for (QLabel *l : {m_lblQtd, m_lblAte, m_lblMais})
        l->setWordWrap(true);
    m_edtQtd = CampoValorPESL(this, u"edtQtd"_s);
    m_edtAte = CampoValorPESL(this, u"edtAte"_s);
    m_edtMais = CampoValorPESL(this, u"edtMais"_s);
    m_lblTotalPropria = RotuloPESL(this, u"lblTotalPropria"_s);
    m_lblTotalPropria->setAlignment(Qt::AlignRight);
    grade->addWidget(m_lblQtd, 1, 0);
    grade->addWidget(m_edtQtd, 1, 1);
    grade->addWidget(m_lblAte, 2, 0);
    grade->addWidget(m_edtAte, 2, 1);
    grade->addWidget(m_lblMais, 3, 0);
    grade->addWidget(m_edtMais, 3, 1);
    grade->addWidget(new QLabel(u"Total:"_s, this), 4, 0);
    grade->addWidget(m_lblTotalPropria, 4, 1);

    // The assumed portfolio sits in a panel of its own, so one setVisible call in FirstShow hides
    // the whole column.
    m_pnCorresp = KVWidgets::Named(new QWidget(this), u"pnCorresp"_s);
    auto *ca = new QGridLayout(m_pnCorresp);
    ca->setContentsMargins(0, 0, 0, 0);
    m_edtAteCA = CampoValorPESL(m_pnCorresp, u"edtAteCA"_s);
    m_edtMaisCA = CampoValorPESL(m_pnCorresp, u"edtMaisCA"_s);
    m_lblTotalCA = RotuloPESL(m_pnCorresp, u"lblTotalCA"_s);
    m_lblTotalCA->setAlignment(Qt::AlignRight);
    ca->addWidget(new QLabel(u"Carteira Assumida Corresp."_s, m_pnCorresp), 0, 0, Qt::AlignCenter);
    // An empty widget holds row 1, because the number of beneficiaries has no counterpart in this
    // column.
    ca->addWidget(new QWidget(m_pnCorresp), 1, 0);
    ca->addWidget(m_edtAteCA, 2, 0);
    ca->addWidget(m_edtMaisCA, 3, 0);
    ca->addWidget(m_lblTotalCA, 4, 0);
    // The panel has its own grid, whose rows know nothing of the outer one. Giving its five rows
    // at least the height of a box keeps them level with the rows to the left.
    for (int r = 0; r < 5; ++r)
        ca->setRowMinimumHeight(r, m_edtAteCA->sizeHint().height());
    grade->addWidget(m_pnCorresp, 0, 2, 5, 1);
    grade->setColumnStretch(0, 1);
    root->addLayout(grade);
    m_lblRodape = RotuloPESL(this, u"lblRodape"_s);
    m_lblRodape->setWordWrap(true);
    root->addWidget(m_lblRodape);
    resize(720, 300);

    // The quantity decides the captions and the other four boxes decide the totals, hence two
    // slots. They are connected last, when the labels they write to exist.
    connect(m_edtQtd, &QLineEdit::textChanged, this, &TfrmPESL::atualizarRotulos);
    for (QLineEdit *e : {m_edtAte, m_edtMais, m_edtAteCA, m_edtMaisCA})
        connect(e, &QLineEdit::textChanged, this, &TfrmPESL::atualizarTotais);
}

void TfrmPESL::FirstShow()
{
    // A failed load is reported and the dialog still opens, showing what m_segregacao holds at
    // that point.
    try {
        m_segregacao.Carregar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
    const TSegregacaoPESL::TValores &v = m_segregacao.Valores();
    m_edtQtd->setText(TKVCurrency::FromInteger(m_segregacao.QtdBeneficiario()).ToString(0));
    m_edtAte->setText(v.ate.ToString(2));
    m_edtMais->setText(v.mais.ToString(2));
    m_edtAteCA->setText(v.ateCA.ToString(2));
    m_edtMaisCA->setText(v.maisCA.ToString(2));
    const bool comCA = m_segregacao.ComCorresponsabilidade();
    m_pnCorresp->setVisible(comCA);
    m_lblColunaPropria->setText(comCA ? u"Carteira Própria"_s : u"Valor R$"_s);
    // Without the second column the dialog gives back the width the panel would have taken.
    if (!comCA)
        resize(width() - m_pnCorresp->sizeHint().width(), height());
    // Filling the boxes already fires the slots, but setText emits textChanged only when the text
    // differs. These direct calls make sure the labels are filled in any case.
    atualizarRotulos();
    atualizarTotais();
    m_edtQtd->setFocus();
}

void TfrmPESL::atualizarRotulos()
{
    // The thousands dots must go before toInt, which would reject them: 12.500 becomes 12500.
    // Empty text, other characters or a number too large for an int give 0, and the captions then
    // follow the window for 0 beneficiaries.
    QString digitos = m_edtQtd->text().trimmed();
    digitos.remove(u'.');
    const int dias = TSegregacaoPESL::DiasDe(digitos.toInt());
    m_lblQtd->setText(m_segregacao.RotuloQuantidade());
    m_lblAte->setText(TSegregacaoPESL::RotuloAte(dias));
    m_lblMais->setText(TSegregacaoPESL::RotuloMais(dias));
    m_lblRodape->setText(TSegregacaoPESL::Rodape(dias));
}

void TfrmPESL::atualizarTotais()
{
    m_lblTotalPropria->setText(somaPesl(m_edtAte, m_edtMais));
    m_lblTotalCA->setText(somaPesl(m_edtAteCA, m_edtMaisCA));
}

void TfrmPESL::btnOKClick()
{
    // Salvar gets the raw texts, including those of the assumed portfolio when its panel is
    // hidden; these still hold the loaded values. If it throws, the early return skips the base
    // class's OK handling and the typed text remains for correction.
    try {
        m_segregacao.Salvar(
            m_edtQtd->text(), m_edtAte->text(), m_edtMais->text(), m_edtAteCA->text(), m_edtMaisCA->text());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
