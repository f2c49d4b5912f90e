/*
 * Dialog that edits one correspondence row between an SPC account and an ANS account. The caller
 * fills it with Editar, runs it, and reads the result back through Linha. The ANS description is
 * looked up again whenever the ANS account is typed or picked, so the user cannot edit it. On OK
 * the fields are normalised, then SPCDePara checks and stores the row, and only a stored row
 * reaches the base class's OK handling.
 */
#include "periods/ui/spc/frm_de_para.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TFrmDePara::TFrmDePara(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TFrmDePara"_s, u"Conta de-para (SPC x ANS)"_s, {560, 220});
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 12, 12, 8);
    m_edtContaSPC = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtContaSPC"_s);
    KVCampoLimitado::Limitar(m_edtContaSPC, 20);
    m_edtContaSPC->setMaximumWidth(140);
    m_edtDescricaoSPC = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtDescricaoSPC"_s);
    KVCampoLimitado::Limitar(m_edtDescricaoSPC, 100);
    m_edtContaANS = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtContaANS"_s);
    KVCampoLimitado::Limitar(m_edtContaANS, 20);
    m_edtContaANS->setMaximumWidth(100);
    m_btnPesquisarANS = KVWidgets::LookupButton(ClientArea(), u"btnPesquisarANS"_s);
    auto *linhaANS = new QHBoxLayout();
    linhaANS->addWidget(m_edtContaANS);
    linhaANS->addWidget(m_btnPesquisarANS);
    linhaANS->addStretch(1);
    m_edtDescricaoANS = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtDescricaoANS"_s);
    // Derived from the ANS account, so it takes neither typing nor the tab focus.
    m_edtDescricaoANS->setReadOnly(true);
    m_edtDescricaoANS->setFocusPolicy(Qt::NoFocus);
    form->addRow(u"Conta SPC"_s, m_edtContaSPC);
    form->addRow(u"Descrição SPC"_s, m_edtDescricaoSPC);
    form->addRow(u"Conta ANS"_s, linhaANS);
    form->addRow(u"Descrição ANS"_s, m_edtDescricaoANS);
    auto aparar = [this] { m_edtContaSPC->setText(m_edtContaSPC->text().trimmed()); };
    connect(m_edtContaSPC, &QLineEdit::editingFinished, this, aparar);
    connect(m_edtDescricaoSPC, &QLineEdit::editingFinished, this, aparar);
    connect(m_edtContaANS, &QLineEdit::editingFinished, this, &TFrmDePara::AtualizarDescricaoANS);
    connect(m_btnPesquisarANS, &QToolButton::clicked, this, [this] {
        try {
            const QString conta = TFOLTRAPesquisa::ContaBalancete();
            if (conta.isEmpty())
                return;
            // Only the first four characters of the chosen account are kept: "12345" becomes
            // "1234".
            m_edtContaANS->setText(conta.left(4));
            // setText does not emit editingFinished, so the description has to be refreshed here
            // by hand.
            AtualizarDescricaoANS();
        } catch (const std::exception &e) {
            KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        }
    });
}

void TFrmDePara::Editar(const TDeParaLinha &linha, bool novo)
{
    // Kept until OK, where it tells Verificar and Gravar whether this is an inclusion or a change.
    m_novo = novo;
    m_edtContaSPC->setText(linha.ContaSPC);
    m_edtDescricaoSPC->setText(linha.DescricaoSPC);
    m_edtContaANS->setText(linha.ContaANS);
    m_edtDescricaoANS->setText(linha.DescricaoANS);
    // The SPC account identifies the row, so it can be typed only on inclusion; an edit starts at
    // the description instead.
    m_edtContaSPC->setReadOnly(!novo);
    m_edtContaSPC->setEnabled(novo);
    (novo ? m_edtContaSPC : m_edtDescricaoSPC)->setFocus();
}

TDeParaLinha TFrmDePara::Linha() const
{
    // The values are positional: the ANS account comes before the SPC description, unlike on
    // screen. All are strings, so a swap would still compile.
    return {m_edtContaSPC->text().trimmed(),
            m_edtContaANS->text().trimmed(),
            m_edtDescricaoSPC->text(),
            m_edtDescricaoANS->text()};
}

void TFrmDePara::AtualizarDescricaoANS()
{
    m_edtContaANS->setText(m_edtContaANS->text().trimmed());
    // Cleared before the lookup, so a failed one does not leave the previous account's description
    // beside the new account.
    m_edtDescricaoANS->clear();
    try {
        m_edtDescricaoANS->setText(SPCDePara::DescricaoANS(m_edtContaANS->text()));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
}

void TFrmDePara::btnOKClick()
{
    // Normalised again so that the check and the write see current values even if editingFinished
    // has not run.
    m_edtContaSPC->setText(m_edtContaSPC->text().trimmed());
    AtualizarDescricaoANS();
    try {
        const TDeParaLinha linha = Linha();
        const QString recusa = SPCDePara::Verificar(linha, m_novo);
        if (!recusa.isEmpty()) {
            KVWindows::AlertBox(recusa);
            return;
        }
        SPCDePara::Gravar(linha, m_novo);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
