#pragma once
// The database data module: the client of the maker's API server that the windows
// share, and the text of one column of a table row found by key.
#include "framework/net/kv_api_server_client.h"

#include <QString>
#include <QVariant>
#include <memory>

class Tdmdb2 {
public:
    // The module of the running program; created on first use, lives until the end.
    static Tdmdb2 *Instance();

    TKVAPIServerClient *APIClient() const { return m_apiClient.get(); }

    // Server and port from the application variable APIHost ("host" or "host:port";
    // a port that is not a number raises), product key and version of the
    // application object, time-outs of 5 and 10 seconds, and the API server's
    // credentials from the installation settings.
    void ConfigureAPIClient();

    // The text of column cReturnFieldName of the first row of cSearchTableName whose
    // cKeyFieldName equals the value; "?" when no row matches. The table and columns
    // must exist in the open database (names are never taken as SQL otherwise); the
    // value is a bound parameter. Raises EKVError for an unknown table or column.
    QString GetFieldValue(const QString &cKeyFieldName,
                          const QVariant &cKeyFieldValue,
                          const QString &cReturnFieldName,
                          const QString &cSearchTableName);

private:
    Tdmdb2();
    std::unique_ptr<TKVAPIServerClient> m_apiClient;
};
