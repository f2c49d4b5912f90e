#include "entities/quadros/apontamento_operadora.h"

#include "entities/quadros/quadro_valor.h"

using namespace Qt::StringLiterals;

namespace ApontamentoOperadora {

void Validar(const QString &operadoraANS, TKVAlertList &alertas)
{
    if (operadoraANS == QuadroValor::OperadoraAtual())
        alertas.AddError(u"Não pode fazer apontamento para a própria operadora."_s);
    if (operadoraANS.isEmpty())
        alertas.AddError(u"O código da operadora não foi informado."_s);
}

} // namespace ApontamentoOperadora
