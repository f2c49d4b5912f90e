#pragma once
// The whole-balance operations of the monthly trial-balance view: the dialogs it
// opens (windows of other parts through the view router by class name) and the
// recalculation with its progress window.
#include <QString>

class TBalanceteMensalController {
public:
    int ImportarBalancete(const QString &CompetenciaMensalID);
    int RestaurarContasExcluidas();
    void ExcluirContasSemMovimento(const QString &CompetenciaMensalID);
    void ExportarBalancete();
    void RecalcularSaldo(const QString &CompetenciaMensalID);
    int CopiarSaldoAnterior(const QString &CompetenciaMensalID);
    // For cooperatives only; 0 after telling any other operator so.
    int CriarContaAtoCooperativo();
    // The confirmation of the recalculation.
    bool VerificarContasSemMovimento(const QString &CompetenciaMensalID);
};
