#pragma once
// Fetches the street address of a postal code (CEP).
#include "framework/net/core_structs.h"
#include "framework/net/kv_api_server_client.h"

#include <memory>

class TEndereco {
public:
    // Works on a client configured by its owner (not owned); sets its route at once.
    explicit TEndereco(TKVAPIServerClient &client);

    // The address, or nothing with HasError and ErrorMessage set. Transport and
    // status errors of the call propagate (HasError then stays true).
    std::unique_ptr<TEnderecoStruct> GetCEP(const QString &CEP);

    bool HasError() const { return m_hasError; }
    QString ErrorMessage() const { return m_errorMessage; }

private:
    TKVAPIServerClient &m_client;
    bool m_hasError = false;
    QString m_errorMessage;
};
