#pragma once
// Working context of the trial-balance tests: a database made from the template, the
// current operator and quarter, a scripted user-interface door, synthetic charts
// loaded with the chart loader, the stored rows of a quarter, and a test trigger
// that refuses one account.
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_user_interface.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_user_interface.h"

#include <QFile>
#include <QList>
#include <gtest/gtest.h>
#include <ostream>

namespace diops::test::balancete {

inline TKVCurrency V(const char *decimal) { return TKVCurrency::ParseDecimal(QString::fromLatin1(decimal)); }

struct Linha {
    QString conta;
    QString descricao;
    TKVCurrency saldoAnterior;
    TKVCurrency debito;
    TKVCurrency credito;
    TKVCurrency saldoFinal;
    bool operator==(const Linha &) const = default;
};

inline void PrintTo(const Linha &l, std::ostream *os)
{
    *os << l.conta.toStdString() << " \"" << l.descricao.toStdString() << "\" "
        << l.saldoAnterior.ToDecimalText().toStdString() << " " << l.debito.ToDecimalText().toStdString() << " "
        << l.credito.ToDecimalText().toStdString() << " " << l.saldoFinal.ToDecimalText().toStdString();
}

inline QByteArray fixture(const QString &name) { return ReadExistingFile(DataPath(name)); }

// A chart text: one line per account, described "CONTA DE TESTE <account>".
inline QByteArray plano(const QStringList &contas)
{
    QByteArray bytes;
    for (const QString &c : contas)
        bytes += (c + QStringLiteral(";CONTA DE TESTE ") + c + QStringLiteral(";+\r\n")).toLatin1();
    return bytes;
}

// Loads the accounts into a chart of the template (RN472 is in force in 2022 to 2024,
// RN435 in 2019 to 2021, RN322 in 2013 to 2015, IN24 in 2009).
inline void carregarPlano(const QString &planoID, const QByteArray &bytes)
{
    TPlanoContaEstruturaDAL().CriarNovo(planoID, bytes, QStringLiteral("teste"), planoID);
}

inline QVariant valor(const char *decimal) { return decimal ? QVariant(QString::fromLatin1(decimal)) : QVariant(); }

// One stored account; a null amount is written as NULL.
inline void inserir(const QString &operadora,
                    const QString &trimestre,
                    const QString &conta,
                    const char *saldoAnterior,
                    const char *debito,
                    const char *credito,
                    const char *saldoFinal,
                    const QString &descricao = QStringLiteral("CONTA DE TESTE"))
{
    auto q = KVData::CreateQuery(QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, "
                                                "descricao, saldo_anterior, debito, credito, saldo_final) "
                                                "values (:o, :t, :c, :d, :sa, :db, :cr, :sf)"));
    q->SetParam(QStringLiteral("o"), operadora);
    q->SetParam(QStringLiteral("t"), trimestre);
    q->SetParam(QStringLiteral("c"), conta);
    q->SetParam(QStringLiteral("d"), descricao);
    q->SetParam(QStringLiteral("sa"), valor(saldoAnterior));
    q->SetParam(QStringLiteral("db"), valor(debito));
    q->SetParam(QStringLiteral("cr"), valor(credito));
    q->SetParam(QStringLiteral("sf"), valor(saldoFinal));
    q->ExecSQL(QStringLiteral("gravar a conta do balancete"));
}

inline TKVCurrency amount(const QVariant &v)
{
    return v.isNull() ? TKVCurrency() : TKVCurrency::ParseDecimal(v.toString());
}

// The stored rows of the quarter in account order.
inline QList<Linha> linhas(const QString &operadora, const QString &trimestre)
{
    auto q = KVData::CreateQuery(
        QStringLiteral("select id_conta, descricao, saldo_anterior, debito, credito, saldo_final from balancete "
                       "where id_operadora = :o and id_trimestre = :t order by id_conta"));
    q->SetParam(QStringLiteral("o"), operadora);
    q->SetParam(QStringLiteral("t"), trimestre);
    q->Open(QStringLiteral("ler o balancete do trimestre"));
    QList<Linha> out;
    for (; !q->Eof(); q->Next())
        out.append({q->FieldValue(0).toString(),
                    q->FieldValue(1).toString(),
                    amount(q->FieldValue(2)),
                    amount(q->FieldValue(3)),
                    amount(q->FieldValue(4)),
                    amount(q->FieldValue(5))});
    return out;
}

