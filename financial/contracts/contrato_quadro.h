#pragma once
// The contracts a benefit administrator administers in the current quarter (table
// Contrato), stipulated ("CES") or not ("CNE"): the two lists with their registered
// counterparts, the delete question and the entry rules of the edit dialog.
#include "entities/quadros/contrato_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TContratoLinha {
    qint64 contrato_id = 0;
    QString registro_ans;
    QString nome;     // empty when the counterpart is not registered
    QString cpf_cnpj; // likewise
    int quantidade_vida = 0;
    TKVCurrency valor;
};

namespace ContratoQuadro {

// The contracts of one type, counterparts not in TB_Operadora included, by registration.
QList<TContratoLinha> Carregar(const QString &TipoContrato);
// "Contrato Estipulado" for "CES", else "Contrato Não Estipulado".
QString Titulo(const QString &TipoContrato);
QString PerguntaExcluir(const TContratoEntity &Contrato);
// The dialog's alerts for the contract (empty when it may be saved).
QStringList Validar(bool Novo, const TContratoEntity &Contrato);

} // namespace ContratoQuadro
