#pragma once
// The system's OpenSSL crypto library (libcrypto), loaded when the program first
// encrypts or decrypts a stored password or checks a signature, rather than with the
// program. The OpenSSL functions the program calls (EVP_EncryptInit_ex and the others
// declared in <openssl/evp.h>) are defined in kv_crypto_library.cpp and forward to the
// loaded library; while it cannot be loaded they fail as OpenSSL fails (a null context,
// a zero result), and the callers say Library().MissingText().
#include "framework/system/kv_shared_library.h"

namespace KVCrypto {

// libcrypto, loaded by the first call that needs it. Its MissingText says why the program
// cannot protect passwords or check signatures without it, in the user's words, with the
// loader's message.
TKVLibraryOnFirstUse &Library();

} // namespace KVCrypto
