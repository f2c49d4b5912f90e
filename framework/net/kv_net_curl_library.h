#pragma once
// libcurl, loaded when the first network call needs it rather than with the program:
// the program starts without the library and the two dozen it brings along. The
// library's own functions that the program calls (curl_easy_setopt and the others
// declared in <curl/curl.h>) are defined in kv_net_curl_library.cpp and forward to the
// loaded library; while it cannot be loaded they fail as libcurl fails on a missing
// handle, and TTransfer reports Library().MissingText(). Internal to framework/net.
#include "framework/system/kv_shared_library.h"

#include <QString>

namespace KVNetCurl {

// The loader libcurl is found with (shared with the other libraries loaded on first use).
using TSharedLibrary = TKVSharedLibrary;

// libcurl, loaded by the first call that needs it. Its MissingText says why the program
// cannot reach the network without it, in the user's words, with the loader's message.
TKVLibraryOnFirstUse &Library();

} // namespace KVNetCurl
