#pragma once
// The postal-code lookup of the registration dialogs over the database module's API
// client. A failure is shown (the service's message under the communication-error
// title; an exception under the caller's title) and gives nothing.
#include "framework/net/core_structs.h"

#include <QString>

class QLineEdit;
#include <memory>

namespace KVConsultaCEP {
std::unique_ptr<TEnderecoStruct> Consultar(const QString &cep, const QString &tituloDaExcecao);

// The registration dialogs' address button: the street, the district and the
// six-digit municipality code of the postal code into their editors (number,
// complement and postal code untouched); false, editors untouched, on a failure.
bool PreencherEndereco(const QString &cep, QLineEdit *logradouro, QLineEdit *bairro, QLineEdit *municipio);
} // namespace KVConsultaCEP
