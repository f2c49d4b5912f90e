#pragma once
// libcurl, loaded when the first network call needs it rather than with the program:
// the program starts without the library and the two dozen it brings along. The
// library's own functions that the program calls (curl_easy_setopt and the others
// declared in <curl/curl.h>) are defined in kv_net_curl_library.cpp and forward to the
// loaded library; while it cannot be loaded they fail as libcurl fails on a missing
// handle, and TTransfer reports LibraryMissingText(). Internal to framework/net.
#include "framework/system/kv_shared_library.h"

#include <QString>

namespace KVNetCurl {

// The loader libcurl is found with (shared with the other libraries loaded on first use).
using TSharedLibrary = TKVSharedLibrary;

// True once libcurl is loaded (the first call loads it).
bool LibraryLoaded();
// Why the program cannot reach the network without libcurl, in the user's words, with
// the loader's message; empty while libcurl is loaded.
QString LibraryMissingText();
// The same sentence for a library that failed to load with loaderMessage.
QString MissingText(const QString &loaderMessage);

} // namespace KVNetCurl
