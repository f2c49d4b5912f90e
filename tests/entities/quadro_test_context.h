#pragma once
// Working context of the quadro tests: the current operator and quarter, and
// operator-quarter rows of a template database.
#include "framework/data/kv_windows_application.h"
#include "tests/entities/entity_test_database.h"

#include <QString>

inline void SetCurrent(const QString &operadora, const QString &trimestre)
{
    TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), operadora);
    TKVApplication::GetInstance()->SetVar(QStringLiteral("id_trimestre"), trimestre);
}

inline void AddQuarter(const EntityTestDatabase &db, const QString &operadora, const QString &trimestre)
{
    db.exec({QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE) values ('%1', '%2')").arg(operadora, trimestre)});
}
