#pragma once
// Lets a lower library call a service that a later library provides (quarter
// creation called from an entity rule, a section service called from a schema
// step). The later library registers the service when it is linked in; until
// then a call fails with a clear message and changes nothing.
#include "framework/system/kv_exception.h"

#include <QString>
#include <any>
#include <functional>
#include <map>

class KVServiceRegistry {
public:
    template <class Signature>
    static void Register(const QString &name, std::function<Signature> service)
    {
        services()[name.toLower()] = std::move(service);
    }

    static void Unregister(const QString &name) { services().erase(name.toLower()); }

    static bool IsRegistered(const QString &name) { return services().count(name.toLower()) > 0; }

    // Raises EKVError when the service is missing or registered with another signature.
    template <class Signature>
    static std::function<Signature> Get(const QString &name)
    {
        auto it = services().find(name.toLower());
        if (it == services().end())
            throw EKVError(QStringLiteral("O serviço \"") + name +
                           QStringLiteral("\" não está disponível nesta versão do programa."));
        if (auto fn = std::any_cast<std::function<Signature>>(&it->second))
            return *fn;
        throw EKVError(QStringLiteral("O serviço \"") + name + QStringLiteral("\" foi registrado com outra assinatura."));
    }

private:
    static std::map<QString, std::any> &services()
    {
        static std::map<QString, std::any> instance;
        return instance;
    }
};
