#pragma once
// Operator rows for the tests: one quarter of one operator, inserted through the
// generated insert, and the current operator and quarter in the variable bag.
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_windows_application.h"

#include <QString>

namespace operadora_test {

inline void inserir(const QString &operadora, const QString &trimestre, const QString &modalidade = QString(),
                    const QString &segmentacao = QString(), const QString &usarDePara = QString())
{
    TOperadora o;
    o.Model().SetValue(QStringLiteral("id_operadora"), operadora);
    o.Model().SetValue(QStringLiteral("id_trimestre"), trimestre);
    o.Model().SetValue(QStringLiteral("nome"), QStringLiteral("OPERADORA DE TESTE"));
    o.Model().SetValue(QStringLiteral("id_modalidade"), modalidade);
    o.Model().SetValue(QStringLiteral("id_segmentacao"), segmentacao);
    o.Model().SetValue(QStringLiteral("Usar_De_Para"), usarDePara);
    o.DAL().Insert(o.Model());
}

inline void atual(const QString &operadora, const QString &trimestre)
{
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(QStringLiteral("id_operadora"), operadora);
    app->SetVar(QStringLiteral("id_trimestre"), trimestre);
}

} // namespace operadora_test
