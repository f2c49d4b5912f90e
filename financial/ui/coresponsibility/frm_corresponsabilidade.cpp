#include "financial/ui/coresponsibility/frm_corresponsabilidade.h"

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

TFrmCorresponsabilidade::TFrmCorresponsabilidade(const QString &Tipo, const TLancamentoCorresponsabilidade *Lancamento,
                                                 QWidget *parent)
    : TKVfrmDialog(parent), m_tipo(Tipo), m_novo(Lancamento == nullptr)
{
    setObjectName(u"TFrmCorresponsabilidade"_s);
    setWindowTitle(CorresponsabilidadeQuadro::TituloDialogo(Tipo));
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

    connect(dbeId_Operadora_ans, &QLineEdit::editingFinished, this, &TFrmCorresponsabilidade::dbeId_Operadora_ansExit);
    connect(btnPesquisar, &QToolButton::clicked, this, &TFrmCorresponsabilidade::btnPesquisarClick);

    if (Lancamento) {
        dbeId_Operadora_ans->setText(Lancamento->Id_Operadora_ANS);
        dbeId_Operadora_ans->setReadOnly(true);
        btnPesquisar->setEnabled(false);
        dbeSaldo->setText(Lancamento->Saldo.ToString(2));
        pesquisar();
        QTimer::singleShot(0, dbeSaldo, qOverload<>(&QWidget::setFocus));
    } else {
        QTimer::singleShot(0, dbeId_Operadora_ans, qOverload<>(&QWidget::setFocus));
    }
}

void TFrmCorresponsabilidade::pesquisar()
{
    const TContraparteCorresponsabilidade c = CorresponsabilidadeQuadro::Contraparte(dbeId_Operadora_ans->text());
    edtNome->setText(c.Nome);
    edtCNPJ->setText(c.Encontrada && !c.CNPJ.isEmpty() ? KVString::FormatMask(c.CNPJ, TFormatMask::fmCNPJ) : QString());
    if (!c.Encontrada && m_novo)
        dbeId_Operadora_ans->clear();
}

void TFrmCorresponsabilidade::dbeId_Operadora_ansExit()
{
    if (!m_novo)
        return;
    dbeId_Operadora_ans->setText(CorresponsabilidadeQuadro::RegistroSeisDigitos(dbeId_Operadora_ans->text()));
    pesquisar();
}

void TFrmCorresponsabilidade::btnPesquisarClick()
{
    const QString escolhida = TFOLTRAPesquisa::OperadoraANS();
    if (escolhida.isEmpty())
        return;
    dbeId_Operadora_ans->setText(escolhida);
    pesquisar();
}

void TFrmCorresponsabilidade::btnOKClick()
{
    TKVCurrency saldo;
    if (!TKVCurrency::TryParse(dbeSaldo->text(), saldo))
        saldo = TKVCurrency();
    const QString registro = dbeId_Operadora_ans->text().trimmed();
    const QStringList alertas = CorresponsabilidadeQuadro::Validar(m_novo, m_tipo, registro, saldo);
    if (!alertas.isEmpty()) {
        TKVAlertList lista;
        for (const QString &a : alertas)
            lista.AddError(a);
        KVWindows::AlertBox(lista, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    try {
        CorresponsabilidadeQuadro::Salvar(m_novo, m_tipo, registro, saldo);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    accept();
}
