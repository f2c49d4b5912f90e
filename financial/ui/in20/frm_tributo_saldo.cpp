#include "financial/ui/in20/frm_tributo_saldo.h"

#include "financial/in20/in20_quadro.h"
#include "financial/in20/tributo_saldo_entity.h"
#include "financial/ui/in20/in20_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_windows.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

TFrmTributoSaldo::TFrmTributoSaldo(const TTributo_SaldoModel &linha, const QString &idConta, bool novo, QWidget *parent)
    : TKVfrmDialogWH(parent), m_linha(linha), m_id_Conta(idConta), m_novo(novo)
{
    setObjectName(u"TFrmTributoSaldo"_s);
    setWindowTitle(u"Discriminação do Saldo  - Passivo Tributário"_s);
    resize(620, 600);
    SetTextHeader(u"Discriminação por Tributo e por Período de Competência dos Valores registrados na Conta 1319 - "
                  "Conta-Corrente"_s);
    SetTextHeader(u"de Cooperados (Somente para Cooperativas)"_s);
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(14, 8, 14, 8);
    QWidget *a = ClientArea();
    const QString descricao = In20Quadro::DescricaoConta(idConta);
    lblConta = new QLabel(idConta + u" - "_s + (descricao.isEmpty() ? u"?"_s : descricao), a);
    lblConta->setObjectName(u"lblConta"_s);
    form->addRow(u"Conta:"_s, lblConta);
    cbxTipoImposto = new QComboBox(a);
    cbxTipoImposto->setObjectName(u"cbxTipoImposto"_s);
    for (const TributoSaldo::TipoImposto &t : TributoSaldo::TiposImposto())
        cbxTipoImposto->addItem(t.Valor + u" - "_s + t.Descricao, t.Valor);
    form->addRow(u"Tipo Imposto:"_s, cbxTipoImposto);
    edtNomeImposto = new QLineEdit(a);
    edtNomeImposto->setObjectName(u"edtNomeImposto"_s);
    edtNomeImposto->setMaxLength(100);
    form->addRow(u"Denominação:"_s, edtNomeImposto);
    edtDataCompetencia = In20Campos::Data(a, u"edtDataCompetencia"_s);
    form->addRow(u"Período Competência do Tributo:"_s, edtDataCompetencia);
    edtDataAdesaoRefis = In20Campos::Data(a, u"edtDataAdesaoRefis"_s);
    form->addRow(u"Data Adesão REFIS:"_s, edtDataAdesaoRefis);
    edtQtdeParcelas = In20Campos::Contagem(a, u"edtQtdeParcelas"_s);
    form->addRow(u"Número Total de Parcelas:"_s, edtQtdeParcelas);
    edtValorTotalFinanciado = In20Campos::Valor(a, u"edtValorTotalFinanciado"_s);
    form->addRow(u"Valor Total Financiado:"_s, edtValorTotalFinanciado);
    edtValorTotalPago = In20Campos::Valor(a, u"edtValorTotalPago"_s);
    form->addRow(u"Valor Total Pago:"_s, edtValorTotalPago);
    edtQtdeParcelasDevidas = In20Campos::Contagem(a, u"edtQtdeParcelasDevidas"_s);
    form->addRow(u"Qtde Parcelas Devidas (Início de Trimestre):"_s, edtQtdeParcelasDevidas);
    edtQtdeParcelasPagas = In20Campos::Contagem(a, u"edtQtdeParcelasPagas"_s);
    form->addRow(u"Qtde Parcelas Pagas Trimestre:"_s, edtQtdeParcelasPagas);
    auto *nota = new QLabel(u"Campos habilitados somente se houver data Adesão REFIS"_s, a);
    nota->setStyleSheet(u"color: #0000FF"_s);
    form->addRow(QString(), nota);
    edtValorSaldoTrim = In20Campos::Valor(a, u"edtValorSaldoTrim"_s);
    form->addRow(u"Saldo Início Trimestre:"_s, edtValorSaldoTrim);
    edtValorPagoTrim = In20Campos::Valor(a, u"edtValorPagoTrim"_s);
    form->addRow(u"Valor Pago no Trimestre:"_s, edtValorPagoTrim);
    edtValorAtualMone = In20Campos::Valor(a, u"edtValorAtualMone"_s);
    form->addRow(u"Atualização Monetária:"_s, edtValorAtualMone);
    edtValorSaldoFinalTrim = In20Campos::Valor(a, u"edtValorSaldoFinalTrim"_s);
    form->addRow(u"Saldo Final Trimestre:"_s, edtValorSaldoFinalTrim);

    const int tipo = cbxTipoImposto->findData(m_linha.AsString(u"tipoImposto"_s).toUpper());
    cbxTipoImposto->setCurrentIndex(tipo < 0 ? 0 : tipo);
    edtNomeImposto->setText(m_linha.AsString(u"nomeImposto"_s));
    In20Campos::MostrarData(edtDataCompetencia, m_linha.AsDate(u"dataCompetencia"_s));
    In20Campos::MostrarData(edtDataAdesaoRefis, m_linha.AsDate(u"dataAdesaoRefis"_s));
    edtQtdeParcelas->setValue(m_linha.AsInteger(u"qtdeParcelas"_s));
    edtValorTotalFinanciado->setValue(m_linha.AsDouble(u"valorTotalFinanciado"_s));
    edtValorTotalPago->setValue(m_linha.AsDouble(u"valorTotalPago"_s));
    edtQtdeParcelasDevidas->setValue(m_linha.AsInteger(u"qtdeParcelasDevidas"_s));
    edtQtdeParcelasPagas->setValue(m_linha.AsInteger(u"qtdeParcelasPagas"_s));
    edtValorSaldoTrim->setValue(m_linha.AsDouble(u"valorSaldoTrim"_s));
    edtValorPagoTrim->setValue(m_linha.AsDouble(u"valorPagoTrim"_s));
    edtValorAtualMone->setValue(m_linha.AsDouble(u"valorAtualMone"_s));
    edtValorSaldoFinalTrim->setValue(m_linha.AsDouble(u"valorSaldoFinalTrim"_s));
    AplicarRegraRefis();

    connect(edtDataAdesaoRefis, &QLineEdit::textChanged, this, [this] { AplicarRegraRefis(); });
    for (QDoubleSpinBox *e : {edtValorSaldoTrim, edtValorPagoTrim, edtValorAtualMone})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] { CalcularSaldoFinal(); });
}

