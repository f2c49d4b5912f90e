// The libcrypto functions the program calls, defined here and forwarded to the library
// loaded on first use (see kv_crypto_library.h). This file is compiled on its own (no
// unity batch): the OpenSSL headers' declarations meet these definitions here only.
#include "framework/system/kv_crypto_library.h"

#include "framework/system/kv_shared_library.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

namespace KVCrypto {

namespace {

// The functions of the library the program uses, each named once; nullptr until it is loaded.
// clang-format off
#define KV_CRYPTO_FUNCTIONS(F) \
    F(EVP_CIPHER_CTX_new) F(EVP_CIPHER_CTX_free) F(EVP_CIPHER_CTX_ctrl) F(EVP_aes_256_gcm) F(EVP_EncryptInit_ex) \
    F(EVP_EncryptUpdate) F(EVP_EncryptFinal_ex) F(EVP_DecryptInit_ex) F(EVP_DecryptUpdate) F(EVP_DecryptFinal_ex) \
    F(RAND_bytes) F(BIO_new_mem_buf) F(BIO_free) F(PEM_read_bio_PUBKEY) F(EVP_PKEY_get_id) F(EVP_PKEY_free) \
    F(EVP_MD_CTX_new) F(EVP_MD_CTX_free) F(EVP_sha256) F(EVP_DigestVerifyInit) F(EVP_DigestVerify)
// clang-format on

struct TFuncoes {
    // The list is expanded twice, once for the members and once for their binding, so a new
    // forwarder below needs its function added to the list or f-> will not compile.
    KV_CRYPTO_FUNCTIONS(KV_LIBRARY_MEMBER)
    void Bind(TKVLibrarySymbols &symbols) { KV_CRYPTO_FUNCTIONS(KV_LIBRARY_BIND) }
};

// Static storage, so it starts zeroed; the callback in Library() fills it, and the forwarders
// reach it through funcoes().
TFuncoes funcoesCarregadas;

// Each forwarder asks this on every call and gets nullptr while the library is not loaded, which
// it turns into its own failure value.
const TFuncoes *funcoes() { return Library().Loaded() ? &funcoesCarregadas : nullptr; }

} // namespace

// What the program cannot do without the library, and the package to install.
const char kFaltando[] = "A biblioteca de criptografia (libcrypto) não pôde ser carregada, e sem ela o programa "
                         "não cifra nem decifra senhas nem confere assinaturas digitais. Instale o pacote da "
                         "biblioteca OpenSSL (libssl3) e tente de novo.";

TKVLibraryOnFirstUse &Library()
{
    // Built on the first call and kept until the program ends. The message has accented letters,
    // hence fromUtf8; the callback captures nothing because it writes to the table above.
    static TKVLibraryOnFirstUse biblioteca({QStringLiteral("libcrypto.so.3"), QStringLiteral("libcrypto.so")},
                                           QString::fromUtf8(kFaltando),
                                           [](TKVLibrarySymbols &symbols) { funcoesCarregadas.Bind(symbols); });
    return biblioteca;
}

} // namespace KVCrypto

// ---------------------------------------------------------------- the library's functions

using KVCrypto::funcoes;

