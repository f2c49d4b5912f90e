#pragma once
// The other operator a row of a quadro points at by its registration (a stipulated
// contract, a co-responsibility balance): it must be given and must not be the
// current operator itself.
#include "entities/model/kv_entity_base.h"
#include "framework/data/kv_windows_alert_list.h"

#include <QString>

namespace ApontamentoOperadora {

// Adds an error for each rule the registration (already trimmed) breaks.
void Validar(const QString &operadoraANS, TKVAlertList &alertas);

// The rules of such a row as its edit dialog gives it: the registration in
// id_operadora_ANS as Validar checks it (trimmed first), then the amount in
// colunaValor, which must not be zero (semValor is the error when it is). True when
// no error was added.
bool ValidarComValor(const TKVTableModel &model,
                     const QString &colunaValor,
                     const QString &semValor,
                     TKVAlertList &alertas);

} // namespace ApontamentoOperadora
