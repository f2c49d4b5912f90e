#pragma once
// What the trial-balance import asks of the readers of filed financial XML, which
// come later in the link order; the xml library registers these keys.
#include "framework/system/kv_service_registry.h"

#include <QList>
#include <QString>

namespace PeriodsXmlServices {

// One trial-balance entry of a filed XML; amounts as text with a decimal comma.
struct TLinhaBalanceteXML {
    QString Conta, Descricao, SaldoAnterior, Debitos, Creditos, SaldoFinal;
};

struct TBalanceteXML {
    bool Financeiro = false; // the file is a financial filing
    QString Registro;        // the operator's registration at the regulator
    QString Periodo;         // quarter YYYYQQ, or month YYYYMM in the monthly edition
    QList<TLinhaBalanceteXML> Linhas;
};

// File -> its quarter.
inline constexpr TKVServiceKey<QString(const QString &arquivo)> GetTrimestreFromXML{
    "TZQLeDIOPSFinanceiroLib.GetTrimestreFromXML"};
// File and edition (true: monthly) -> the identification and the trial balance.
inline constexpr TKVServiceKey<TBalanceteXML(const QString &arquivo, bool mensal)> LerBalancete{
    "TZQLeDIOPSFinanceiro.LerBalancete"};
inline constexpr TKVServiceKey<TBalanceteXML(const QString &arquivo, bool mensal)> LerBalancete2016{
    "TZQLeDIOPSFinanceiro2016.LerBalancete"};

} // namespace PeriodsXmlServices
