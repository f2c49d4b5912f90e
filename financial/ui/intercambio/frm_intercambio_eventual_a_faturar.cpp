/*
 * Edits the balance still to be billed for one cover, H or O, adding a row when the id is -1 and
 * changing a stored one otherwise. The constructor builds the form, and FirstShow fills it from
 * the DAL only when a stored row is edited. Conferir parses the typed balance, runs the entity's
 * validation and keeps the accepted cover and balance in members. Gravar writes just those
 * members, so it needs a Conferir that returned true before it.
 */
#include "financial/ui/intercambio/frm_intercambio_eventual_a_faturar.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TFrmIntercambioEventualAFaturar::TFrmIntercambioEventualAFaturar(int id, QWidget *parent)
    : TLinhaEditDialog(parent), m_id(id), m_state(id == -1 ? TKVDataSetState::Insert : TKVDataSetState::Edit)
{
    setObjectName(u"TFrmIntercambioEventualAFaturar"_s);
    setWindowTitle(u"Intercâmbio Eventual a Faturar"_s);
    auto *form = new QFormLayout(ClientArea());
    m_cbxTipo = KVWidgets::Named(new QComboBox(ClientArea()), u"cbxTipo"_s);
    m_cbxTipo->addItem(u"Hospitalar"_s, u"H"_s);
    m_cbxTipo->addItem(u"Odontológico"_s, u"O"_s);
    form->addRow(u"Tipo:"_s, m_cbxTipo);
    m_edtOdontologico = KVWidgets::Named(new QLineEdit(u"0,00"_s, ClientArea()), u"edtOdontologico"_s);
    m_edtOdontologico->setAlignment(Qt::AlignRight);
    m_edtOdontologico->setMinimumWidth(200);
    form->addRow(u"Saldo:"_s, m_edtOdontologico);
}

void TFrmIntercambioEventualAFaturar::FirstShow()
{
    m_cbxTipo->setEnabled(m_state == TKVDataSetState::Insert);
    QString cobertura;
    TKVCurrency saldo;
    // When the stored row can't be read, the form keeps its initial Hospitalar and "0,00", and
    // Conferir refuses that zero until a value is typed.
    if (m_state == TKVDataSetState::Edit && TIntercambio_Eventual().DAL().LerAFaturar(m_id, cobertura, saldo)) {
        // The indexes follow the addItem order in the constructor: 0 is H, 1 is O. A cover other
        // than "O" shows as Hospitalar.
        m_cbxTipo->setCurrentIndex(cobertura == u"O"_s ? 1 : 0);
        m_edtOdontologico->setText(saldo.ToString(2));
    }
    m_cbxTipo->setFocus();
}

bool TFrmIntercambioEventualAFaturar::Conferir()
{
    TKVCurrency saldo;
    try {
        saldo = ValorDigitado::Ler(m_edtOdontologico->text());
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Valor Saldo Inválido"_s, KVMsg::IconWarning);
        return false;
    }
    if (saldo.IsZero()) {
        KVWindows::MessageBox(u"Informe o valor do saldo"_s, u"Valor Saldo Inválido"_s, KVMsg::IconWarning);
        return false;
    }
    const QString cobertura = m_cbxTipo->currentData().toString();
    TIntercambio_Eventual facade;
    // Operator and quarter come from the current context, not from the form; type "F" is what sets
    // these rows apart from "R" and "P".
    facade.Model().SetValue(u"Id_operadora"_s, QuadroValor::OperadoraAtual());
    facade.Model().SetValue(u"Id_trimestre"_s, QuadroValor::TrimestreAtual());
    facade.Model().SetValue(u"Tipo"_s, u"F"_s);
    facade.Model().SetValue(u"saldoIntercambio"_s, saldo);
    facade.Model().SetValue(u"tipoCobertura"_s, cobertura);
    if (!facade.BLL().IsValid(facade.Model(), m_state == TKVDataSetState::Insert)) {
        IntercambioJanela::MostrarAlertas(facade.BLL().GetAlertList());
        return false;
    }
    // Assigned only after the last check, so a refused entry never replaces values accepted
    // earlier.
    m_saldo = saldo;
    m_cobertura = cobertura;
    return true;
}

void TFrmIntercambioEventualAFaturar::Gravar()
{
    TIntercambio_Eventual().DAL().GravarAFaturar(m_cobertura, m_saldo, m_id);
}
