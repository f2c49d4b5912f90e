#pragma once
// What the trial-balance import asks of the readers of filed financial XML, which
// come later in the link order; the xml library registers these keys.
#include "framework/system/kv_service_registry.h"

#include <QString>
#include <functional>

namespace PeriodsXmlServices {

// One trial-balance entry of a filed XML; amounts as text with a decimal comma.
struct TLinhaBalanceteXML {
    QString Conta, Descricao, SaldoAnterior, Debitos, Creditos, SaldoFinal;
    int Linha = 0; // the line of the file where the entry stands
};

// The identification of a filed XML.
struct TIdentificacaoXML {
    bool Financeiro = false; // the file is a financial filing
    QString Registro;        // the operator's registration at the regulator
    QString Periodo;         // quarter YYYYQQ, or month YYYYMM in the monthly edition
};

// Checks the identification before any entry is read; raises to refuse the file.
using TConferirIdentificacao = std::function<void(const TIdentificacaoXML &)>;
// Takes one entry; the entries are given one at a time and not kept.
using TAoLerLinhaXML = std::function<void(const TLinhaBalanceteXML &)>;

// File -> its quarter.
inline constexpr TKVServiceKey<QString(const QString &arquivo)> GetTrimestreFromXML{
    "TZQLeDIOPSFinanceiroLib.GetTrimestreFromXML"};
// File and edition (true: monthly): the identification to conferir, then each entry of
// the trial balance to linha, in file order. An entry that is no trial-balance line
// (an empty element, one without an account) raises naming its line.
inline constexpr TKVServiceKey<void(
    const QString &arquivo, bool mensal, const TConferirIdentificacao &conferir, const TAoLerLinhaXML &linha)>
    LerBalancete{"TZQLeDIOPSFinanceiro.LerBalancete"};
inline constexpr TKVServiceKey<void(
    const QString &arquivo, bool mensal, const TConferirIdentificacao &conferir, const TAoLerLinhaXML &linha)>
    LerBalancete2016{"TZQLeDIOPSFinanceiro2016.LerBalancete"};

} // namespace PeriodsXmlServices
