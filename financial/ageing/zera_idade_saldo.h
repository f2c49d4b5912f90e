#pragma once
// Clears the ageing quadro of one operator and quarter: every money cell of the
// chosen side or sides, computed rows and columns included, in the table generation
// of the quarter. Descriptions and rows stay.
#include "financial/ageing/foltra_types.h"

#include <QString>

class TZeraIdadeSaldo {
public:
    // The current operator and quarter of the application; both sides.
    TZeraIdadeSaldo();

    TTipoIdadeSaldo TipoIdadeSaldo() const { return m_tipoIdadeSaldo; }
    void SetTipoIdadeSaldo(TTipoIdadeSaldo value) { m_tipoIdadeSaldo = value; }

    // Payables first, then receivables, in one transaction: a failure leaves both
    // sides as they were and raises. A code between 200804 and 200901 clears nothing.
    bool Zerar();
    bool Zerar(const QString &OperadoraID, const QString &Trimestre);

private:
    QString m_operadoraID;
    QString m_trimestre;
    TTipoIdadeSaldo m_tipoIdadeSaldo = TTipoIdadeSaldo::tisTodos;
};
