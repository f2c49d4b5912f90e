/*
 * Edits one intercâmbio row whose counterpart is found either by its operator code or by its CNPJ,
 * as the combo says. The constructor only builds and connects; the first showEvent loads the row,
 * and from then on m_carregou lets changes of the combo act. AplicarLayout opens the key field
 * that applies, and BuscarNome fills in the rest from the register. Conferir gathers the fields in
 * m_modelo and validates them, and Gravar writes that same model, so it relies on a Conferir that
 * returned true.
 */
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
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

// An empty linha means a new row, and m_inserindo keeps that answer for loading, validating and
// saving.
TFrmIntercambio::TFrmIntercambio(const QVariantMap &linha, const QString &Tipo, QWidget *parent)
    : TLinhaEditDialog(parent), m_linha(linha), m_tipo(Tipo), m_inserindo(linha.isEmpty())
{
    setObjectName(u"TFrmIntercambio"_s);
    setWindowTitle(u"Intercâmbio"_s);
    auto *form = new QFormLayout(ClientArea());
    m_dbeOperadoraAns = new QComboBox(ClientArea());
    m_dbeOperadoraAns->addItems({u"Sim"_s, u"Não"_s});
    m_dbeOperadoraAns->setObjectName(u"dbeOperadora_Ans"_s);
    form->addRow(u"É Operadora ANS:"_s, m_dbeOperadoraAns);
    form->addRow(u"Código Operadora:"_s,
                 IntercambioJanela::EditComBotao(
                     ClientArea(), m_dbeIdOperadora, m_btnIdOperadora, u"dbeId_Operadora"_s, u"btnId_Operadora"_s));
    KVCampoLimitado::Limitar(m_dbeIdOperadora, 6);
    form->addRow(u"CNPJ:"_s,
                 IntercambioJanela::EditComBotao(ClientArea(), m_dbeCNPJ, m_btnCNPJ, u"dbeCNPJ"_s, u"btnCNPJ"_s));
    // The mask's separators and blanks are part of text(), which is why cnpj() reduces it to
    // digits before a lookup or a save.
    m_dbeCNPJ->setInputMask(u"99.999.999/9999-99; "_s);
    m_edtNome = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNome"_s);
    m_edtNome->setReadOnly(true);
    m_edtNome->setMinimumWidth(360);
    form->addRow(u"Nome:"_s, m_edtNome);
    m_dbcSaldo = KVWidgets::Named(new QLineEdit(ClientArea()), u"dbcSaldo"_s);
    m_dbcSaldo->setAlignment(Qt::AlignRight);
    form->addRow(u"Saldo"_s, m_dbcSaldo);

    // Ignored until the row is loaded. Otherwise setting the combo in showEvent would clear the
    // code or look up a name while the fields are still half filled.
    connect(m_dbeOperadoraAns, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregou) {
            AplicarLayout();
            BuscarNome();
        }
    });
    connect(m_dbeIdOperadora, &QLineEdit::editingFinished, this, &TFrmIntercambio::SairCodigo);
    connect(m_dbeCNPJ, &QLineEdit::editingFinished, this, &TFrmIntercambio::BuscarNome);
    // When nothing is picked the typed code stays, and the lookup runs in either case so that the
    // name matches the field.
    connect(m_btnIdOperadora, &QToolButton::clicked, this, [this] {
        const QString escolhido = TFOLTRAPesquisa::OperadoraANS();
        if (!escolhido.isEmpty())
            m_dbeIdOperadora->setText(escolhido);
        BuscarNome();
    });
    connect(m_btnCNPJ, &QToolButton::clicked, this, [this] {
        const QString escolhido = TFOLTRAPesquisa::OperadoraANS2();
        if (!escolhido.isEmpty())
            m_dbeCNPJ->setText(escolhido);
        BuscarNome();
    });
}

// Loads the fields on the first show; a later show returns early and so keeps what the user has
// typed.
void TFrmIntercambio::showEvent(QShowEvent *event)
{
    TLinhaEditDialog::showEvent(event);
    if (m_carregou)
        return;
    setWindowTitle(m_tipo == u"R"_s ? u"Intercâmbio a RECEBER"_s : u"Intercâmbio a PAGAR"_s);
    // A new row starts as an operator. An old row without the flag is judged by its code: flag
    // empty and code "012345" gives "S", flag and code both empty gives "N".
    QString ops = m_linha.value(u"operadora_ans"_s).toString();
    if (m_inserindo) {
        ops = u"S"_s;
    } else if (KVString::Empty(ops)) {
        ops = u"S"_s;
        if (KVString::Empty(m_linha.value(u"id_operadora_ans"_s).toString()))
            ops = u"N"_s;
    }
    // Index 1 is "Não"; any value other than "N" selects "Sim".
    m_dbeOperadoraAns->setCurrentIndex(ops == u"N"_s ? 1 : 0);
    m_dbeIdOperadora->setText(m_linha.value(u"id_operadora_ans"_s).toString());
    m_dbeCNPJ->setText(m_linha.value(u"cnpj"_s).toString());
    m_dbcSaldo->setText(m_inserindo ? u"0,00"_s : QuadroValor::FromField(m_linha.value(u"saldo"_s)).ToString(2));
    // Set after the combo, whose handler has therefore done nothing so far; the two calls below do
    // that work once, with the fields complete.
    m_carregou = true;
    AplicarLayout();
    BuscarNome();
}

