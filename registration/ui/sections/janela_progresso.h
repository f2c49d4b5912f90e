#pragma once
// The progress window of a registration operation: shown while the object lives, with
// the rest of the program disabled, observing the operation it is attached to.
#include "framework/ui/kv_progress_scope.h"

#include <QString>

class TJanelaProgressoCadastral : public TKVProgressScope {
public:
    // Without a step bar the busy strip plays instead.
    TJanelaProgressoCadastral(const QString &titulo, const QString &texto, bool barra);
};
