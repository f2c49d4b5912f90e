#pragma once
// The application as the program sets it up at start, with its program folder where a
// test wants it: variables reset, product name and key, and that folder.
#include "framework/data/kv_application_vars.h"
#include "shell/core/zq_main.h"

#include <QString>

inline void PrepararProgramaDIOPS(const QString &pastaPrograma)
{
    TKVApplication *app = TKVApplication::GetInstance();
    app->ResetVariablesForTests();
    app->SetProductName(QStringLiteral("DIOPS"));
    app->SetProductKey(QStringLiteral("foltra"));
    TZQMain::SetPastaPrograma(pastaPrograma);
}
