/*
 * Declares one section validator whose public checks take no arguments and return nothing. They
 * work on the context given to the constructor, which is held by reference, so the context must
 * outlive the validator.
 */
#pragma once
// The intercâmbio sections against the trial balance.
#include "validation/financial/valida_secao.h"

class TValidaIntercambio : public TValidaSecao {
public:
    explicit TValidaIntercambio(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarIntercambio2010();
    void ValidarIntercambio2011();
    void ValidarIntercambio2012();
    void ValidarIntercambioEventual();

private:
    TKVCurrency SomaQuadroIntercambio(const QString &sql, const QString &tipo, const QString &cobertura);
    void CompararIntercambio(const QStringList &receber, const QStringList &pagar);
    void CompararIntercambioEventual(const QString &tipo, const QString &cobertura, const QStringList &contas);
    void ValidarIntercambioEventualReceber();
    void ValidarIntercambioEventualPagar();
};
