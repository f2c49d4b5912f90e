/*
 * Edits one row of an account's balance breakdown in m_linha, which the caller reads through
 * Linha() once the dialog ends with OK. The constructor loads the row into the fields, applies the
 * REFIS rule and then connects the signals that keep the rule and the final balance up to date. On
 * OK, paraModelo copies the fields back, the row is validated, and a new row also gets its keys.
 * The dialog does not save the row itself.
 */
#include "financial/ui/in20/frm_tributo_saldo.h"

#include "financial/in20/in20_quadro.h"
#include "financial/in20/tributo_saldo_entity.h"
#include "financial/ui/in20/in20_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

// Builds the fields, loads the row and connects the signals last. The account arrives as text and
// serves for the heading and, in a new row, for the key.
TFrmTributoSaldo::TFrmTributoSaldo(const TTributo_SaldoModel &linha, const QString &idConta, bool novo, QWidget *parent)
    : TKVfrmDialogWH(parent), m_linha(linha), m_id_Conta(idConta), m_novo(novo)
{
    KVWidgets::Identify(this, u"TFrmTributoSaldo"_s, u"Discriminação do Saldo  - Passivo Tributário"_s, {620, 600});
    SetTextHeader(u"Discriminação por Tributo e por Período de Competência dos Valores registrados na Conta 1319 - "
                  "Conta-Corrente"_s);
    SetTextHeader(u"de Cooperados (Somente para Cooperativas)"_s);
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(14, 8, 14, 8);
    QWidget *a = ClientArea();
    const QString descricao = In20Quadro::DescricaoConta(idConta);
    m_lblConta = KVWidgets::Named(new QLabel(idConta + u" - "_s + (descricao.isEmpty() ? u"?"_s : descricao), a),
                                  u"lblConta"_s);
    form->addRow(u"Conta:"_s, m_lblConta);
    m_cbxTipoImposto = KVWidgets::Named(new QComboBox(a), u"cbxTipoImposto"_s);
    // The list shows code and description, while the code alone is kept as item data. findData
    // below and paraModelo both work with that data, so the visible text can change without
    // touching stored values.
    for (const TributoSaldo::TipoImposto &t : TributoSaldo::TiposImposto())
        m_cbxTipoImposto->addItem(t.Valor + u" - "_s + t.Descricao, t.Valor);
    form->addRow(u"Tipo Imposto:"_s, m_cbxTipoImposto);
    m_edtNomeImposto = KVWidgets::Named(new QLineEdit(a), u"edtNomeImposto"_s);
    KVCampoLimitado::Limitar(m_edtNomeImposto, 100);
    form->addRow(u"Denominação:"_s, m_edtNomeImposto);
    m_edtDataCompetencia = In20Campos::Data(a, u"edtDataCompetencia"_s);
    form->addRow(u"Período Competência do Tributo:"_s, m_edtDataCompetencia);
    m_edtDataAdesaoRefis = In20Campos::Data(a, u"edtDataAdesaoRefis"_s);
    form->addRow(u"Data Adesão REFIS:"_s, m_edtDataAdesaoRefis);
    m_edtQtdeParcelas = In20Campos::Contagem(a, u"edtQtdeParcelas"_s);
    form->addRow(u"Número Total de Parcelas:"_s, m_edtQtdeParcelas);
    m_edtValorTotalFinanciado = In20Campos::Valor(a, u"edtValorTotalFinanciado"_s);
    form->addRow(u"Valor Total Financiado:"_s, m_edtValorTotalFinanciado);
    m_edtValorTotalPago = In20Campos::Valor(a, u"edtValorTotalPago"_s);
    form->addRow(u"Valor Total Pago:"_s, m_edtValorTotalPago);
    m_edtQtdeParcelasDevidas = In20Campos::Contagem(a, u"edtQtdeParcelasDevidas"_s);
    form->addRow(u"Qtde Parcelas Devidas (Início de Trimestre):"_s, m_edtQtdeParcelasDevidas);
    m_edtQtdeParcelasPagas = In20Campos::Contagem(a, u"edtQtdeParcelasPagas"_s);
    form->addRow(u"Qtde Parcelas Pagas Trimestre:"_s, m_edtQtdeParcelasPagas);
    auto *nota = new QLabel(u"Campos habilitados somente se houver data Adesão REFIS"_s, a);
    nota->setStyleSheet(u"color: #0000FF"_s);
    form->addRow(QString(), nota);
    m_edtValorSaldoTrim = In20Campos::Valor(a, u"edtValorSaldoTrim"_s);
    form->addRow(u"Saldo Início Trimestre:"_s, m_edtValorSaldoTrim);
    m_edtValorPagoTrim = In20Campos::Valor(a, u"edtValorPagoTrim"_s);
    form->addRow(u"Valor Pago no Trimestre:"_s, m_edtValorPagoTrim);
    m_edtValorAtualMone = In20Campos::Valor(a, u"edtValorAtualMone"_s);
    form->addRow(u"Atualização Monetária:"_s, m_edtValorAtualMone);
    m_edtValorSaldoFinalTrim = In20Campos::Valor(a, u"edtValorSaldoFinalTrim"_s);
    form->addRow(u"Saldo Final Trimestre:"_s, m_edtValorSaldoFinalTrim);

    // The stored code is put in upper case before the search, so "dif" finds an entry coded "DIF".
    // A code that is not in the list, or an empty one, selects the first type, which paraModelo
    // then writes on OK.
    const int tipo = m_cbxTipoImposto->findData(m_linha.AsString(u"tipoImposto"_s).toUpper());
    m_cbxTipoImposto->setCurrentIndex(tipo < 0 ? 0 : tipo);
    m_edtNomeImposto->setText(m_linha.AsString(u"nomeImposto"_s));
    In20Campos::MostrarData(m_edtDataCompetencia, m_linha.AsDate(u"dataCompetencia"_s));
    In20Campos::MostrarData(m_edtDataAdesaoRefis, m_linha.AsDate(u"dataAdesaoRefis"_s));
    m_edtQtdeParcelas->setValue(m_linha.AsInteger(u"qtdeParcelas"_s));
    In20Campos::MostrarValor(m_edtValorTotalFinanciado, m_linha.AsCurrency(u"valorTotalFinanciado"_s));
    In20Campos::MostrarValor(m_edtValorTotalPago, m_linha.AsCurrency(u"valorTotalPago"_s));
    m_edtQtdeParcelasDevidas->setValue(m_linha.AsInteger(u"qtdeParcelasDevidas"_s));
    m_edtQtdeParcelasPagas->setValue(m_linha.AsInteger(u"qtdeParcelasPagas"_s));
    In20Campos::MostrarValor(m_edtValorSaldoTrim, m_linha.AsCurrency(u"valorSaldoTrim"_s));
    In20Campos::MostrarValor(m_edtValorPagoTrim, m_linha.AsCurrency(u"valorPagoTrim"_s));
    In20Campos::MostrarValor(m_edtValorAtualMone, m_linha.AsCurrency(u"valorAtualMone"_s));
    In20Campos::MostrarValor(m_edtValorSaldoFinalTrim, m_linha.AsCurrency(u"valorSaldoFinalTrim"_s));
    // Called explicitly because the signal is not connected yet, and an empty date would not
    // change the text and so would not raise it. It has to come after the installment fields are
    // loaded, so that values in a row without a REFIS date are zeroed too.
    AplicarRegraRefis();

    // textChanged reacts to each change, typed or set from code, so the rule follows the date as
    // it is entered instead of waiting for the field to be left.
    connect(m_edtDataAdesaoRefis, &QLineEdit::textChanged, this, [this] { AplicarRegraRefis(); });
    // The final balance is not in the list, so an amount typed there remains until one of these
    // three is edited.
    for (QDoubleSpinBox *e : {m_edtValorSaldoTrim, m_edtValorPagoTrim, m_edtValorAtualMone})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] { CalcularSaldoFinal(); });
}

