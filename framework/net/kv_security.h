#pragma once
// Credentials of a server or proxy.
#include <QString>

class TKVCredentials {
public:
    QString UserName;
    QString Password;
};
