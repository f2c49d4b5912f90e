#pragma once
// Server-settings records handed to the connection registry and to the network code.
#include <QMap>
#include <QString>

// Database kinds a connection can be of, in the order the settings files use.
enum TKVDataDriver : int { ddAccess, ddPostgreSQL, ddMSSQL, ddFirebird, ddMySQL, ddOracle, ddDB2, ddSQLite };

class TKVServerBaseStruct {
public:
    virtual ~TKVServerBaseStruct() = default;
    QString Host;
    int Port = 0;
    QString Username;
    QString Password;
};

class TKVDatabaseServerStruct : public TKVServerBaseStruct {
public:
    TKVDataDriver DatabaseProvider = ddFirebird;
    QString DatabaseName;
    // Provider-specific options, option name -> value.
    QMap<QString, QString> Param;
};

class TKVProxyServerStruct : public TKVServerBaseStruct {
public:
    bool EnableProxy = false;
};
