/*
 * A single public entry drives the private steps. Table and quadro names travel as arguments,
 * because the class declares no fields of its own and shares only the context.
 */
#pragma once
// The claims-provision movement sections.
#include "validation/financial/valida_secao.h"

class TValidaMovimentacaoPESL : public TValidaSecao {
public:
    explicit TValidaMovimentacaoPESL(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarMovimentacaoPESL();

private:
    bool ParametrizacaoMovPESLPreenchida();
    bool DataRegistroMovPESLInformada() const;
    void ObterMesesMovPESL(QStringList &Lista);
    void ValidarPreenchimentoMovPESL(const QString &Tabela, const QString &Quadro);
    void ValidarMesesMovPESL(const QString &Quadro);
    void ValidarSaldosMovPESL(const QString &Quadro);
};
