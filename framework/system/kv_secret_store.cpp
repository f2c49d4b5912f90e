/*
 * Encrypts a text under a key kept in a file and turns the stored form back into clear text.
 * Protect and Unprotect first make sure that the crypto library is loaded, since making a key and
 * ciphering both call it, and then get the key from loadKey. The key is read from its file again
 * at each call, so a change made through SetKeyFile takes effect at the next one. Failures reach
 * the caller as EKVError, and the file name set there is state shared by the whole process without
 * a lock.
 */
#include "framework/system/kv_secret_store.h"

#include "framework/system/kv_crypto_library.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

const QString kMarker = QStringLiteral("kv1:");
// These sizes fix the stored layout: changing one makes the values already in the database
// unreadable. The 32 bytes are the 256 bits that EVP_aes_256_gcm takes as its key.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// A static inside a function is built at its first use, so the name can be set or read even while
// other globals are still being initialized.
QString &keyFileOverride()
{
    static QString name;
    return name;
}

// Frees the context on every way out, the throws included. ctx may be null, so both users test it
// before the first cipher call.
struct CipherCtx {
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// what is the Portuguese verb put into the sentence ("ler", "gravar"). Both arguments go in with
// one arg call, so a "%1" inside the file name is not replaced in turn.
EKVError keyError(const QString &what)
{
    return EKVError(
        QStringLiteral("Não foi possível %1 a chave de senhas desta instalação (%2).").arg(what, KVSecret::KeyFile()));
}

// The key's folder is the user's alone; one of another user is left as it is (the key
// file itself is checked).
void tightenFolder(const QString &folder)
{
    struct stat st {};
    const QByteArray path = QFile::encodeName(folder);
    if (::stat(path.constData(), &st) != 0)
        throw keyError(QStringLiteral("proteger"));
    // 077 picks the rights of group and others: 0755 leaves 055 and is changed to 0700, while 0700
    // leaves 0 and is not touched.
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        throw keyError(QStringLiteral("proteger"));
}

// The key of an existing file, which must be a regular file of this user (not a link);
// a looser mode, left by a copy or an older version, is tightened to 0600 before the
// key is used.
QByteArray readKeyFile(const QString &name)
{
    // O_NOFOLLOW makes the opening fail when the name itself is a link, and O_CLOEXEC keeps the
    // descriptor from programs started meanwhile.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw keyError(QStringLiteral("ler"));
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    struct stat st {};
    // Owner, type and mode are checked on the open descriptor, so they belong to the very file
    // that is read even if the name is replaced in between.
    if (::fstat(fd, &st) != 0)
        throw keyError(QStringLiteral("ler"));
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        throw EKVError(QStringLiteral("A chave de senhas desta instalação (%1) não é um arquivo do usuário atual.")
                           .arg(KVSecret::KeyFile()));
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        throw keyError(QStringLiteral("proteger"));
    QByteArray key(kKeySize + 1, '\0'); // one byte more tells a longer file
    qsizetype got = 0;
    // A read may return fewer bytes than asked, so it goes on until the end of the file or until
    // all 33 bytes are filled.
    while (got < key.size()) {
        const ssize_t n = ::read(fd, key.data() + got, size_t(key.size() - got));
        if (n < 0)
            throw keyError(QStringLiteral("ler"));
        if (n == 0)
            break;
        got += n;
    }
    // A key of 31 bytes or one of 33 and more is refused, never padded or cut to fit.
    if (got != kKeySize)
        throw keyError(QStringLiteral("ler"));
    key.truncate(kKeySize);
    return key;
}

// The installation's key, made on first use.
QByteArray loadKey()
{
    const QString name = KVSecret::KeyFile();
    const QString folder = QFileInfo(name).absolutePath();
    struct stat st {};
    // lstat also finds a link whose target is gone; it then goes to readKeyFile, which refuses it,
    // instead of being replaced by a new key.
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0) {
        tightenFolder(folder);
        return readKeyFile(name);
    }
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeySize) != 1)
        throw keyError(QStringLiteral("criar"));
    if (!QDir().mkpath(folder))
        throw keyError(QStringLiteral("gravar"));
    tightenFolder(folder);
    // The key goes to a temporary file that commit renames into place, so an interrupted write
    // leaves no partial key under the final name.
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly))
        throw keyError(QStringLiteral("gravar"));
    // Set before the key is written, so that its bytes never lie in a file with looser rights.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    // commit also fails when the write before it failed, which is why that result is not tested by
    // itself.
    if (!out.commit())
        throw keyError(QStringLiteral("gravar"));
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

