#pragma once
// The system's OpenSSL crypto library (libcrypto), loaded when the program first
// encrypts or decrypts a stored password or checks a signature, rather than with the
// program. The OpenSSL functions the program calls (EVP_EncryptInit_ex and the others
// declared in <openssl/evp.h>) are defined in kv_crypto_library.cpp and forward to the
// loaded library; while it cannot be loaded they fail as OpenSSL fails (a null context,
// a zero result), and the callers say LibraryMissingText().
#include <QString>

namespace KVCrypto {

// True once libcrypto is loaded (the first call loads it).
bool LibraryLoaded();
// Why the program cannot protect passwords or check signatures without libcrypto, in
// the user's words, with the loader's message; empty while libcrypto is loaded.
QString LibraryMissingText();
// The same sentence for a library that failed to load with loaderMessage.
QString MissingText(const QString &loaderMessage);

} // namespace KVCrypto