inline const Linha *achar(const QList<Linha> &rows, const QString &conta)
{
    for (const Linha &l : rows)
        if (l.conta == conta)
            return &l;
    return nullptr;
}

// A trigger that refuses writes of that account: on the given actions, and only
// when condicao (on the new values) holds.
inline void recusarConta(const TestDatabase &db,
                         const QString &conta,
                         const QString &acoes = QStringLiteral("INSERT OR UPDATE OR DELETE"),
                         const QString &condicao = QString())
{
    const QString recusa = QStringLiteral(" THEN EXCEPTION E_CONTA_RECUSADA; ");
    const QString novo = QStringLiteral("IF (NEW.ID_CONTA = '%1'%2)")
                             .arg(conta, condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao) +
                         recusa;
    const QString velho = QStringLiteral("IF (OLD.ID_CONTA = '%1')").arg(conta) + recusa;
    QString corpo = novo;
    if (acoes == QLatin1String("DELETE"))
        corpo = velho;
    else if (acoes.contains(QLatin1String("DELETE")))
        corpo = QStringLiteral("IF (DELETING) THEN BEGIN ") + velho + QStringLiteral("END ELSE ") + novo;
    db.exec({QStringLiteral("CREATE EXCEPTION E_CONTA_RECUSADA 'conta recusada pelo teste'"),
             QStringLiteral("CREATE TRIGGER TESTE_RECUSA_CONTA FOR BALANCETE ACTIVE BEFORE ") + acoes +
                 QStringLiteral(" POSITION 0 AS BEGIN ") + corpo + QStringLiteral("END")});
}

} // namespace diops::test::balancete

namespace diops::test {

// A template database, the current operator and quarter, and a scripted door whose
// history the tests read.
class BalanceteTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrent(kOp, kTri); }

    // The boxes shown, as "caption: text".
    QStringList caixas() const
    {
        QStringList out;
        for (const auto &s : ui->History())
            out << s.caption + QStringLiteral(": ") + s.text;
        return out;
    }

    // A quarter of the test operator made current, with its modality and the digit count
    // its trial balance is held at (application variable digito_balancete).
    void Trimestre(const QString &trimestre, const QString &modalidade = QString(), const QString &digito = QString())
    {
        SetCurrent(kOp, trimestre);
        InsertOperadora(kOp, trimestre, modalidade);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("digito_balancete"), digito);
    }
    // The same with the chart of its year holding the accounts (chart ids as in the template).
    void TrimestreComPlano(const QString &trimestre,
                           const QString &planoID,
                           const QStringList &contasDoPlano,
                           const QString &modalidade = QString())
    {
        Trimestre(trimestre, modalidade);
        balancete::carregarPlano(planoID, balancete::plano(contasDoPlano));
    }
    // The account and every prefix of it the current quarter lacks, each with that opening
    // and final balance.
    void InserirComPrefixos(const QString &conta, const char *saldo = "0") const
    {
        const QString tri = TrimestreAtual();
        for (qsizetype n = 1; n <= conta.size(); ++n)
            if (!balancete::achar(balancete::linhas(kOp, tri), conta.left(n)))
                balancete::inserir(kOp, tri, conta.left(n), saldo, "0", "0", saldo);
    }
    // The accounts of the current quarter in account order.
    QStringList ContasAtuais() const
    {
        QStringList out;
        for (const balancete::Linha &l : balancete::linhas(kOp, TrimestreAtual()))
            out << l.conta;
        return out;
    }
    static QString TrimestreAtual()
    {
        return TKVApplication::GetInstance()->GetVar(QStringLiteral("id_trimestre")).toString();
    }

    inline static const QString kOp = QStringLiteral("123455");
    inline static const QString kTri = QStringLiteral("202402");
    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope door;
    TKVScriptedUserInterface *ui = &door.ui();
};

} // namespace diops::test
