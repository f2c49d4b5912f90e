/*
 * Declares two public checks that return nothing; the constructor hands the caller's context to
 * the base class by reference, and three private helpers return currency figures picked by column
 * name, type or identifier.
 */
#pragma once
// The premium sections: premiums to pass on and pecuniary premiums.
#include "validation/financial/valida_secao.h"

class TValidaContraprestacoes : public TValidaSecao {
public:
    explicit TValidaContraprestacoes(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarContraprestacaoRepassar();
    void ValidarContraprestacoesPecuniarias();

private:
    TKVCurrency GetTotalIdadeSaldoDias(const QString &Coluna, const QString &Tipo);
    TKVCurrency GetTotaisContraprestacoesPecuniarias(const QString &Coluna);
    TKVCurrency GetValorContraprestacoesPecuniarias(const QString &Coluna, const QString &Identificador);
    void ValidarLinhasContraprestacoesPecuniarias();
};
