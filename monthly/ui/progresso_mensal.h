#pragma once
// The progress window of the monthly edition's long operations: shown and modal for
// the scope of the object, observing the operation given, without cancelling.
#include "framework/ui/kv_progress_scope.h"

class TProgressoMensal {
public:
    // A global bar with globalText when it is not empty; an animation instead of the
    // step bar when animado.
    TProgressoMensal(TSubject &operacao,
                     const QString &titulo,
                     const QString &texto,
                     const QString &globalText,
                     bool animado = false);

private:
    TKVProgressScope m_janela;
    TScopedObserver m_observando;
};
