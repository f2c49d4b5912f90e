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

// The functions of the library the program uses, each named once; nullptr until it is loaded.
// clang-format off
#define KV_CURL_FUNCTIONS(F) \
    F(curl_global_init) F(curl_easy_init) F(curl_easy_cleanup) F(curl_easy_perform) F(curl_easy_setopt) \
    F(curl_easy_getinfo) F(curl_easy_strerror) F(curl_slist_append) F(curl_slist_free_all)
// clang-format on

struct TFuncoes {
    KV_CURL_FUNCTIONS(KV_LIBRARY_MEMBER)
    void Bind(TKVLibrarySymbols &symbols) { KV_CURL_FUNCTIONS(KV_LIBRARY_BIND) }
};

TFuncoes funcoesCarregadas;

const TFuncoes *funcoes() { return Library().Loaded() ? &funcoesCarregadas : nullptr; }

} // namespace

// What the program cannot do without the library, and the package to install.
const char kFaltando[] = "A biblioteca de comunicação em rede (libcurl) não pôde ser carregada, e sem ela o "
                         "programa não se comunica pela rede. Instale o pacote da biblioteca libcurl "
                         "(libcurl4) e tente de novo.";

TKVLibraryOnFirstUse &Library()
{
    static TKVLibraryOnFirstUse biblioteca({QStringLiteral("libcurl.so.4"), QStringLiteral("libcurl.so")},
                                           QString::fromUtf8(kFaltando),
                                           [](TKVLibrarySymbols &symbols) { funcoesCarregadas.Bind(symbols); });
    return biblioteca;
}

} // namespace KVNetCurl

// ---------------------------------------------------------------- the library's functions

using KVNetCurl::funcoes;

extern "C" {

CURLcode curl_global_init(long flags)
{
    const auto *f = funcoes();
    return f ? f->curl_global_init(flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init(void)
{
    const auto *f = funcoes();
    return f ? f->curl_easy_init() : nullptr;
}

void curl_easy_cleanup(CURL *curl)
{
    const auto *f = funcoes();
    if (f && curl)
        f->curl_easy_cleanup(curl);
}

CURLcode curl_easy_perform(CURL *curl)
{
    const auto *f = funcoes();
    return f && curl ? f->curl_easy_perform(curl) : CURLE_FAILED_INIT;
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
        r = f->curl_easy_setopt(curl, option, va_arg(valor, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        r = f->curl_easy_setopt(curl, option, va_arg(valor, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        r = f->curl_easy_setopt(curl, option, va_arg(valor, void (*)(void)));
    else if (option < CURLOPTTYPE_BLOB)
        r = f->curl_easy_setopt(curl, option, va_arg(valor, curl_off_t));
    else
        r = f->curl_easy_setopt(curl, option, va_arg(valor, void *));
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
    return f->curl_easy_getinfo(curl, info, destino);
}

const char *curl_easy_strerror(CURLcode code)
{
    const auto *f = funcoes();
    return f ? f->curl_easy_strerror(code) : "libcurl não carregada";
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *text)
{
    const auto *f = funcoes();
    return f ? f->curl_slist_append(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist *list)
{
    const auto *f = funcoes();
    if (f && list)
        f->curl_slist_free_all(list);
}

} // extern "C"
