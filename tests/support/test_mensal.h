#pragma once
// Working context of the monthly-edition tests: a template database, a small
// synthetic chart in force from 2022 to 2025, periods written through the store, the
// rows of a monthly trial balance and cash flow, and a trigger that refuses writes.
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_sql_script.h"
#include "monthly/balance/balancete_mensal_service.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "database/foltra_db_template.h"
#include "tests/support/test_balancete.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace diops::test::mensal {

using namespace Qt::StringLiterals;
using balancete::Linha;
using balancete::V;

// Groups 1 to 4 with 9-digit analytic accounts, 13-digit accounts under 121111111,
// 311111111 and 461511111 (whose 12-character prefixes are accounts too), and the
// compensation groups 19 and 29.
inline QStringList ContasPlano()
{
    return {u"1"_s,
            u"11"_s,
            u"111"_s,
            u"111111111"_s,
            u"12"_s,
            u"121"_s,
            u"121111111"_s,
            u"1211111110001"_s,
            u"1211111110002"_s,
            u"19"_s,
            u"191"_s,
            u"191111111"_s,
            u"2"_s,
            u"21"_s,
            u"211111111"_s,
            u"29"_s,
            u"291111111"_s,
            u"3"_s,
            u"31"_s,
            u"311111111"_s,
            u"311111111000"_s,
            u"3111111110001"_s,
            u"4"_s,
            u"46"_s,
            u"461"_s,
            u"4615"_s,
            u"461511111"_s,
            u"461511111000"_s,
            u"4615111110001"_s};
}

// The tables of the monthly edition and the trigger that counts an account's
// characters, as the schema steps add them to a database of the template.
inline void CriarTabelasMensais(const TestDatabase &db)
{
    for (const char *secao : {"4.7.6.0", "4.7.6.1"}) {
        QStringList passo;
        for (const auto &st :
             KVSqlScript::Split(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QString::fromLatin1(secao))))
            passo << st.text;
        db.exec(passo);
    }
}

// The chart into RN472 (in force from 2022 to 2026 in the template).
inline void CarregarPlanoMensal() { balancete::carregarPlano(u"RN472"_s, balancete::plano(ContasPlano())); }

inline void SetCompetenciaAtual(const QString &id)
{
    TKVApplication::GetInstance()->SetVar(KVAppVars::CompetenciaMensalId, id);
}

inline TCompetenciaMensalEntity
Entidade(const QString &registro, const QString &competencia, const QString &modalidade = u"MEDGR"_s)
{
    TCompetenciaMensalEntity e;
    e.Fid = registro + competencia;
    e.Fregistro_ans = registro;
    e.Fcompetencia = competencia;
    e.Fnome = u"OPERADORA MENSAL"_s;
    e.Fcnpj = u"12345678000190"_s;
    e.Fmodalidade_id = modalidade;
    return e;
}

inline void InserirPeriodo(const QString &registro, const QString &competencia, const QString &modalidade = u"MEDGR"_s)
{
    TCompetenciaMensalDAO().Insert(Entidade(registro, competencia, modalidade));
}

// One row of the period's trial balance, inserted or overwritten; a null pointer is 0.
inline void Gravar(const QString &id,
                   const QString &conta,
                   const char *inicial,
                   const char *debito = "0",
                   const char *credito = "0",
                   const char *final = "0")
{
    auto apagar = KVData::CreateQuery(
        u"delete from balancete_mensal where competencia_mensal_id = :i and conta = :c"_s);
    apagar->SetParam(u"i"_s, id);
    apagar->SetParam(u"c"_s, conta);
    apagar->ExecSQL(u"apagar a conta"_s);
    auto q = KVData::CreateQuery(
        u"insert into balancete_mensal (competencia_mensal_id, conta, descricao, saldo_inicial, debito, credito, "
        "saldo_final) values (:i, :c, :d, :si, :db, :cr, :sf)"_s);
    q->SetParam(u"i"_s, id);
    q->SetParam(u"c"_s, conta);
    q->SetParam(u"d"_s, QString(u"CONTA DE TESTE "_s + conta));
    q->SetParam(u"si"_s, balancete::valor(inicial ? inicial : "0"));
    q->SetParam(u"db"_s, balancete::valor(debito ? debito : "0"));
    q->SetParam(u"cr"_s, balancete::valor(credito ? credito : "0"));
    q->SetParam(u"sf"_s, balancete::valor(final ? final : "0"));
    q->ExecSQL(u"gravar a conta do balancete mensal"_s);
}

