#pragma once
// Passwords kept in the database are stored encrypted (AES-256-GCM) with a random
// key of this installation. The key lives in a file readable only by the user, in
// the user's configuration folder, never in the database. A stored value without
// the marker is an older clear value: it is read as it is and encrypted when saved.
#include <QString>

namespace KVSecret {

// "kv1:" + base64(nonce | cipher text | tag). An empty text stays empty.
QString Protect(const QString &clearText);
// The clear text of a protected value; a value without the marker comes back as it
// is. Raises EKVError when the value cannot be decrypted with this installation's key.
QString Unprotect(const QString &storedText);
bool IsProtected(const QString &storedText);

// Where the key is kept: created with mode 0600 on first use, in a folder of mode
// 0700. An existing key file of a looser mode is tightened to 0600 (and its folder
// to 0700) before use; one that is not a regular file of this user is refused.
QString KeyFile();
// Another key file (tests, portable installations); empty restores the default.
void SetKeyFile(const QString &fileName);

} // namespace KVSecret
