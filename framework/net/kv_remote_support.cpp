/*
 * Locates, fetches, verifies and launches an external tool described by installation settings.
 * DownloadTool fetches the file and passes it to CheckTool, which compares the digest, the
 * detached signature or both, and deletes the download if that fails. StartTool does no checking
 * of its own, so CheckTool or DownloadTool must have succeeded on the same path first. Settings
 * are read afresh at each use, and failures reach the caller as EKVError.
 */
#include "framework/net/kv_remote_support.h"

#include "framework/data/kv_structs.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_crypto_library.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace KVRemoteSupport {

namespace {
// Trimming makes a setting of blanks count as not configured.
QString setting(const char *name) { return KVString::Trim(KVNetSettings::Value(name)); }

QString publisher()
{
    const QString name = setting(KVNetSettings::RemoteToolPublisher);
    return name.isEmpty() ? QStringLiteral("o fornecedor configurado") : name;
}

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw EKVError(QStringLiteral("O aplicativo de acesso remoto \"%1\" não foi executado: %2").arg(path, why));
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    // An empty array is also what an empty file gives, so callers must look at ok to tell a failed
    // open.
    return *ok ? f.readAll() : QByteArray();
}

bool verifySignature(const QByteArray &data, const QByteArray &signature, const QByteArray &pem)
{
    // The BIO reads straight from the array's memory without copying it, so pem must outlive it.
    // The key parsed from it is independent and is freed separately.
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key)
        return false;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const int id = EVP_PKEY_id(key);
    // Ed25519 and Ed448 hash the message themselves, and OpenSSL requires a null digest for them;
    // other key types are verified over SHA-256.
    const EVP_MD *md = (id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    // OpenSSL reports a valid signature with 1 and may return 0 or a negative number otherwise, so
    // the result is compared with 1 and not merely tested for non-zero.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, md, nullptr, key) == 1 &&
                    EVP_DigestVerify(ctx,
                                     reinterpret_cast<const unsigned char *>(signature.constData()),
                                     size_t(signature.size()),
                                     reinterpret_cast<const unsigned char *>(data.constData()),
                                     size_t(data.size())) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}
} // namespace

QString DefaultToolPath()
{
    const QString name = setting(KVNetSettings::RemoteToolFileName);
    if (name.isEmpty())
        return QString();
    // Just the last part of the setting is used: "tools/remote.bin" gives "remote.bin", so a path
    // in the setting cannot lead out of the data folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QFileInfo(name).fileName());
}

bool DownloadConfigured() { return !setting(KVNetSettings::RemoteToolURL).isEmpty(); }

void CheckTool(const QString &path)
{
    // toHex produces lower-case digits, so a digest configured in upper case must be lowered
    // before the comparison.
    const QString digest = setting(KVNetSettings::RemoteToolSHA256).toLower();
    const QString keyFile = setting(KVNetSettings::RemoteToolPublisherKey);
    // With neither check configured the tool is refused, not accepted unchecked.
    if (digest.isEmpty() && keyFile.isEmpty())
        refuse(path,
               QStringLiteral("a verificação da assinatura do aplicativo não está configurada nesta instalação."));
    bool ok = false;
    const QByteArray data = readAll(path, &ok);
    if (!ok)
        refuse(path, QStringLiteral("o arquivo não pode ser lido."));
    // When both a digest and a key are configured, both must match; passing this one does not skip
    // the signature.
    if (!digest.isEmpty() &&
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex()) != digest)
        refuse(path, QStringLiteral("o arquivo não corresponde ao publicado por %1.").arg(publisher()));
    if (!keyFile.isEmpty()) {
        bool keyOk = false;
        const QByteArray pem = readAll(keyFile, &keyOk);
        if (!keyOk)
            refuse(path, QStringLiteral("a chave pública de %1 não pode ser lida.").arg(publisher()));
        // Must come before verifySignature, which calls OpenSSL directly.
        if (!KVCrypto::Library().Loaded())
            refuse(path, KVCrypto::Library().MissingText());
        bool sigOk = false;
        const QByteArray signature = readAll(path + QStringLiteral(".sig"), &sigOk);
        // The signature covers the same bytes that were hashed above; the file is not read a
        // second time.
        if (!sigOk || !verifySignature(data, signature, pem))
            refuse(path, QStringLiteral("o arquivo não tem uma assinatura digital válida de %1.").arg(publisher()));
    }
}

void DownloadTool(const QString &path, const TKVProxyServerStruct *proxy)
{
    const QString url = setting(KVNetSettings::RemoteToolURL);
    if (url.isEmpty())
        throw EKVError(QStringLiteral("O endereço de download do aplicativo de acesso remoto não está configurado."));
    // The folder may not exist on first use, and the download cannot create its file without it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    TKVWeb::Download(url, path, proxy, true);
    // The first download stays outside the try, because when it fails the previous file is still
    // in place and should be kept. From here on path holds the new file, so a missing signature or
    // a failed check removes both files and passes the original error on.
    try {
        if (!setting(KVNetSettings::RemoteToolPublisherKey).isEmpty())
            TKVWeb::Download(url + QStringLiteral(".sig"), path + QStringLiteral(".sig"), proxy, true);
        CheckTool(path);
    } catch (const EKVError &) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".sig"));
        throw;
    }
}

void StartTool(const QString &path)
{
    QFile file(path);
    // A freshly downloaded file normally lacks execute permission; the existing permissions are
    // kept and the owner's and user's are added.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // The absolute path avoids a search through PATH, and the tool runs in its own folder. Success
    // means it was launched, not that it went on to work.
    if (!QProcess::startDetached(QFileInfo(path).absoluteFilePath(), {}, QFileInfo(path).absolutePath()))
        throw EKVError(QStringLiteral("Não foi possível iniciar o aplicativo de acesso remoto \"%1\".").arg(path));
}

} // namespace KVRemoteSupport
