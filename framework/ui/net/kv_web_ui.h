#pragma once
// The browser opener behind TKVWeb::OpenURL, installed by the program at start-up.
namespace KVWebUI {
// Registers the opener (the desktop's default browser) with the service registry.
void Install();
} // namespace KVWebUI
