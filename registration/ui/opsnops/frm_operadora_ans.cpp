#include "registration/ui/opsnops/frm_operadora_ans.h"

#include "framework/system/kv_system_strings.h"
#include "registration/opsnops/cadastro_opsnops.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TFrmOperadoraANS::TFrmOperadoraANS(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoCadastral(parent), m_linha(linha)
{
    setObjectName(u"TFrmOperadoraANS"_s);
    setWindowTitle(u"OPS e Não OPS (Intercâmbio e Corresponsabilidade)"_s);
    SetInserindo(linha.isEmpty());
    auto *form = new QFormLayout(ClientArea());
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setMaxLength(60);
    edtNome->setMinimumWidth(380);
    form->addRow(u"Nome:"_s, edtNome);
    edtNomeFantasia = new QLineEdit(ClientArea());
    edtNomeFantasia->setObjectName(u"edtNomeFantasia"_s);
    edtNomeFantasia->setMaxLength(60);
    form->addRow(u"Nome Fantasia:"_s, edtNomeFantasia);
    edtRegistroANS = new QLineEdit(ClientArea());
    edtRegistroANS->setObjectName(u"edtRegistroANS"_s);
    edtRegistroANS->setMaxLength(6);
    form->addRow(u"Registro ANS:"_s, edtRegistroANS);
    edtCNPJ = new QLineEdit(ClientArea());
    edtCNPJ->setObjectName(u"edtCNPJ"_s);
    edtCNPJ->setInputMask(u"99.999.999/9999-99; "_s);
    form->addRow(u"CNPJ:"_s, edtCNPJ);
    cbOperadoraANS = new QComboBox(ClientArea());
    cbOperadoraANS->setObjectName(u"cbOperadoraANS"_s);
    cbOperadoraANS->addItem(u"Sim"_s, u"S"_s);
    cbOperadoraANS->addItem(u"Não"_s, u"N"_s);
    form->addRow(u"Operadora ANS:"_s, cbOperadoraANS);

    edtNome->setText(linha.value(u"nome"_s).toString());
    edtNomeFantasia->setText(linha.value(u"nome_fantasia"_s).toString());
    edtRegistroANS->setText(linha.value(u"id_operadora"_s).toString().trimmed());
    edtCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    // A new entry is an operator.
    cbOperadoraANS->setCurrentIndex(!linha.isEmpty() && linha.value(u"operadora_ans"_s).toString() == u"N"_s ? 1 : 0);

    connect(cbOperadoraANS, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            AplicarRegraOPS();
    });
    connect(edtRegistroANS, &QLineEdit::editingFinished, this, &TFrmOperadoraANS::SairRegistro);
    connect(edtNome, &QLineEdit::editingFinished, this, &TFrmOperadoraANS::SairNome);
}

void TFrmOperadoraANS::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (!m_carregando)
        return;
    if (Inserindo())
        edtCNPJ->setFocus();
    else
        m_registroAnterior = edtRegistroANS->text().trimmed();
    m_carregando = false;
    AplicarRegraOPS();
}

void TFrmOperadoraANS::AplicarRegraOPS()
{
    edtRegistroANS->setReadOnly(false);
    edtRegistroANS->setFocus();
    if (KVString::ToUpper(cbOperadoraANS->currentText()) == u"NÃO"_s) {
        edtRegistroANS->clear();
        edtRegistroANS->setReadOnly(true);
        edtCNPJ->setFocus();
    }
}

void TFrmOperadoraANS::SairRegistro()
{
    if (!KVString::Empty(edtRegistroANS->text()))
        edtRegistroANS->setText(CadastroOPSNOPS::NormalizarRegistro(edtRegistroANS->text()));
}

void TFrmOperadoraANS::SairNome()
{
    if (KVString::Empty(edtNomeFantasia->text()))
        edtNomeFantasia->setText(CadastroOPSNOPS::NomeFantasiaSugerido(edtNome->text()));
}

void TFrmOperadoraANS::preencher(TTB_OperadoraModel &model) const
{
    model.SetValue(u"Nome"_s, edtNome->text().trimmed());
    model.SetValue(u"Nome_Fantasia"_s, edtNomeFantasia->text().trimmed());
    model.SetValue(u"Id_operadora"_s, edtRegistroANS->text().trimmed());
    model.SetValue(u"cpf_cnpj"_s, KVString::RetornaNumerico(edtCNPJ->text()));
    model.SetValue(u"Operadora_ANS"_s, cbOperadoraANS->currentData().toString());
}

void TFrmOperadoraANS::Validar(TKVAlertList &alertas)
{
    TTB_OperadoraModel model;
    preencher(model);
    CadastroOPSNOPS::Validar(model, Inserindo(), m_registroAnterior, alertas);
}

void TFrmOperadoraANS::Gravar()
{
    TTB_OperadoraModel model;
    preencher(model);
    CadastroOPSNOPS::Gravar(model, Inserindo() ? -1 : m_linha.value(u"tb_operadoraid"_s).toInt());
}
