#pragma once
// The guarantee assets of the current operator and quarter as the section views and
// their dialogs work on them: the rows of Ativo_Imobiliario and Ativo_Investimento,
// their checks, saving one row and deleting one.
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// One row by lower-case column name; NUMERIC columns as exact decimal text ("1500.5"),
// dates as QDate, a null column as a null value or no entry.
using TAtivoRegistro = QVariantMap;

namespace AtivoGarantidorDados {

// The rows of the current operator and quarter: real estate by RGI, investments by
// asset code (and custody, when PorCustodia).
QList<TAtivoRegistro> Imobiliarios();
QList<TAtivoRegistro> Investimentos(bool PorCustodia);

// The key a validation finding about one asset carries (the findings' "Chave"), with
// which the guarantee-asset views select its row: "imobiliario:" and the RGI, or
// "investimento:" and Ativo_InvestimentoID.
QString ChaveImobiliario(const QString &Rgi);
QString ChaveInvestimento(qint64 AtivoInvestimentoID);
struct TChaveAtivo {
    bool Imobiliario = false;
    QString Valor; // the RGI or the investment's key; empty when the text is no such key
};
TChaveAtivo LerChave(const QString &Chave);

// A new row of the layout before 2016 starts as the operator's own asset
// (tipo_ativo "Próprio"), real estate also outside the own network (rede_propria "N").
TAtivoRegistro NovoImobiliario();
TAtivoRegistro NovoInvestimento();

// The checks of the dialogs; the alerts are appended. The investment checks trim the
// asset code and "Tipo Outros" in the row first. From 2016: the business rule, a
// repeated custody and code, and a type of asset that does not exist (0 is none).
// Before 2016: the business rule and a type of asset that does not exist (0 included).
// While the list of types is missing a type above 0 is kept, with one warning.
void ValidarImobiliario(const TAtivoRegistro &Registro, TKVAlertList &Alertas);
void ValidarInvestimento2016(TAtivoRegistro &Registro, TKVAlertList &Alertas);
void ValidarInvestimento(TAtivoRegistro &Registro, TKVAlertList &Alertas);

// While TB_TIPO_BEM_INVESTIMENTO holds none of its types, its file is read from the
// reference folder now when it is there; empty when the list is installed afterwards,
// otherwise the one warning that says which file is missing and where it is looked for.
QString AvisoListaTiposAusente();
// The warning of the types kept without a description while the list is missing:
// aviso (AvisoListaTiposAusente), then what happens to them; with the one type.
QString AvisoTiposSemLista(const QString &aviso);
QString AvisoTipoBemSemLista(const QString &aviso, int tipo);
// What the dialogs show beside the typed type of asset: its description, "?" when the
// installed list lacks it, and while the list is missing that it is kept without one.
QString DescricaoTipoBem(const QString &Codigo);

// Writes the row for the current operator and quarter: real estate inserted when
// RgiOriginal is empty, else the row of that RGI updated; an investment without its
// key gets the next one (stored back into the row), and while the list of types is
// missing its type is kept in the list in the same transaction. Errors of the
// database propagate.
void SalvarImobiliario(TAtivoRegistro &Registro, const QString &RgiOriginal);
void SalvarInvestimento(TAtivoRegistro &Registro);
void ExcluirImobiliario(const QString &Rgi);
void ExcluirInvestimento(qint64 AtivoInvestimentoID);

// The questions of "Excluir"; the real-estate one names the address when ComEndereco.
QString PerguntaExcluirImobiliario(const TAtivoRegistro &Registro, bool ComEndereco);
QString PerguntaExcluirInvestimento(const TAtivoRegistro &Registro);
// The row of a list of real estate (Imobiliario) or of investments: its question and its delete.
QString PerguntaExcluir(const TAtivoRegistro &Registro, bool Imobiliario, bool ComEndereco);
void Excluir(const TAtivoRegistro &Registro, bool Imobiliario);

// The sum of a NUMERIC column over the rows.
TKVCurrency Soma(const QList<TAtivoRegistro> &Registros, const QString &Coluna);
// The sum of valor_contabil of the quarter's real estate.
TKVCurrency TotalValorContabilImobiliario();

// "Sim" for "S", "Não" for "N", the value otherwise.
QString SimNao(const QVariant &Valor);
// A NUMERIC column's value as money text ("1.234,56"); empty for null.
QString Dinheiro(const QVariant &Valor);
// The exact amount of a NUMERIC column's value (0 for null or unreadable).
TKVCurrency Valor(const QVariant &Valor);

} // namespace AtivoGarantidorDados
