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

// The functions of the library the program uses, each nullptr until it is loaded.
struct TFuncoes {
    decltype(&EVP_CIPHER_CTX_new) cipherCtxNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipherCtxFree = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) cipherCtxCtrl = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&RAND_bytes) randBytes = nullptr;
    decltype(&BIO_new_mem_buf) bioNewMemBuf = nullptr;
    decltype(&BIO_free) bioFree = nullptr;
    decltype(&PEM_read_bio_PUBKEY) pemReadPubkey = nullptr;
    decltype(&EVP_PKEY_get_id) pkeyGetId = nullptr;
    decltype(&EVP_PKEY_free) pkeyFree = nullptr;
    decltype(&EVP_MD_CTX_new) mdCtxNew = nullptr;
    decltype(&EVP_MD_CTX_free) mdCtxFree = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_DigestVerifyInit) digestVerifyInit = nullptr;
    decltype(&EVP_DigestVerify) digestVerify = nullptr;
};

TFuncoes funcoesCarregadas;

TKVLibraryOnFirstUse &biblioteca()
{
    static TKVLibraryOnFirstUse b(
        {QStringLiteral("libcrypto.so.3"), QStringLiteral("libcrypto.so")},
        QStringLiteral("A biblioteca de criptografia (libcrypto) não pôde ser carregada, e sem ela o programa "
                       "não cifra nem decifra senhas nem confere assinaturas digitais. Instale o pacote da "
                       "biblioteca OpenSSL (libssl3) e tente de novo."),
        [](TKVLibrarySymbols &s) {
            TFuncoes &f = funcoesCarregadas;
            s.Bind(f.cipherCtxNew, "EVP_CIPHER_CTX_new");
            s.Bind(f.cipherCtxFree, "EVP_CIPHER_CTX_free");
            s.Bind(f.cipherCtxCtrl, "EVP_CIPHER_CTX_ctrl");
            s.Bind(f.aes256Gcm, "EVP_aes_256_gcm");
            s.Bind(f.encryptInit, "EVP_EncryptInit_ex");
            s.Bind(f.encryptUpdate, "EVP_EncryptUpdate");
            s.Bind(f.encryptFinal, "EVP_EncryptFinal_ex");
            s.Bind(f.decryptInit, "EVP_DecryptInit_ex");
            s.Bind(f.decryptUpdate, "EVP_DecryptUpdate");
            s.Bind(f.decryptFinal, "EVP_DecryptFinal_ex");
            s.Bind(f.randBytes, "RAND_bytes");
            s.Bind(f.bioNewMemBuf, "BIO_new_mem_buf");
            s.Bind(f.bioFree, "BIO_free");
            s.Bind(f.pemReadPubkey, "PEM_read_bio_PUBKEY");
            s.Bind(f.pkeyGetId, "EVP_PKEY_get_id");
            s.Bind(f.pkeyFree, "EVP_PKEY_free");
            s.Bind(f.mdCtxNew, "EVP_MD_CTX_new");
            s.Bind(f.mdCtxFree, "EVP_MD_CTX_free");
            s.Bind(f.sha256, "EVP_sha256");
            s.Bind(f.digestVerifyInit, "EVP_DigestVerifyInit");
            s.Bind(f.digestVerify, "EVP_DigestVerify");
        });
    return b;
}

const TFuncoes *funcoes() { return biblioteca().Loaded() ? &funcoesCarregadas : nullptr; }

} // namespace

bool LibraryLoaded() { return biblioteca().Loaded(); }

QString MissingText(const QString &loaderMessage) { return biblioteca().MissingText(loaderMessage); }

QString LibraryMissingText() { return biblioteca().MissingText(); }

} // namespace KVCrypto

// ---------------------------------------------------------------- the library's functions

using KVCrypto::funcoes;

