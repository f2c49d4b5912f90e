/*
 * Runs password protection end to end against key files in temporary folders: a value is
 * protected, read back, altered, and read under another key, while the modes of the key file and
 * its folder are checked on disk. The key file setting is shared by the whole process, so a test
 * points KVSecret at its own path through KeyFileScope before the first call. Protecting a value
 * is also what brings libcrypto in, which the library test relies on.
 */
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_crypto_library.h"
#include "framework/system/kv_shared_library.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace system_secret_store_test {

namespace {
// Declare it after the TempFolder that holds the key: it is then destroyed first, and the setting
// is gone before the folder is.
struct KeyFileScope {
    explicit KeyFileScope(const QString &name) { KVSecret::SetKeyFile(name); }
    ~KeyFileScope() { KVSecret::SetKeyFile(QString()); }
};
} // namespace

TEST(SecretStore, ProtectsWithAPrivateKeyFileAndReadsOldClearValues)
{
    diops::test::TempFolder dir;
    const QString keyFile = dir.file(QStringLiteral("conf/senhas.key"));
    KeyFileScope scope(keyFile);
    const QString clear = QStringLiteral("s3nh@ çã;'");
    const QString stored = KVSecret::Protect(clear);
    EXPECT_TRUE(KVSecret::IsProtected(stored));
    EXPECT_FALSE(stored.contains(clear));
    EXPECT_NE(stored, KVSecret::Protect(clear)); // a new nonce every time
    EXPECT_EQ(KVSecret::Unprotect(stored), clear);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(keyFile) & others);
    EXPECT_EQ(KVSecret::Protect(QString()), QString());
    EXPECT_EQ(KVSecret::Unprotect(QStringLiteral("antiga")), QStringLiteral("antiga"));
    // Fifty letters of two UTF-8 bytes are 100 bytes, which alone make 136 base64 characters; with
    // the prefix and the nonce the stored text must still fit in 255.
    EXPECT_LE(KVSecret::Protect(QString(50, QChar(0x00E7))).size(), 255);

    // A changed value or another installation's key is refused, never returned garbled.
    QByteArray raw = QByteArray::fromBase64(stored.mid(4).toLatin1());
    // The first four characters are a prefix outside the base64, cut off before decoding and put
    // back after. Flipping one bit keeps length and encoding valid, so the refusal has to come
    // from an integrity check.
    raw[14] = char(raw[14] ^ 0x01);
    const QString tampered = stored.left(4) + QString::fromLatin1(raw.toBase64());
    EXPECT_THROW(KVSecret::Unprotect(tampered), EKVError);
    KVSecret::SetKeyFile(dir.file(QStringLiteral("outra.key")));
    EXPECT_THROW(KVSecret::Unprotect(stored), EKVError);
}

// libcrypto is loaded when a password is first protected; a library that cannot be loaded
// is told in Portuguese, naming the package, with the loader's reason.
TEST(SecretStore, TheCryptoLibraryIsLoadedAtFirstUseAndAMissingOneIsTold)
{
    TKVSharedLibrary faltando({QStringLiteral("libcrypto-que-nao-existe.so.3")});
    EXPECT_FALSE(faltando.Load());
    EXPECT_EQ(faltando.Symbol("EVP_CIPHER_CTX_new"), nullptr);
    // The loader's reason is passed in, so the message can be checked on a machine where the real
    // library loads.
    const QString texto = KVCrypto::Library().MissingText(faltando.Error());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("A biblioteca de criptografia (libcrypto) não pôde ser carregada")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("(libssl3)"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Detalhe: ") + faltando.Error())) << texto.toStdString();

    diops::test::TempFolder dir;
    KeyFileScope scope(dir.file(QStringLiteral("senhas.key")));
    EXPECT_EQ(KVSecret::Unprotect(KVSecret::Protect(QStringLiteral("x"))), QStringLiteral("x"));
    // Holds only after the round trip above, which forces the load.
    EXPECT_TRUE(KVCrypto::Library().Loaded());
    EXPECT_TRUE(KVCrypto::Library().MissingText().isEmpty());
}

TEST(SecretStore, KeyFileOfALooserModeIsTightenedBeforeUseAndALinkIsRefused)
{
    diops::test::TempFolder dir;
    const QString folder = dir.file(QStringLiteral("conf"));
    const QString keyFile = folder + QStringLiteral("/senhas.key");
    KeyFileScope scope(keyFile);
    const QString stored = KVSecret::Protect(QStringLiteral("segredo"));
    // Left readable by everybody, as a copy or an older version may leave it.
    const QFileDevice::Permissions loose = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(keyFile, loose));
    // The owner's execute bit is needed to enter the folder; without it the key file could not be
    // reached at all.
    ASSERT_TRUE(
        QFile::setPermissions(folder, loose | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    EXPECT_EQ(KVSecret::Unprotect(stored), QStringLiteral("segredo"));
    // Qt reports the rights of the current user as separate flags beside the owner's, so an exact
    // comparison has to name both.
    EXPECT_EQ(QFile::permissions(keyFile),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(QFile::permissions(folder) &
                  (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    // A link in place of the key file is not followed.
    const QString link = dir.file(QStringLiteral("link.key"));
    ASSERT_TRUE(QFile::link(keyFile, link));
    KVSecret::SetKeyFile(link);
    // The link leads to the right key, so the refusal is due to the link itself and not to a key
    // that does not match.
    EXPECT_THROW(KVSecret::Unprotect(stored), EKVError);
    EXPECT_THROW(KVSecret::Protect(QStringLiteral("outra")), EKVError);
}

} // namespace system_secret_store_test
