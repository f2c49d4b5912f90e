#pragma once
// The rules of a monthly cash flow against the trial balance of the same period
// (FLC001, FLC002, FLC004; no FLC003), written through the run's core service under
// the quadro "Fluxo de Caixa". Both groups always run; a database error ends the run.
#include <QString>

class TValidaMensalCoreService;

class TValidaFluxoCaixaService {
public:
    inline static const QString Quadro = QStringLiteral("Fluxo de Caixa");

    void Executar(TValidaMensalCoreService &ValidaCore);

private:
    void caixaLiquido();
    void sinaisDasLinhas();

    TValidaMensalCoreService *m_validaCore = nullptr;
};