extern "C" {

EVP_CIPHER_CTX *EVP_CIPHER_CTX_new(void)
{
    const auto *f = funcoes();
    // The call goes through the pointer in the table; without f-> the function would call itself.
    return f ? f->EVP_CIPHER_CTX_new() : nullptr;
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX *c)
{
    const auto *f = funcoes();
    // Without the library no context can have come from EVP_CIPHER_CTX_new, so there is nothing to
    // release.
    if (f && c)
        f->EVP_CIPHER_CTX_free(c);
}

int EVP_CIPHER_CTX_ctrl(EVP_CIPHER_CTX *ctx, int type, int arg, void *ptr)
{
    const auto *f = funcoes();
    // A null context, as EVP_CIPHER_CTX_new gives without the library, stops here with 0, so a
    // caller that checks only this result still sees the failure.
    return f && ctx ? f->EVP_CIPHER_CTX_ctrl(ctx, type, arg, ptr) : 0;
}

const EVP_CIPHER *EVP_aes_256_gcm(void)
{
    const auto *f = funcoes();
    // The cipher description belongs to the library; callers do not free it.
    return f ? f->EVP_aes_256_gcm() : nullptr;
}

int EVP_EncryptInit_ex(
    EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key, const unsigned char *iv)
{
    const auto *f = funcoes();
    // Only ctx is checked: a null cipher, key or iv is legal and means "keep what is set", which
    // lets GCM callers set the IV length between two calls.
    return f && ctx ? f->EVP_EncryptInit_ex(ctx, cipher, impl, key, iv) : 0;
}

int EVP_EncryptUpdate(EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl, const unsigned char *in, int inl)
{
    const auto *f = funcoes();
    // On 0 from the guard neither out nor *outl is written, so callers must not read them.
    return f && ctx ? f->EVP_EncryptUpdate(ctx, out, outl, in, inl) : 0;
}

int EVP_EncryptFinal_ex(EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl)
{
    const auto *f = funcoes();
    return f && ctx ? f->EVP_EncryptFinal_ex(ctx, out, outl) : 0;
}

int EVP_DecryptInit_ex(
    EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key, const unsigned char *iv)
{
    const auto *f = funcoes();
    return f && ctx ? f->EVP_DecryptInit_ex(ctx, cipher, impl, key, iv) : 0;
}

int EVP_DecryptUpdate(EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl, const unsigned char *in, int inl)
{
    const auto *f = funcoes();
    return f && ctx ? f->EVP_DecryptUpdate(ctx, out, outl, in, inl) : 0;
}

int EVP_DecryptFinal_ex(EVP_CIPHER_CTX *ctx, unsigned char *outm, int *outl)
{
    const auto *f = funcoes();
    // For GCM this is where the tag is checked: the plaintext from EVP_DecryptUpdate is not
    // authenticated until this returns 1. A missing library gives the same 0 as a wrong tag.
    return f && ctx ? f->EVP_DecryptFinal_ex(ctx, outm, outl) : 0;
}

int RAND_bytes(unsigned char *buf, int num)
{
    const auto *f = funcoes();
    // On 0 the buffer keeps its old contents, so the result must be checked before the bytes serve
    // as a key or IV.
    return f ? f->RAND_bytes(buf, num) : 0;
}

BIO *BIO_new_mem_buf(const void *buf, int len)
{
    const auto *f = funcoes();
    // The BIO reads the caller's memory without copying it, so buf must outlive the BIO; a len of
    // -1 takes buf as a null-terminated string.
    return f ? f->BIO_new_mem_buf(buf, len) : nullptr;
}

int BIO_free(BIO *a)
{
    const auto *f = funcoes();
    return f && a ? f->BIO_free(a) : 0;
}

EVP_PKEY *PEM_read_bio_PUBKEY(BIO *out, EVP_PKEY **x, pem_password_cb *cb, void *u)
{
    const auto *f = funcoes();
    // The caller owns the returned key and releases it with EVP_PKEY_free; the BIO stays the
    // caller's to free as well.
    return f && out ? f->PEM_read_bio_PUBKEY(out, x, cb, u) : nullptr;
}

int EVP_PKEY_get_id(const EVP_PKEY *pkey)
{
    const auto *f = funcoes();
    // 0 is also OpenSSL's EVP_PKEY_NONE, so a missing key never matches a real key type.
    return f && pkey ? f->EVP_PKEY_get_id(pkey) : 0;
}

void EVP_PKEY_free(EVP_PKEY *pkey)
{
    const auto *f = funcoes();
    if (f && pkey)
        f->EVP_PKEY_free(pkey);
}

EVP_MD_CTX *EVP_MD_CTX_new(void)
{
    const auto *f = funcoes();
    return f ? f->EVP_MD_CTX_new() : nullptr;
}

void EVP_MD_CTX_free(EVP_MD_CTX *ctx)
{
    const auto *f = funcoes();
    if (f && ctx)
        f->EVP_MD_CTX_free(ctx);
}

const EVP_MD *EVP_sha256(void)
{
    const auto *f = funcoes();
    return f ? f->EVP_sha256() : nullptr;
}

int EVP_DigestVerifyInit(EVP_MD_CTX *ctx, EVP_PKEY_CTX **pctx, const EVP_MD *type, ENGINE *e, EVP_PKEY *pkey)
{
    const auto *f = funcoes();
    // A null type is passed on, since algorithms such as Ed25519 require it.
    return f && ctx ? f->EVP_DigestVerifyInit(ctx, pctx, type, e, pkey) : 0;
}

int EVP_DigestVerify(
    EVP_MD_CTX *ctx, const unsigned char *sigret, size_t siglen, const unsigned char *tbs, size_t tbslen)
{
    const auto *f = funcoes();
    // Only 1 means the signature matches. The library may also return a negative number on error,
    // so testing for nonzero would accept a failure; the guard's 0 reads as "does not match".
    return f && ctx ? f->EVP_DigestVerify(ctx, sigret, siglen, tbs, tbslen) : 0;
}

} // extern "C"
