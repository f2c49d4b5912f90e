#include "periods/creation/aviso_plano_ausente.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QSet>

namespace AvisoPlanoAusente {

namespace {

// Windows are shown on the main thread only, so one set serves the run.
QSet<QString> &mostrados()
{
    static QSet<QString> conjunto;
    return conjunto;
}

} // namespace

bool Mostrar(const QString &plano, const QString &texto)
{
    if (plano.isEmpty() || mostrados().contains(plano))
        return false;
    mostrados().insert(plano);
    KVWindows::MessageBox(texto, QStringLiteral("Atenção"), KVMsg::OK | KVMsg::IconWarning);
    return true;
}

void Esquecer() { mostrados().clear(); }

} // namespace AvisoPlanoAusente
