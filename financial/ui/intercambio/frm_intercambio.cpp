#include "financial/ui/intercambio/frm_intercambio.h"

#include "entities/reference/tb_operadora_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/intercambio/intercambio_entity.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "entities/quadros/quadro_valor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

TFrmIntercambio::TFrmIntercambio(const QVariantMap &linha, const QString &Tipo, QWidget *parent)
    : TKVfrmDialog(parent), m_linha(linha), m_tipo(Tipo), m_inserindo(linha.isEmpty())
{
    setObjectName(u"TFrmIntercambio"_s);
    setWindowTitle(u"Intercâmbio"_s);
    auto *form = new QFormLayout(ClientArea());
    dbeOperadora_Ans = new QComboBox(ClientArea());
    dbeOperadora_Ans->addItems({u"Sim"_s, u"Não"_s});
    dbeOperadora_Ans->setObjectName(u"dbeOperadora_Ans"_s);
    form->addRow(u"É Operadora ANS:"_s, dbeOperadora_Ans);
    form->addRow(u"Código Operadora:"_s, IntercambioJanela::EditComBotao(ClientArea(), dbeId_Operadora, btnId_Operadora, u"dbeId_Operadora"_s));
    dbeId_Operadora->setMaxLength(6);
    form->addRow(u"CNPJ:"_s, IntercambioJanela::EditComBotao(ClientArea(), dbeCNPJ, btnCNPJ, u"dbeCNPJ"_s));
    dbeCNPJ->setInputMask(u"99.999.999/9999-99; "_s);
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setReadOnly(true);
    edtNome->setMinimumWidth(360);
    form->addRow(u"Nome:"_s, edtNome);
    dbcSaldo = new QLineEdit(ClientArea());
    dbcSaldo->setObjectName(u"dbcSaldo"_s);
    dbcSaldo->setAlignment(Qt::AlignRight);
    form->addRow(u"Saldo"_s, dbcSaldo);

    connect(dbeOperadora_Ans, &QComboBox::currentIndexChanged, this, [this] {
        if (carregou) {
            AplicarLayout();
            BuscarNome();
        }
    });
    connect(dbeId_Operadora, &QLineEdit::editingFinished, this, &TFrmIntercambio::SairCodigo);
    connect(dbeCNPJ, &QLineEdit::editingFinished, this, &TFrmIntercambio::BuscarNome);
    connect(btnId_Operadora, &QToolButton::clicked, this, [this] {
        const QString escolhido = TFOLTRAPesquisa::OperadoraANS();
        if (!escolhido.isEmpty())
            dbeId_Operadora->setText(escolhido);
        BuscarNome();
    });
    connect(btnCNPJ, &QToolButton::clicked, this, [this] {
        const QString escolhido = TFOLTRAPesquisa::OperadoraANS2();
        if (!escolhido.isEmpty())
            dbeCNPJ->setText(escolhido);
        BuscarNome();
    });
}

void TFrmIntercambio::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    if (carregou)
        return;
    setWindowTitle(m_tipo == u"R"_s ? u"Intercâmbio a RECEBER"_s : u"Intercâmbio a PAGAR"_s);
    QString ops = m_linha.value(u"operadora_ans"_s).toString();
    if (m_inserindo) {
        ops = u"S"_s;
    } else if (KVString::Empty(ops)) {
        ops = u"S"_s;
        if (KVString::Empty(m_linha.value(u"id_operadora_ans"_s).toString()))
            ops = u"N"_s;
    }
    dbeOperadora_Ans->setCurrentIndex(ops == u"N"_s ? 1 : 0);
    dbeId_Operadora->setText(m_linha.value(u"id_operadora_ans"_s).toString());
    dbeCNPJ->setText(m_linha.value(u"cnpj"_s).toString());
    dbcSaldo->setText(m_inserindo ? u"0,00"_s : QuadroValor::FromField(m_linha.value(u"saldo"_s)).ToString(2));
    carregou = true;
    AplicarLayout();
    BuscarNome();
}

bool TFrmIntercambio::ehOperadora() const
{
    return dbeOperadora_Ans->currentIndex() == 0;
}

QString TFrmIntercambio::cnpj() const
{
    return KVString::RetornaNumerico(dbeCNPJ->text());
}

void TFrmIntercambio::AplicarLayout()
{
    if (ehOperadora()) {
        dbeCNPJ->setReadOnly(true);
        btnCNPJ->setEnabled(false);
        dbeId_Operadora->setReadOnly(false);
        btnId_Operadora->setEnabled(true);
        dbeId_Operadora->setFocus();
    } else {
        dbeId_Operadora->clear();
        dbeId_Operadora->setReadOnly(true);
        btnId_Operadora->setEnabled(false);
        dbeCNPJ->setReadOnly(false);
        btnCNPJ->setEnabled(true);
        dbeCNPJ->setFocus();
    }
}

void TFrmIntercambio::SairCodigo()
{
    if (ehOperadora() && !KVString::Empty(dbeId_Operadora->text()))
        dbeId_Operadora->setText(KVNumeric::StrZero(KVString::ToInteger(dbeId_Operadora->text().trimmed()), 6));
    BuscarNome();
}

void TFrmIntercambio::BuscarNome()
{
    TTB_Operadora registro;
    if (ehOperadora())
        registro.DAL().LoadByOperadoraID(registro.Model(), dbeId_Operadora->text().trimmed());
    else
        registro.DAL().LoadByCNPJ(registro.Model(), cnpj());
    if (KVString::Empty(registro.Model().AsString(u"cpf_cnpj"_s))
        && KVString::Empty(registro.Model().AsString(u"Id_operadora"_s))) {
        edtNome->setText(u"?"_s);
        dbeId_Operadora->clear();
        dbeCNPJ->clear();
        return;
    }
    edtNome->setText(registro.Model().AsString(u"Nome"_s));
    dbeCNPJ->setText(registro.Model().AsString(u"cpf_cnpj"_s));
}

void TFrmIntercambio::btnOKClick()
{
    TIntercambioModel model;
    model.SetValue(u"Tipo"_s, m_tipo);
    model.SetValue(u"operadora_ANS"_s, ehOperadora() ? u"S"_s : u"N"_s);
    model.SetValue(u"Id_operadora_ANS"_s, dbeId_Operadora->text().trimmed());
    model.SetValue(u"cnpj"_s, cnpj());
    TKVAlertList alertas;
    try {
        model.SetValue(u"Saldo"_s, ValorDigitado::Ler(dbcSaldo->text()).ToDouble());
    } catch (const EKVError &e) {
        alertas.AddError(e.message());
    }
    Intercambio::Validar(model, m_inserindo, alertas);
    if (alertas.Count() > 0) {
        IntercambioJanela::MostrarAlertas(alertas);
        return;
    }
    try {
        TIntercambio intercambio;
        if (m_inserindo)
            intercambio.DAL().Inserir(model);
        else
            intercambio.DAL().Alterar(m_linha.value(u"intercambioid"_s).toInt(), model);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s,
                              KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
