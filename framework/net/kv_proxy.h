#pragma once
// Proxy through which the e-mail client may connect.
#include "framework/net/kv_security.h"

#include <QString>

class TKVProxy {
public:
    QString Host;
    int Port = 0;
    TKVCredentials Credentials;
};