void TFrmTributoSaldo::AplicarRegraRefis()
{
    const bool comRefis = In20Campos::LerData(edtDataAdesaoRefis).isValid();
    QAbstractSpinBox *campos[] = {edtQtdeParcelas, edtValorTotalFinanciado, edtValorTotalPago, edtQtdeParcelasDevidas,
                                  edtQtdeParcelasPagas};
    for (QAbstractSpinBox *c : campos) {
        c->setReadOnly(!comRefis);
        c->setFocusPolicy(comRefis ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (!comRefis) {
        edtQtdeParcelas->setValue(0);
        edtValorTotalFinanciado->setValue(0);
        edtValorTotalPago->setValue(0);
        edtQtdeParcelasDevidas->setValue(0);
        edtQtdeParcelasPagas->setValue(0);
    }
}

void TFrmTributoSaldo::CalcularSaldoFinal()
{
    edtValorSaldoFinalTrim->setValue(In20Quadro::SaldoFinalDiscriminacao(
        edtValorSaldoTrim->value(), edtValorPagoTrim->value(), edtValorAtualMone->value()));
}

void TFrmTributoSaldo::paraModelo()
{
    m_linha.SetValue(u"tipoImposto"_s, cbxTipoImposto->currentData().toString());
    m_linha.SetValue(u"nomeImposto"_s, edtNomeImposto->text());
    m_linha.SetValue(u"dataCompetencia"_s, In20Campos::LerData(edtDataCompetencia));
    m_linha.SetValue(u"dataAdesaoRefis"_s, In20Campos::LerData(edtDataAdesaoRefis));
    m_linha.SetValue(u"qtdeParcelas"_s, edtQtdeParcelas->value());
    m_linha.SetValue(u"valorTotalFinanciado"_s, edtValorTotalFinanciado->value());
    m_linha.SetValue(u"valorTotalPago"_s, edtValorTotalPago->value());
    m_linha.SetValue(u"qtdeParcelasDevidas"_s, edtQtdeParcelasDevidas->value());
    m_linha.SetValue(u"qtdeParcelasPagas"_s, edtQtdeParcelasPagas->value());
    m_linha.SetValue(u"valorSaldoTrim"_s, edtValorSaldoTrim->value());
    m_linha.SetValue(u"valorPagoTrim"_s, edtValorPagoTrim->value());
    m_linha.SetValue(u"valorAtualMone"_s, edtValorAtualMone->value());
    m_linha.SetValue(u"valorSaldoFinalTrim"_s, edtValorSaldoFinalTrim->value());
}

void TFrmTributoSaldo::btnOKClick()
{
    paraModelo();
    TTributo_Saldo saldo;
    if (!saldo.BLL().IsValid(m_linha, m_novo)) {
        const QString nome = TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString();
        KVWindows::AlertBox(saldo.BLL().GetAlertList(), nome, nome);
        return;
    }
    if (m_novo) {
        TKVApplication *app = TKVApplication::GetInstance();
        m_linha.SetValue(u"Id_operadora"_s, app->GetVar(KVAppVars::IdOperadora));
        m_linha.SetValue(u"Id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre));
        m_linha.SetValue(u"Id_Conta"_s, m_id_Conta);
        m_linha.SetValue(u"Sequencia"_s, TTributo_SaldoDAL().GetSequencia(m_id_Conta));
    }
    TKVfrmDialogWH::btnOKClick();
}
