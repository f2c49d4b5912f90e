// The libcurl functions the program calls, defined here and forwarded to the library
// loaded on first use (see kv_net_curl_library.h). This file is compiled on its own (no
// unity batch), so that the type-checking macros of <curl/curl.h> never meet these
// definitions.
#define CURL_DISABLE_TYPECHECK
#include "framework/net/kv_net_curl_library.h"

#include <curl/curl.h>

#include <cstdarg>

namespace KVNetCurl {

namespace {

// The functions of the library the program uses, each nullptr until it is loaded.
struct TFuncoes {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

TFuncoes funcoesCarregadas;

TKVLibraryOnFirstUse &biblioteca()
{
    static TKVLibraryOnFirstUse b(
        {QStringLiteral("libcurl.so.4"), QStringLiteral("libcurl.so")},
        QStringLiteral("A biblioteca de comunicação em rede (libcurl) não pôde ser carregada, e sem ela o "
                       "programa não se comunica pela rede. Instale o pacote da biblioteca libcurl "
                       "(libcurl4) e tente de novo."),
        [](TKVLibrarySymbols &s) {
            TFuncoes &f = funcoesCarregadas;
            s.Bind(f.globalInit, "curl_global_init");
            s.Bind(f.easyInit, "curl_easy_init");
            s.Bind(f.easyCleanup, "curl_easy_cleanup");
            s.Bind(f.easyPerform, "curl_easy_perform");
            s.Bind(f.easySetopt, "curl_easy_setopt");
            s.Bind(f.easyGetinfo, "curl_easy_getinfo");
            s.Bind(f.easyStrerror, "curl_easy_strerror");
            s.Bind(f.slistAppend, "curl_slist_append");
            s.Bind(f.slistFreeAll, "curl_slist_free_all");
        });
    return b;
}

const TFuncoes *funcoes() { return biblioteca().Loaded() ? &funcoesCarregadas : nullptr; }

} // namespace

bool LibraryLoaded() { return biblioteca().Loaded(); }

QString MissingText(const QString &loaderMessage) { return biblioteca().MissingText(loaderMessage); }

QString LibraryMissingText() { return biblioteca().MissingText(); }

} // namespace KVNetCurl

// ---------------------------------------------------------------- the library's functions

using KVNetCurl::funcoes;

extern "C" {

CURLcode curl_global_init(long flags)
{
    const auto *f = funcoes();
    return f ? f->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init(void)
{
    const auto *f = funcoes();
    return f ? f->easyInit() : nullptr;
}

void curl_easy_cleanup(CURL *curl)
{
    const auto *f = funcoes();
    if (f && curl)
        f->easyCleanup(curl);
}

CURLcode curl_easy_perform(CURL *curl)
{
    const auto *f = funcoes();
    return f && curl ? f->easyPerform(curl) : CURLE_FAILED_INIT;
}

// The one value after the option is read with the type the option's number gives, as
// libcurl itself reads it, and handed on with that type.
CURLcode curl_easy_setopt(CURL *curl, CURLoption option, ...)
{
    const auto *f = funcoes();
    if (!f || !curl)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list valor;
    va_start(valor, option);
    CURLcode r = CURLE_OK;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        r = f->easySetopt(curl, option, va_arg(valor, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        r = f->easySetopt(curl, option, va_arg(valor, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        r = f->easySetopt(curl, option, va_arg(valor, void (*)(void)));
    else if (option < CURLOPTTYPE_BLOB)
        r = f->easySetopt(curl, option, va_arg(valor, curl_off_t));
    else
        r = f->easySetopt(curl, option, va_arg(valor, void *));
    va_end(valor);
    return r;
}

// Every piece of information is written through the pointer that follows.
CURLcode curl_easy_getinfo(CURL *curl, CURLINFO info, ...)
{
    const auto *f = funcoes();
    if (!f || !curl)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list valor;
    va_start(valor, info);
    void *destino = va_arg(valor, void *);
    va_end(valor);
    return f->easyGetinfo(curl, info, destino);
}

const char *curl_easy_strerror(CURLcode code)
{
    const auto *f = funcoes();
    return f ? f->easyStrerror(code) : "libcurl não carregada";
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *text)
{
    const auto *f = funcoes();
    return f ? f->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist *list)
{
    const auto *f = funcoes();
    if (f && list)
        f->slistFreeAll(list);
}

} // extern "C"
