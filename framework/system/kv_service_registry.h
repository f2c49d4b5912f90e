#pragma once
// Lets a lower library call a service that a later library provides (quarter
// creation called from an entity rule, a section service called from a schema
// step). The later library registers the service when it is linked in; until
// then a call fails with a clear message and changes nothing.
//
// Each service is named once, by a typed key declared in the "..._services.h"
// header of the library that registers it (or of the lower library that calls
// it, when the later one comes after it in the link order):
//
//   inline constexpr TKVServiceKey<int()> MostrarBackupConfirma{"TUI.MostrarBackupConfirma"};
//   KVServiceRegistry::Register(MostrarBackupConfirma, [] { return 1; });
//   int r = KVServiceRegistry::Get(MostrarBackupConfirma)();
//
// Registering or calling with another signature does not compile.
#include "framework/system/kv_exception.h"

#include <QString>
#include <any>
#include <functional>
#include <map>
#include <type_traits>

template <class Signature>
struct TKVServiceKey {
    const char *name;
    QString Name() const { return QString::fromLatin1(name); }
};

class KVServiceRegistry {
public:
    // Replaces an earlier registration of the same name.
    template <class Signature>
    static void Register(const TKVServiceKey<Signature> &key, std::type_identity_t<std::function<Signature>> service)
    {
        services()[key.Name().toLower()] = std::move(service);
    }

    template <class Signature>
    static void Unregister(const TKVServiceKey<Signature> &key)
    {
        services().erase(key.Name().toLower());
    }

    template <class Signature>
    static bool IsRegistered(const TKVServiceKey<Signature> &key)
    {
        return services().count(key.Name().toLower()) > 0;
    }

    // Raises EKVError with NotFoundMessage when nothing registered the key; two keys
    // of one name with different signatures are refused the same way.
    template <class Signature>
    static std::function<Signature> Get(const TKVServiceKey<Signature> &key)
    {
        auto it = services().find(key.Name().toLower());
        if (it == services().end())
            throw EKVError(NotFoundMessage(key.Name()));
        if (auto fn = std::any_cast<std::function<Signature>>(&it->second))
            return *fn;
        throw EKVError(QStringLiteral("O serviço \"") + key.Name() +
                       QStringLiteral("\" foi registrado com outra assinatura."));
    }

    // The message of a service that this program does not have.
    static QString NotFoundMessage(const QString &name)
    {
        return QStringLiteral("O serviço \"") + name +
               QStringLiteral("\" não está disponível nesta versão do programa.");
    }

private:
    static std::map<QString, std::any> &services()
    {
        static std::map<QString, std::any> instance;
        return instance;
    }
};
