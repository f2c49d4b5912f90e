#include "financial/ui/contracts/frm_contrato_estipulado.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TFrmContratoEstipulado::TFrmContratoEstipulado(const TContratoEstipuladoLinha *Linha, QWidget *parent)
    : TKVfrmDialog(parent), m_novo(Linha == nullptr), m_id(Linha ? Linha->ID : 0)
{
    setObjectName(u"TFrmContratoEstipulado"_s);
    // Its creator owns it (on the stack or in a pointer), not the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(u"Contrato Estipulado"_s);
    auto *form = new QFormLayout(ClientArea());
    auto *linhaRegistro = new QWidget(ClientArea());
    auto *h = new QHBoxLayout(linhaRegistro);
    h->setContentsMargins(0, 0, 0, 0);
    dbeId_Operadora_ans = new QLineEdit(linhaRegistro);
    dbeId_Operadora_ans->setObjectName(u"dbeId_Operadora_ans"_s);
    dbeId_Operadora_ans->setMaxLength(6);
    btnPesquisar = new QToolButton(linhaRegistro);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnPesquisar->setText(u"..."_s);
    h->addWidget(dbeId_Operadora_ans);
    h->addWidget(btnPesquisar);
    h->addStretch(1);
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setReadOnly(true);
    edtNome->setMinimumWidth(360);
    edtCNPJ = new QLineEdit(ClientArea());
    edtCNPJ->setObjectName(u"edtCNPJ"_s);
    edtCNPJ->setReadOnly(true);
    dbeSaldo = new QLineEdit(ClientArea());
    dbeSaldo->setObjectName(u"dbeSaldo"_s);
    KVWindows::ConfigureDBEditMoney(dbeSaldo, u"###,###,###,###0.00"_s);
    form->addRow(u"Registro Operadora:"_s, linhaRegistro);
    form->addRow(u"Nome:"_s, edtNome);
    form->addRow(u"CNPJ:"_s, edtCNPJ);
    form->addRow(u"Valor Faturamento:"_s, dbeSaldo);
    connect(dbeId_Operadora_ans, &QLineEdit::editingFinished, this, &TFrmContratoEstipulado::dbeId_Operadora_ansExit);
    connect(btnPesquisar, &QToolButton::clicked, this, &TFrmContratoEstipulado::btnPesquisarClick);
    if (Linha) {
        dbeId_Operadora_ans->setText(Linha->Id_Operadora_ANS);
        dbeId_Operadora_ans->setReadOnly(true);
        btnPesquisar->setEnabled(false);
        dbeSaldo->setText(Linha->Total.ToString(2));
        edtNome->setText(Linha->nome);
        edtCNPJ->setText(Linha->cpf_cnpj.isEmpty() ? QString() : KVString::FormatMask(Linha->cpf_cnpj, TFormatMask::fmCNPJ));
        QTimer::singleShot(0, dbeSaldo, qOverload<>(&QWidget::setFocus));
    } else {
        QTimer::singleShot(0, dbeId_Operadora_ans, qOverload<>(&QWidget::setFocus));
    }
}

void TFrmContratoEstipulado::pesquisar()
{
    const QString registro = dbeId_Operadora_ans->text().trimmed();
    const TContraparteContrato c = ContratoEstipuladoQuadro::Contraparte(registro);
    if (c.Encontrada) {
        edtNome->setText(c.Nome);
        edtCNPJ->setText(c.CNPJ.isEmpty() ? QString() : KVString::FormatMask(c.CNPJ, TFormatMask::fmCNPJ));
        dbeSaldo->setFocus();
        return;
    }
    edtNome->clear();
    edtCNPJ->clear();
    if (!registro.isEmpty())
        KVWindows::MessageBox(ContratoEstipuladoQuadro::MensagemNaoEncontrado(registro), u"Registro ANS não encontrado"_s,
                              KVMsg::IconWarning);
}

void TFrmContratoEstipulado::dbeId_Operadora_ansExit()
{
    if (m_fechando)
        return;
    if (!m_novo || dbeId_Operadora_ans->text().trimmed().isEmpty())
        return;
    dbeId_Operadora_ans->setText(ContratoEstipuladoQuadro::RegistroSeisDigitos(dbeId_Operadora_ans->text()));
    pesquisar();
}

void TFrmContratoEstipulado::btnPesquisarClick()
{
    const QString escolhida = TFOLTRAPesquisa::OperadoraANS();
    if (escolhida.isEmpty())
        return;
    dbeId_Operadora_ans->setText(escolhida);
    pesquisar();
}

void TFrmContratoEstipulado::btnOKClick()
{
    TKVCurrency total;
    if (!TKVCurrency::TryParse(dbeSaldo->text(), total))
        total = TKVCurrency();
    const QString registro = dbeId_Operadora_ans->text().trimmed();
    const QStringList alertas = ContratoEstipuladoQuadro::Validar(m_novo, registro, total);
    if (!alertas.isEmpty()) {
        TKVAlertList lista;
        for (const QString &a : alertas)
            lista.AddError(a);
        KVWindows::AlertBox(lista, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    try {
        ContratoEstipuladoQuadro::Salvar(m_novo, m_id, registro, total);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    accept();
}

void TFrmContratoEstipulado::done(int r)
{
    m_fechando = true;
    TKVfrmDialog::done(r);
}
