#pragma once
// The first show of a window that reads what it shows when it opens (the filing and
// send windows): centred on the screen, then its FormShow step once; a failure of that
// step (the database, a service of another library) goes to the error window and
// leaves the window open as far as it got.
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_frm_form.h"

#include <functional>

namespace KVPrimeiraExibicao {

inline void Executar(TKVfrmForm &form, bool &jaMostrada, const std::function<void()> &formShow)
{
    if (jaMostrada)
        return;
    jaMostrada = true;
    form.CenterForm();
    try {
        formShow();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

} // namespace KVPrimeiraExibicao
