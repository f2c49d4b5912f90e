#include "framework/ui/kv_font_start.h"

#include <fontconfig/fontconfig.h>

// Qt's font database asks the same library for its configuration when it fills itself:
// loaded here, it is found there. Should it fail, Qt tries again and reports as before.
TKVFontConfigStart::TKVFontConfigStart() : m_thread([] { FcInit(); }) {}

TKVFontConfigStart::~TKVFontConfigStart() { Wait(); }

void TKVFontConfigStart::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
