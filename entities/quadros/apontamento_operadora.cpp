/*
 * Adds an error to the caller's alert list for each broken rule of a row that points at another
 * operator, with the registration tests shared by both entry points.
 */
#include "entities/quadros/apontamento_operadora.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace ApontamentoOperadora {

void Validar(const QString &operadoraANS, TKVAlertList &alertas)
{
    if (operadoraANS == QuadroValor::OperadoraAtual())
        alertas.AddError(u"Não pode fazer apontamento para a própria operadora."_s);
    if (operadoraANS.isEmpty())
        alertas.AddError(u"O código da operadora não foi informado."_s);
}

bool ValidarComValor(const TKVTableModel &model,
                     const QString &colunaValor,
                     const QString &semValor,
                     TKVAlertList &alertas)
{
    Validar(KVString::Trim(model.AsString(u"id_operadora_ANS"_s)), alertas);
    if (model.AsCurrency(colunaValor).IsZero())
        alertas.AddError(semValor);
    // Entries already in the list on entry count too, so only an empty list gives an answer about
    // this row alone.
    return alertas.Count() == 0;
}

} // namespace ApontamentoOperadora