extern "C" {

EVP_CIPHER_CTX *EVP_CIPHER_CTX_new(void)
{
    const auto *f = funcoes();
    return f ? f->cipherCtxNew() : nullptr;
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX *c)
{
    const auto *f = funcoes();
    if (f && c)
        f->cipherCtxFree(c);
}

int EVP_CIPHER_CTX_ctrl(EVP_CIPHER_CTX *ctx, int type, int arg, void *ptr)
{
    const auto *f = funcoes();
    return f && ctx ? f->cipherCtxCtrl(ctx, type, arg, ptr) : 0;
}

const EVP_CIPHER *EVP_aes_256_gcm(void)
{
    const auto *f = funcoes();
    return f ? f->aes256Gcm() : nullptr;
}

int EVP_EncryptInit_ex(
    EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key, const unsigned char *iv)
{
    const auto *f = funcoes();
    return f && ctx ? f->encryptInit(ctx, cipher, impl, key, iv) : 0;
}

int EVP_EncryptUpdate(EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl, const unsigned char *in, int inl)
{
    const auto *f = funcoes();
    return f && ctx ? f->encryptUpdate(ctx, out, outl, in, inl) : 0;
}

int EVP_EncryptFinal_ex(EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl)
{
    const auto *f = funcoes();
    return f && ctx ? f->encryptFinal(ctx, out, outl) : 0;
}

int EVP_DecryptInit_ex(
    EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, ENGINE *impl, const unsigned char *key, const unsigned char *iv)
{
    const auto *f = funcoes();
    return f && ctx ? f->decryptInit(ctx, cipher, impl, key, iv) : 0;
}

int EVP_DecryptUpdate(EVP_CIPHER_CTX *ctx, unsigned char *out, int *outl, const unsigned char *in, int inl)
{
    const auto *f = funcoes();
    return f && ctx ? f->decryptUpdate(ctx, out, outl, in, inl) : 0;
}

int EVP_DecryptFinal_ex(EVP_CIPHER_CTX *ctx, unsigned char *outm, int *outl)
{
    const auto *f = funcoes();
    return f && ctx ? f->decryptFinal(ctx, outm, outl) : 0;
}

int RAND_bytes(unsigned char *buf, int num)
{
    const auto *f = funcoes();
    return f ? f->randBytes(buf, num) : 0;
}

BIO *BIO_new_mem_buf(const void *buf, int len)
{
    const auto *f = funcoes();
    return f ? f->bioNewMemBuf(buf, len) : nullptr;
}

int BIO_free(BIO *a)
{
    const auto *f = funcoes();
    return f && a ? f->bioFree(a) : 0;
}

EVP_PKEY *PEM_read_bio_PUBKEY(BIO *out, EVP_PKEY **x, pem_password_cb *cb, void *u)
{
    const auto *f = funcoes();
    return f && out ? f->pemReadPubkey(out, x, cb, u) : nullptr;
}

int EVP_PKEY_get_id(const EVP_PKEY *pkey)
{
    const auto *f = funcoes();
    return f && pkey ? f->pkeyGetId(pkey) : 0;
}

void EVP_PKEY_free(EVP_PKEY *pkey)
{
    const auto *f = funcoes();
    if (f && pkey)
        f->pkeyFree(pkey);
}

EVP_MD_CTX *EVP_MD_CTX_new(void)
{
    const auto *f = funcoes();
    return f ? f->mdCtxNew() : nullptr;
}

void EVP_MD_CTX_free(EVP_MD_CTX *ctx)
{
    const auto *f = funcoes();
    if (f && ctx)
        f->mdCtxFree(ctx);
}

const EVP_MD *EVP_sha256(void)
{
    const auto *f = funcoes();
    return f ? f->sha256() : nullptr;
}

int EVP_DigestVerifyInit(EVP_MD_CTX *ctx, EVP_PKEY_CTX **pctx, const EVP_MD *type, ENGINE *e, EVP_PKEY *pkey)
{
    const auto *f = funcoes();
    return f && ctx ? f->digestVerifyInit(ctx, pctx, type, e, pkey) : 0;
}

int EVP_DigestVerify(
    EVP_MD_CTX *ctx, const unsigned char *sigret, size_t siglen, const unsigned char *tbs, size_t tbslen)
{
    const auto *f = funcoes();
    return f && ctx ? f->digestVerify(ctx, sigret, siglen, tbs, tbslen) : 0;
}

} // extern "C"
