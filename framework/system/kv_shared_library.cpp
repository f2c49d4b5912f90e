#include "framework/system/kv_shared_library.h"

#include <dlfcn.h>

TKVSharedLibrary::TKVSharedLibrary(QStringList names) : m_names(std::move(names)) {}

bool TKVSharedLibrary::Load()
{
    if (m_tried)
        return m_handle != nullptr;
    m_tried = true;
    for (const QString &name : m_names) {
        m_handle = dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle)
            return true;
        const char *why = dlerror();
        m_error = why ? QString::fromLocal8Bit(why) : name;
    }
    return false;
}

void *TKVSharedLibrary::Symbol(const char *name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }
