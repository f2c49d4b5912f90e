#pragma once
// The order in which the windows run the passes of the trial-balance import and
// where they stop: the import wizard (from a file) and the windows that check a
// stored quarter again (from the stored trial balance) share it.
#include "periods/import/zq_importa_balancete.h"

#include <QString>
#include <QStringList>
#include <functional>

enum class TResultadoImportacao {
    Concluida,      // pass 5 saved the trial balance
    ParouEmAlertas, // a pass found problems and the run stopped there
    Cancelada,      // the user cancelled in the progress window
};

namespace ImportaBalanceteExecucao {

// Shows the findings in the work table; continuar says whether the user may go
// on. True when the user chose to go on.
using TMostrarErros = std::function<bool(bool continuar)>;

// Who tells the user that the accounts could not be checked against the quarter's
// chart (TZQImportaBalancete::AvisoPlano): the run, in a warning box, or its caller,
// which says it once among its own findings (the financial validation).
enum class TAvisoPlano { NaCaixa, PeloChamador };

// Pass 1 (or, without a file, the stored quarter), then passes 2 to 5, each only
// after the previous one returned true: the errors of passes 1, 3 and 4 are shown
// and stop the run (warnings alone do not); those of pass 2 are shown first in a
// warning box and the run goes on only when the user continues. Exceptions of the
// passes reach the caller.
TResultadoImportacao Executar(TZQImportaBalancete &motor,
                              bool doArquivo,
                              const TMostrarErros &mostrarErros,
                              TAvisoPlano avisoPlano = TAvisoPlano::NaCaixa);

// Tells the user which lines the run leaves out after they chose to go on.
void DizerLinhasDeixadasDeFora(const QStringList &linhas);

} // namespace ImportaBalanceteExecucao

// One row of the work table as the error window lists it.
struct TLinhaBalanceteTMP {
    QString Conta, Descricao, TipoAlerta, DescricaoErro;
    QString SaldoInicial, Debito, Credito, SaldoFinal; // exact decimal texts
    bool ErroOuAviso() const { return TipoAlerta == QLatin1String("E") || TipoAlerta == QLatin1String("A"); }
};

namespace BalanceteTMPLista {
// Every row of the work table, ordered by account.
QList<TLinhaBalanceteTMP> Ler();
} // namespace BalanceteTMPLista
