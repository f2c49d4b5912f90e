#pragma once
// Server and proxy settings records used by the network code.
#include <QString>

class TKVServerBaseStruct {
public:
    virtual ~TKVServerBaseStruct() = default;
    QString Host;
    int Port = 0;
    QString Username;
    QString Password;
};

class TKVProxyServerStruct : public TKVServerBaseStruct {
public:
    bool EnableProxy = false;
};
