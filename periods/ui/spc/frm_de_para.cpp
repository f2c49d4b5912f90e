#include "periods/ui/spc/frm_de_para.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TFrmDePara::TFrmDePara(QWidget *parent) : TKVfrmDialog(parent)
{
    setObjectName(u"TFrmDePara"_s);
    setWindowTitle(u"Conta de-para (SPC x ANS)"_s);
    resize(560, 220);
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 12, 12, 8);
    edtContaSPC = new QLineEdit(ClientArea());
    edtContaSPC->setObjectName(u"edtContaSPC"_s);
    edtContaSPC->setMaxLength(20);
    edtContaSPC->setMaximumWidth(140);
    edtDescricaoSPC = new QLineEdit(ClientArea());
    edtDescricaoSPC->setObjectName(u"edtDescricaoSPC"_s);
    edtDescricaoSPC->setMaxLength(100);
    edtContaANS = new QLineEdit(ClientArea());
    edtContaANS->setObjectName(u"edtContaANS"_s);
    edtContaANS->setMaxLength(20);
    edtContaANS->setMaximumWidth(100);
    btnPesquisarANS = new QToolButton(ClientArea());
    btnPesquisarANS->setObjectName(u"btnPesquisarANS"_s);
    btnPesquisarANS->setText(u"..."_s);
    auto *linhaANS = new QHBoxLayout();
    linhaANS->addWidget(edtContaANS);
    linhaANS->addWidget(btnPesquisarANS);
    linhaANS->addStretch(1);
    edtDescricaoANS = new QLineEdit(ClientArea());
    edtDescricaoANS->setObjectName(u"edtDescricaoANS"_s);
    edtDescricaoANS->setReadOnly(true);
    edtDescricaoANS->setFocusPolicy(Qt::NoFocus);
    form->addRow(u"Conta SPC"_s, edtContaSPC);
    form->addRow(u"Descrição SPC"_s, edtDescricaoSPC);
    form->addRow(u"Conta ANS"_s, linhaANS);
    form->addRow(u"Descrição ANS"_s, edtDescricaoANS);
    auto aparar = [this] { edtContaSPC->setText(edtContaSPC->text().trimmed()); };
    connect(edtContaSPC, &QLineEdit::editingFinished, this, aparar);
    connect(edtDescricaoSPC, &QLineEdit::editingFinished, this, aparar);
    connect(edtContaANS, &QLineEdit::editingFinished, this, &TFrmDePara::AtualizarDescricaoANS);
    connect(btnPesquisarANS, &QToolButton::clicked, this, [this] {
        try {
            const QString conta = TFOLTRAPesquisa::ContaBalancete();
            if (conta.isEmpty())
                return;
            edtContaANS->setText(conta.left(4));
            AtualizarDescricaoANS();
        } catch (const std::exception &e) {
            KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        }
    });
}

void TFrmDePara::Editar(const TDeParaLinha &linha, bool novo)
{
    m_novo = novo;
    edtContaSPC->setText(linha.ContaSPC);
    edtDescricaoSPC->setText(linha.DescricaoSPC);
    edtContaANS->setText(linha.ContaANS);
    edtDescricaoANS->setText(linha.DescricaoANS);
    edtContaSPC->setReadOnly(!novo);
    edtContaSPC->setEnabled(novo);
    (novo ? edtContaSPC : edtDescricaoSPC)->setFocus();
}

TDeParaLinha TFrmDePara::Linha() const
{
    return {edtContaSPC->text().trimmed(), edtContaANS->text().trimmed(), edtDescricaoSPC->text(),
            edtDescricaoANS->text()};
}

void TFrmDePara::AtualizarDescricaoANS()
{
    edtContaANS->setText(edtContaANS->text().trimmed());
    edtDescricaoANS->clear();
    try {
        edtDescricaoANS->setText(SPCDePara::DescricaoANS(edtContaANS->text()));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
}

void TFrmDePara::btnOKClick()
{
    edtContaSPC->setText(edtContaSPC->text().trimmed());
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