EKVError decryptError()
{
    return EKVError(QStringLiteral("Não foi possível decifrar a senha gravada com a chave desta instalação. "
                                   "Informe a senha novamente nas opções."));
}

} // namespace

namespace KVSecret {

QString KeyFile()
{
    if (!keyFileOverride().isEmpty())
        return keyFileOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("senhas.key"));
}

void SetKeyFile(const QString &fileName) { keyFileOverride() = fileName; }

bool IsProtected(const QString &storedText) { return storedText.startsWith(kMarker); }

QString Protect(const QString &clearText)
{
    if (clearText.isEmpty())
        return QString();
    if (!KVCrypto::Library().Loaded())
        throw EKVError(KVCrypto::Library().MissingText());
    const QByteArray key = loadKey();
    const QByteArray plain = clearText.toUtf8();
    QByteArray nonce(kNonceSize, '\0');
    // GCM must not meet the same nonce twice under one key, so each call draws a new one; the same
    // password protected twice gives two different texts.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceSize) != 1)
        throw EKVError(QStringLiteral("Não foi possível cifrar a senha."));
    // GCM adds no padding: the cipher text is as long as the UTF-8 text.
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherCtx c;
    int len = 0;
    int total = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *n = reinterpret_cast<const unsigned char *>(nonce.constData());
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, k, n) == 1 &&
              EVP_EncryptUpdate(c.ctx,
                                reinterpret_cast<unsigned char *>(cipher.data()),
                                &len,
                                reinterpret_cast<const unsigned char *>(plain.constData()),
                                int(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(c.ctx, reinterpret_cast<unsigned char *>(cipher.data()) + total, &len) == 1;
    // The tag exists only after EVP_EncryptFinal_ex, so this step cannot move up.
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    if (!ok)
        throw EKVError(QStringLiteral("Não foi possível cifrar a senha."));
    // Unprotect cuts by this order. Eight ASCII letters give 12 + 8 + 16 = 36 bytes, 48 characters
    // in base64 and 52 with the marker.
    const QByteArray packed = nonce + cipher + tag;
    return kMarker + QString::fromLatin1(packed.toBase64());
}

QString Unprotect(const QString &storedText)
{
    if (!IsProtected(storedText))
        return storedText;
    const QByteArray raw = QByteArray::fromBase64(storedText.mid(kMarker.size()).toLatin1());
    // Below 28 bytes there is no room for nonce and tag, and the length of the cipher text
    // computed below would be negative.
    if (raw.size() < kNonceSize + kTagSize)
        throw decryptError();
    if (!KVCrypto::Library().Loaded())
        throw EKVError(KVCrypto::Library().MissingText());
    // If the key file is gone, a new key is made here; the tag then does not match and the user is
    // asked for the password again.
    const QByteArray key = loadKey();
    const QByteArray nonce = raw.left(kNonceSize);
    QByteArray tag = raw.right(kTagSize);
    const QByteArray cipher = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    QByteArray plain(cipher.size(), '\0');
    CipherCtx c;
    int len = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *n = reinterpret_cast<const unsigned char *>(nonce.constData());
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, k, n) == 1 &&
              EVP_DecryptUpdate(c.ctx,
                                reinterpret_cast<unsigned char *>(plain.data()),
                                &len,
                                reinterpret_cast<const unsigned char *>(cipher.constData()),
                                int(cipher.size())) == 1;
    const int total = len;
    // The tag must be set before EVP_DecryptFinal_ex, which compares it. Until that succeeds the
    // decrypted bytes are unverified and must not be returned.
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char *>(plain.data()) + total, &len) == 1;
    if (!ok)
        throw decryptError();
    return QString::fromUtf8(plain.left(total + len));
}

} // namespace KVSecret
