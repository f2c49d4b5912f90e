/*
 * Opens a shared library under the first name that loads, and looks its functions up once for the
 * process. Loaded does the work on its first call, and MissingText goes through Loaded, so it can
 * be asked first.
 */
#include "framework/system/kv_shared_library.h"

#include <dlfcn.h>

TKVSharedLibrary::TKVSharedLibrary(QStringList names) : m_names(std::move(names)) {}

bool TKVSharedLibrary::Load()
{
    // A failure is remembered too: the names are not tried again.
    if (m_tried)
        return m_handle != nullptr;
    m_tried = true;
    for (const QString &name : m_names) {
        // RTLD_NOW resolves the library's own references here, so an unmet one fails the load
        // instead of a later call.
        m_handle = dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle)
            return true;
        const char *why = dlerror();
        m_error = why ? QString::fromLocal8Bit(why) : name;
    }
    return false;
}

void *TKVSharedLibrary::Symbol(const char *name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

TKVLibraryOnFirstUse::TKVLibraryOnFirstUse(QStringList names,
                                           QString missing,
                                           std::function<void(TKVLibrarySymbols &)> bind)
    : m_library(std::move(names)), m_missing(std::move(missing)), m_bind(std::move(bind))
{
}

bool TKVLibraryOnFirstUse::Loaded()
{
    // Threads arriving meanwhile wait here, so they read m_loaded and m_error only after both are
    // settled.
    std::call_once(m_once, [this] {
        if (!m_library.Load()) {
            m_error = m_library.Error();
            return;
        }
        TKVLibrarySymbols symbols(m_library);
        m_bind(symbols);
        m_loaded = symbols.All();
        if (!m_loaded)
            m_error = QStringLiteral("a biblioteca encontrada não tem as funções de que o programa precisa");
    });
    return m_loaded;
}

QString TKVLibraryOnFirstUse::MissingText() { return Loaded() ? QString() : MissingText(m_error); }

QString TKVLibraryOnFirstUse::MissingText(const QString &loaderMessage) const
{
    QString text = m_missing;
    if (!loaderMessage.trimmed().isEmpty())
        text += QStringLiteral(" Detalhe: ") + loaderMessage.trimmed();
    return text;
}
