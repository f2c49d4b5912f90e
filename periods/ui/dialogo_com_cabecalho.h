#pragma once
// How the period dialogs with a header begin: the header's text, its least height
// (0 keeps the dialog's own) and the layout of the client area with its margins.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <QMargins>
#include <QString>
#include <QVBoxLayout>

namespace DialogoComCabecalho {

//   auto *area = DialogoComCabecalho::Area(this, 70, {12, 8, 12, 8}, u"Texto do cabeçalho"_s);
template <class TLayout = QVBoxLayout>
TLayout *Area(TKVfrmDialogWH *dialogo, int altura, const QMargins &margens, const QString &cabecalho)
{
    dialogo->SetTextHeader(cabecalho);
    if (altura > 0)
        dialogo->SetHeaderHeight(altura);
    auto *area = new TLayout(dialogo->ClientArea());
    area->setContentsMargins(margens);
    return area;
}

} // namespace DialogoComCabecalho