bool TFrmIntercambio::ehOperadora() const { return m_dbeOperadoraAns->currentIndex() == 0; }

QString TFrmIntercambio::cnpj() const { return KVString::RetornaNumerico(m_dbeCNPJ->text()); }

// Leaves one key editable and moves the focus to it. Without an operator the code is cleared, so
// that a code from the earlier choice is not saved; the CNPJ is kept here, and it is BuscarNome
// that may replace it.
void TFrmIntercambio::AplicarLayout()
{
    if (ehOperadora()) {
        m_dbeCNPJ->setReadOnly(true);
        m_btnCNPJ->setEnabled(false);
        m_dbeIdOperadora->setReadOnly(false);
        m_btnIdOperadora->setEnabled(true);
        m_dbeIdOperadora->setFocus();
    } else {
        m_dbeIdOperadora->clear();
        m_dbeIdOperadora->setReadOnly(true);
        m_btnIdOperadora->setEnabled(false);
        m_dbeCNPJ->setReadOnly(false);
        m_btnCNPJ->setEnabled(true);
        m_dbeCNPJ->setFocus();
    }
}

// Brings the code to the six-digit form before the lookup: "123" becomes "000123". An empty field
// is left empty, since padding would turn it into "000000".
void TFrmIntercambio::SairCodigo()
{
    if (ehOperadora() && !KVString::Empty(m_dbeIdOperadora->text()))
        m_dbeIdOperadora->setText(KVNumeric::StrZero(KVString::ToInteger(m_dbeIdOperadora->text().trimmed()), 6));
    BuscarNome();
}

// Looks the counterpart up by the key of the current mode and shows its name and CNPJ. The code
// field is not filled from the register when the search was by CNPJ.
void TFrmIntercambio::BuscarNome()
{
    TTB_Operadora registro;
    if (ehOperadora())
        registro.DAL().LoadByOperadoraID(registro.Model(), m_dbeIdOperadora->text().trimmed());
    else
        registro.DAL().LoadByCNPJ(registro.Model(), cnpj());
    // The record counts as not found when neither its CNPJ nor its code came back. Both key fields
    // are then emptied, the typed one included, so an unknown counterpart does not reach Conferir
    // as a typed key.
    if (KVString::Empty(registro.Model().AsString(u"cpf_cnpj"_s)) &&
        KVString::Empty(registro.Model().AsString(u"Id_operadora"_s))) {
        m_edtNome->setText(u"?"_s);
        m_dbeIdOperadora->clear();
        m_dbeCNPJ->clear();
        return;
    }
    m_edtNome->setText(registro.Model().AsString(u"Nome"_s));
    m_dbeCNPJ->setText(registro.Model().AsString(u"cpf_cnpj"_s));
}

// Collects the fields and validates them; false means the alerts were shown.
bool TFrmIntercambio::Conferir()
{
    // Each OK checks what is typed now, nothing kept from an earlier try.
    m_modelo = TIntercambioModel();
    TIntercambioModel &model = m_modelo;
    model.SetValue(u"Tipo"_s, m_tipo);
    model.SetValue(u"operadora_ANS"_s, ehOperadora() ? u"S"_s : u"N"_s);
    model.SetValue(u"Id_operadora_ANS"_s, m_dbeIdOperadora->text().trimmed());
    model.SetValue(u"cnpj"_s, cnpj());
    TKVAlertList alertas;
    try {
        // An amount that cannot be read becomes an alert instead of ending the check, so the user
        // sees it together with the messages of Validar.
        model.SetValue(u"Saldo"_s, ValorDigitado::Ler(m_dbcSaldo->text()));
    } catch (const EKVError &e) {
        alertas.AddError(e.message());
    }
    Intercambio::Validar(model, m_inserindo, alertas);
    if (alertas.Count() > 0) {
        IntercambioJanela::MostrarAlertas(alertas);
        return false;
    }
    return true;
}

// Inserts or updates from m_modelo, not from the fields. The id of an existing row comes from the
// map given to the constructor, as the model filled in Conferir does not carry it.
void TFrmIntercambio::Gravar()
{
    TIntercambio intercambio;
    if (m_inserindo)
        intercambio.DAL().Inserir(m_modelo);
    else
        intercambio.DAL().Alterar(m_linha.value(u"intercambioid"_s).toInt(), m_modelo);
}
