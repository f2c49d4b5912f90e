#pragma once
// The checks and the run of the copy-previous-balances dialog: the quarters in which
// the chart of accounts changed are refused, the chosen quarter must exist for the
// operator, then the copy and the recalculation of the current quarter.
#include <QString>

namespace CopiaSaldoAnteriorView {

struct TRecusa {
    QString Texto;
    QString Titulo;
    bool Vazia() const { return Texto.isEmpty(); }
};
// trimestreEscolhido as the list shows it (with or without the slash).
TRecusa Verificar(const QString &trimestreAtual, const QString &trimestreEscolhido);
// Copies and recalculates, the operations showing their own errors; then the success
// box. False after an error.
bool Copiar(const QString &trimestreEscolhido);

} // namespace CopiaSaldoAnteriorView
