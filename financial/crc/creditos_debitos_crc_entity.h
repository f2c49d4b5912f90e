#pragma once
// One counterpart operator of parcel 1 of the credit-risk capital: the filing
// operator and quarter, the counterpart's registration and name and the nine amounts,
// one per template field Campo2 to Campo10 (column VL_CAMPO2 to VL_CAMPO10).
#include "framework/system/kv_system_currency.h"

#include <QString>

#include <array>

class TCreditosDebitosCRCEntity {
public:
    QString ID_OPERADORA;
    QString ID_TRIMESTRE;
    QString REGISTRO_ANS;
    QString NOME;
    TKVCurrency VL_CAMPO2;
    TKVCurrency VL_CAMPO3;
    TKVCurrency VL_CAMPO4;
    TKVCurrency VL_CAMPO5;
    TKVCurrency VL_CAMPO6;
    TKVCurrency VL_CAMPO7;
    TKVCurrency VL_CAMPO8;
    TKVCurrency VL_CAMPO9;
    TKVCurrency VL_CAMPO10;

    // The nine amounts in field order, VL_CAMPO2 first.
    std::array<TKVCurrency *, 9> Valores() { return valoresDe<TKVCurrency>(*this); }
    std::array<const TKVCurrency *, 9> Valores() const { return valoresDe<const TKVCurrency>(*this); }

private:
    template <typename Valor, typename Entidade>
    static std::array<Valor *, 9> valoresDe(Entidade &e)
    {
        return {&e.VL_CAMPO2,
                &e.VL_CAMPO3,
                &e.VL_CAMPO4,
                &e.VL_CAMPO5,
                &e.VL_CAMPO6,
                &e.VL_CAMPO7,
                &e.VL_CAMPO8,
                &e.VL_CAMPO9,
                &e.VL_CAMPO10};
    }
};