// Opens or locks the five installment fields depending on whether the REFIS date reads as a valid
// date; text that is not a date counts as no date. Locking also zeroes the fields, so that
// paraModelo cannot store installment figures without a date.
void TFrmTributoSaldo::AplicarRegraRefis()
{
    const bool comRefis = In20Campos::LerData(m_edtDataAdesaoRefis).isValid();
    // Counts and amounts are different spin box classes, so they are handled through their common
    // base. That base has no setValue, which is why the zeroing below names each field.
    QAbstractSpinBox *campos[] = {m_edtQtdeParcelas,
                                  m_edtValorTotalFinanciado,
                                  m_edtValorTotalPago,
                                  m_edtQtdeParcelasDevidas,
                                  m_edtQtdeParcelasPagas};
    for (QAbstractSpinBox *c : campos) {
        c->setReadOnly(!comRefis);
        // Read-only alone would still let the fields take focus; NoFocus takes them out of the Tab
        // order and ignores clicks.
        c->setFocusPolicy(comRefis ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (!comRefis) {
        m_edtQtdeParcelas->setValue(0);
        m_edtValorTotalFinanciado->setValue(0);
        m_edtValorTotalPago->setValue(0);
        m_edtQtdeParcelasDevidas->setValue(0);
        m_edtQtdeParcelasPagas->setValue(0);
    }
}

// Uses the rule for breakdown rows, SaldoFinalDiscriminacao, which is separate from the one the
// account dialog applies to its totals. The result replaces whatever the final field held.
void TFrmTributoSaldo::CalcularSaldoFinal()
{
    In20Campos::MostrarValor(m_edtValorSaldoFinalTrim,
                             In20Quadro::SaldoFinalDiscriminacao(In20Campos::LerValor(m_edtValorSaldoTrim),
                                                                 In20Campos::LerValor(m_edtValorPagoTrim),
                                                                 In20Campos::LerValor(m_edtValorAtualMone)));
}

// Copies the fields into m_linha under the same names the constructor read. The keys are not
// touched here, so an existing row keeps its own. Dates that are empty or unreadable are written
// as an invalid QDate.
void TFrmTributoSaldo::paraModelo()
{
    m_linha.SetValue(u"tipoImposto"_s, m_cbxTipoImposto->currentData().toString());
    m_linha.SetValue(u"nomeImposto"_s, m_edtNomeImposto->text());
    m_linha.SetValue(u"dataCompetencia"_s, In20Campos::LerData(m_edtDataCompetencia));
    m_linha.SetValue(u"dataAdesaoRefis"_s, In20Campos::LerData(m_edtDataAdesaoRefis));
    m_linha.SetValue(u"qtdeParcelas"_s, m_edtQtdeParcelas->value());
    m_linha.SetValue(u"valorTotalFinanciado"_s, In20Campos::LerValor(m_edtValorTotalFinanciado));
    m_linha.SetValue(u"valorTotalPago"_s, In20Campos::LerValor(m_edtValorTotalPago));
    m_linha.SetValue(u"qtdeParcelasDevidas"_s, m_edtQtdeParcelasDevidas->value());
    m_linha.SetValue(u"qtdeParcelasPagas"_s, m_edtQtdeParcelasPagas->value());
    m_linha.SetValue(u"valorSaldoTrim"_s, In20Campos::LerValor(m_edtValorSaldoTrim));
    m_linha.SetValue(u"valorPagoTrim"_s, In20Campos::LerValor(m_edtValorPagoTrim));
    m_linha.SetValue(u"valorAtualMone"_s, In20Campos::LerValor(m_edtValorAtualMone));
    m_linha.SetValue(u"valorSaldoFinalTrim"_s, In20Campos::LerValor(m_edtValorSaldoFinalTrim));
}

// Validates the row and closes only if it passes. After a rejection m_linha already holds the
// rejected entries, but the dialog stays open and the next OK writes them afresh from the fields.
void TFrmTributoSaldo::btnOKClick()
{
    paraModelo();
    TTributo_Saldo saldo;
    // The check and the alert list have to come from the same saldo object, because the messages
    // belong to the check just made.
    if (!saldo.BLL().IsValid(m_linha, m_novo)) {
        const QString nome = TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString();
        KVWindows::AlertBox(saldo.BLL().GetAlertList(), nome, nome);
        return;
    }
    // Only a new row gets operator, quarter, account and sequence. An edited one must keep those
    // it came with, as they identify it.
    if (m_novo) {
        TKVApplication *app = TKVApplication::GetInstance();
        m_linha.SetValue(u"Id_operadora"_s, app->GetVar(KVAppVars::IdOperadora));
        m_linha.SetValue(u"Id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre));
        m_linha.SetValue(u"Id_Conta"_s, m_id_Conta);
        m_linha.SetValue(u"Sequencia"_s, TTributo_SaldoDAL().GetSequencia(m_id_Conta));
    }
    // Reached only with a valid row, as this is what accepts the dialog and lets the caller take
    // Linha().
    TKVfrmDialogWH::btnOKClick();
}
