#pragma once
// The postal-code lookup of the registration dialogs over the database module's API
// client. A failure is shown (the service's message under the communication-error
// title; an exception under the caller's title) and gives nothing.
#include "framework/net/core_structs.h"

#include <QString>
#include <memory>

namespace KVConsultaCEP {
std::unique_ptr<TEnderecoStruct> Consultar(const QString &cep, const QString &tituloDaExcecao);
} // namespace KVConsultaCEP
