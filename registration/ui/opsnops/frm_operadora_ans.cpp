/*
 * Fills the dialog from the row the list hands over and stores it again through CadastroOPSNOPS.
 * The constructor sets the widgets before it connects their signals; FirstShow then ends the
 * loading phase and applies the registration rule. The leave handlers tidy what was typed. Validar
 * and Gravar each build a fresh model through preencher, so what is checked and what is stored go
 * through the same conversion.
 */
#include "registration/ui/opsnops/frm_operadora_ans.h"

#include "framework/system/kv_system_strings.h"
#include "registration/opsnops/cadastro_opsnops.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TFrmOperadoraANS::TFrmOperadoraANS(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoCadastral(u"OPS e Não OPS (Intercâmbio e Corresponsabilidade)"_s, linha, parent), m_linha(linha)
{
    setObjectName(u"TFrmOperadoraANS"_s);
    auto *form = new QFormLayout(ClientArea());
    m_edtNome = CampoTexto(u"edtNome"_s, 60);
    m_edtNome->setMinimumWidth(380);
    form->addRow(u"Nome:"_s, m_edtNome);
    m_edtNomeFantasia = CampoTexto(u"edtNomeFantasia"_s, 60);
    form->addRow(u"Nome Fantasia:"_s, m_edtNomeFantasia);
    m_edtRegistroANS = CampoTexto(u"edtRegistroANS"_s, 6);
    form->addRow(u"Registro ANS:"_s, m_edtRegistroANS);
    m_edtCNPJ = CampoTexto(u"edtCNPJ"_s);
    // The blank character of this mask is a space, and text() still returns the fixed separators:
    // an untouched field reads "../-", not empty. preencher therefore passes it through
    // RetornaNumerico.
    m_edtCNPJ->setInputMask(u"99.999.999/9999-99; "_s);
    form->addRow(u"CNPJ:"_s, m_edtCNPJ);
    m_cbOperadoraANS = new QComboBox(ClientArea());
    m_cbOperadoraANS->setObjectName(u"cbOperadoraANS"_s);
    m_cbOperadoraANS->addItem(u"Sim"_s, u"S"_s);
    m_cbOperadoraANS->addItem(u"Não"_s, u"N"_s);
    form->addRow(u"Operadora ANS:"_s, m_cbOperadoraANS);

    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_edtNomeFantasia->setText(linha.value(u"nome_fantasia"_s).toString());
    m_edtRegistroANS->setText(linha.value(u"id_operadora"_s).toString().trimmed());
    m_edtCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    // A new entry is an operator.
    m_cbOperadoraANS->setCurrentIndex(!linha.isEmpty() && linha.value(u"operadora_ans"_s).toString() == u"N"_s ? 1 : 0);

    // AplicarRegraOPS moves the focus and can empty the registration, so it must not run until
    // FirstShow has cleared m_carregando.
    connect(m_cbOperadoraANS, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            AplicarRegraOPS();
    });
    connect(m_edtRegistroANS, &QLineEdit::editingFinished, this, &TFrmOperadoraANS::SairRegistro);
    connect(m_edtNome, &QLineEdit::editingFinished, this, &TFrmOperadoraANS::SairNome);
}

void TFrmOperadoraANS::FirstShow()
{
    // The stored registration has to be remembered before AplicarRegraOPS runs, which empties the
    // field for a "Não" entry. For a new entry m_registroAnterior stays empty.
    if (Inserindo())
        m_edtCNPJ->setFocus();
    else
        m_registroAnterior = m_edtRegistroANS->text().trimmed();
    m_carregando = false;
    AplicarRegraOPS();
}

// Unlocks first and locks again only for "Não", so both directions work from one path. The cleared
// number does not come back with "Sim". The test reads the caption shown, not the item data, so a
// changed caption would break it.
void TFrmOperadoraANS::AplicarRegraOPS()
{
    m_edtRegistroANS->setReadOnly(false);
    m_edtRegistroANS->setFocus();
    if (KVString::ToUpper(m_cbOperadoraANS->currentText()) == u"NÃO"_s) {
        m_edtRegistroANS->clear();
        m_edtRegistroANS->setReadOnly(true);
        m_edtCNPJ->setFocus();
    }
}

void TFrmOperadoraANS::SairRegistro()
{
    if (!KVString::Empty(m_edtRegistroANS->text()))
        m_edtRegistroANS->setText(CadastroOPSNOPS::NormalizarRegistro(m_edtRegistroANS->text()));
}

// Suggests a trade name only while that field is blank, so one the user typed survives a later
// change of the name.
void TFrmOperadoraANS::SairNome()
{
    if (KVString::Empty(m_edtNomeFantasia->text()))
        m_edtNomeFantasia->setText(CadastroOPSNOPS::NomeFantasiaSugerido(m_edtNome->text()));
}

// The combo contributes its item data, "S" or "N", not the caption "Sim" or "Não".
void TFrmOperadoraANS::preencher(TTB_OperadoraModel &model) const
{
    model.SetValue(u"Nome"_s, m_edtNome->text().trimmed());
    model.SetValue(u"Nome_Fantasia"_s, m_edtNomeFantasia->text().trimmed());
    model.SetValue(u"Id_operadora"_s, m_edtRegistroANS->text().trimmed());
    model.SetValue(u"cpf_cnpj"_s, KVString::RetornaNumerico(m_edtCNPJ->text()));
    model.SetValue(u"Operadora_ANS"_s, m_cbOperadoraANS->currentData().toString());
}

void TFrmOperadoraANS::Validar(TKVAlertList &alertas)
{
    TTB_OperadoraModel model;
    preencher(model);
    CadastroOPSNOPS::Validar(model, Inserindo(), m_registroAnterior, alertas);
}

// The key comes from the row the dialog was opened with; -1 takes its place for a new entry.
void TFrmOperadoraANS::Gravar()
{
    TTB_OperadoraModel model;
    preencher(model);
    CadastroOPSNOPS::Gravar(model, Inserindo() ? -1 : m_linha.value(u"tb_operadoraid"_s).toInt());
}