// The period's rows in account order (the opening balance in saldoAnterior).
inline QList<Linha> Linhas(const QString &id)
{
    auto q = KVData::CreateQuery(u"select conta, descricao, saldo_inicial, debito, credito, saldo_final "
                                 "from balancete_mensal where competencia_mensal_id = :i order by conta"_s);
    q->SetParam(u"i"_s, id);
    q->Open(u"ler o balancete mensal"_s);
    QList<Linha> out;
    for (; !q->Eof(); q->Next())
        out.append({q->FieldValue(0).toString(),
                    q->FieldValue(1).toString(),
                    balancete::amount(q->FieldValue(2)),
                    balancete::amount(q->FieldValue(3)),
                    balancete::amount(q->FieldValue(4)),
                    balancete::amount(q->FieldValue(5))});
    return out;
}

inline Linha Conta(const QString &id, const QString &conta)
{
    for (const Linha &l : Linhas(id))
        if (l.conta == conta)
            return l;
    return {};
}

// codigo -> valor of the period's cash flow.
inline QMap<QString, TKVCurrency> Fluxo(const QString &id)
{
    auto q = KVData::CreateQuery(u"select codigo, valor from fluxo_caixa_mensal where competencia_mensal_id = :i"_s);
    q->SetParam(u"i"_s, id);
    q->Open(u"ler o fluxo de caixa mensal"_s);
    QMap<QString, TKVCurrency> out;
    for (; !q->Eof(); q->Next())
        out.insert(q->FieldValue(0).toString(), balancete::amount(q->FieldValue(1)));
    return out;
}

// A trigger that refuses every insert into or update of the table.
inline void RecusarEscrita(const TestDatabase &db, const QString &tabela, const QString &acoes = u"INSERT OR UPDATE"_s)
{
    db.exec({u"CREATE EXCEPTION E_TESTE_RECUSA 'escrita recusada pelo teste'"_s,
             u"CREATE TRIGGER TESTE_RECUSA_ESCRITA FOR "_s + tabela + u" ACTIVE BEFORE "_s + acoes +
                 u" POSITION 0 AS BEGIN EXCEPTION E_TESTE_RECUSA; END"_s});
}

// A trigger that refuses to store the findings of one rule code.
inline void RecusarAchado(const TestDatabase &db, const QString &codigo)
{
    db.exec({u"CREATE EXCEPTION E_TESTE_RECUSA 'achado recusado pelo teste'"_s,
             u"CREATE TRIGGER TESTE_RECUSA_ACHADO FOR valida_item ACTIVE BEFORE INSERT POSITION 0 AS BEGIN"
             " IF (NEW.codigo_erro = '"_s +
                 codigo + u"') THEN EXCEPTION E_TESTE_RECUSA; END"_s});
}

} // namespace diops::test::mensal

namespace diops::test {

// A template database with the synthetic chart, the current monthly period and a
// scripted door.
class MensalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mensal::CriarTabelasMensais(db);
        mensal::CarregarPlanoMensal();
        mensal::SetCompetenciaAtual(kId);
    }

    // The current period with the default trial balance of the chart, all amounts 0.
    void CriarPeriodoComPlano()
    {
        mensal::InserirPeriodo(kReg, kId.right(6));
        TBalanceteMensalService(kId).CriarBalancetePadrao();
    }

    inline static const QString kReg = QStringLiteral("123456");
    inline static const QString kId = QStringLiteral("123456202402");
    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope door;
};

} // namespace diops::test
