#pragma once
// Operators and quarters of the entity tests: the current operator and quarter in
// the application's variables, and operator-quarter rows written through the
// entity's generated insert or as bare keys. Inline: only test programs that link
// the entity library include it.
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_windows_application.h"
#include "tests/support/test_database.h"

#include <QString>

namespace diops::test {

inline void SetCurrent(const QString &operadora, const QString &trimestre)
{
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(QStringLiteral("id_operadora"), operadora);
    app->SetVar(QStringLiteral("id_trimestre"), trimestre);
}

// One quarter of one operator named "OPERADORA DE TESTE", through the generated insert.
inline void InsertOperadora(const QString &operadora,
                            const QString &trimestre,
                            const QString &modalidade = QString(),
                            const QString &segmentacao = QString(),
                            const QString &usarDePara = QString())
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

// One quarter of one operator with a name and a company number, as the lookup and
// navigation windows list it.
inline void InsertOperadoraComNome(const QString &operadora,
                                   const QString &trimestre,
                                   const QString &nome = QStringLiteral("OPERADORA"))
{
    TOperadora o;
    o.Model().SetValue(QStringLiteral("id_operadora"), operadora);
    o.Model().SetValue(QStringLiteral("id_trimestre"), trimestre);
    o.Model().SetValue(QStringLiteral("nome"), nome);
    o.Model().SetValue(QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181"));
    o.DAL().Insert(o.Model());
}

// The operator-quarter row with its keys alone, as the quadro tests need it.
inline void AddQuarter(const TestDatabase &db, const QString &operadora, const QString &trimestre)
{
    db.exec({QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE) values ('%1', '%2')")
                 .arg(operadora, trimestre)});
}

} // namespace diops::test
