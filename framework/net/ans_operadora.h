#pragma once
// Fetches an operator's public registration data by its ANS registration.
#include "framework/net/kv_api_server_client.h"
#include "framework/data/kv_data_mem_table.h"

#include <memory>

class TANS_Operadora {
public:
    // Works on a client configured by its owner (not owned).
    explicit TANS_Operadora(TKVAPIServerClient &client) : m_client(client) {}

    // One row of operator data, or nothing (no data, or a firewall page: see HasError).
    // Transport and status errors of the call propagate.
    std::unique_ptr<TKVMemTable> GetANSOperadora(const QString &OperadoraID);

    bool HasError() const { return m_client.Response().HasError(); }
    const TKVAPIServerResponseError &JSONErro() const { return m_client.Response().ResponseError(); }

private:
    TKVAPIServerClient &m_client;
};
