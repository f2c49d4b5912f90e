#include "entities/model/kv_entity_attributes.h"

#include "framework/system/kv_system_strings.h"

int TKVTableDescription::PropertyIndex(const QString &name) const
{
    for (size_t i = 0; i < Properties.size(); ++i) {
        if (KVString::Equals(Properties[i].Name, name))
            return static_cast<int>(i);
    }
    return -1;
}

const TKVPropertyDescription *TKVTableDescription::Property(const QString &name) const
{
    const int i = PropertyIndex(name);
    return i < 0 ? nullptr : &Properties[static_cast<size_t>(i)];
}

namespace KVEntityRegistry {

const TKVTableDescription *Find(const QString &tableName)
{
    for (const TKVTableDescription *d : All()) {
        if (KVString::Equals(d->TableName, tableName))
            return d;
    }
    return nullptr;
}

} // namespace KVEntityRegistry
