#pragma once
// The statement of the current monthly period: the chosen monthly reports, the trial
// balance first and the cash flow second, one after the other in one PDF file.
#include <QString>

class TDemonstrativoMensal {
public:
    bool Balancete = true;
    bool FluxoCaixa = true;

    bool AlgumRelatorio() const { return Balancete || FluxoCaixa; }
    // "Demonstrativo_Mensal_" + the period's report suffix + ".pdf".
    static QString NomeProposto();
    // Raises EKVError (also when no report is chosen); a file of that name is replaced
    // only by a complete statement.
    void Salvar(const QString &arquivo) const;
};
