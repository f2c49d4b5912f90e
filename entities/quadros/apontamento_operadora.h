#pragma once
// The other operator a row of a quadro points at by its registration (a stipulated
// contract, a co-responsibility balance): it must be given and must not be the
// current operator itself.
#include "framework/data/kv_windows_alert_list.h"

#include <QString>

namespace ApontamentoOperadora {

// Adds an error for each rule the registration (already trimmed) breaks.
void Validar(const QString &operadoraANS, TKVAlertList &alertas);

} // namespace ApontamentoOperadora
