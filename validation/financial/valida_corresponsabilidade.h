/*
 * Declares three checks that callers can run separately, each reporting through the base class;
 * the private readers supply the registration date and one 2018 event amount.
 */
#pragma once
// The co-responsibility sections: ceded, segregated and the 2018 events.
#include "validation/financial/valida_secao.h"

class TValidaCorresponsabilidade : public TValidaSecao {
public:
    explicit TValidaCorresponsabilidade(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarCorresponsabilidadeCedida();
    void ValidarContrapEventos2018();
    void ValidarSegregacaoCorresponsabilidade();

private:
    QDate lerDataRegistroCorrespCedida() const;
    TKVCurrency GetValorContrapEvento2018(const QString &PrePos);
};
