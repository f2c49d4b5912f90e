/*
 * Prepares one operator's quarter for tax-account tests and reads the stored rows back as lists of
 * text. SetUp registers the quarter, makes it current and then has Plano replace the accounts of
 * the chart in force. Tests add rows with Conta and Saldo and compare the results through Contas
 * and Saldos, whose fixed ordering lets whole lists be compared. These helpers work on the same db
 * member and default to the same operator and quarter.
 */
#pragma once
// The IN 20 tests' quarter: a template database with one operator in quarter 202301,
// whose chart in force holds three tax accounts and one that is not a tax account,
// and readers of the stored rows as text. Inline: only test programs that link the
// financial library include it.
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "tests/support/test_operadora.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace diops::test {

class In20Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, kOp, kTri);
        SetCurrent(kOp, kTri);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA DE TESTE"));
        Plano(kTri, {kTributoA, kTributoB, kTributoC, kNaoTributo});
    }
    // The accounts of the chart in force in that quarter, described "Conta <number>".
    void Plano(const QString &trimestre, const QStringList &contas)
    {
        // The chart is found from the quarter, and its accounts are deleted before the new ones go
        // in. Quarters that resolve to the same chart therefore share its accounts, and a later
        // call replaces them for both.
        const QString plano = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(trimestre);
        db.exec({QStringLiteral("delete from PlanoContaEstrutura where PlanoContaID = '%1'").arg(plano)});
        // The id fills %1 first, then the two texts fill %2 and both uses of %3, giving a
        // description such as "Conta 215310011".
        for (const QString &c : contas)
            db.exec({QStringLiteral("insert into PlanoContaEstrutura (PlanoContaEstruturaID, PlanoContaID, id_conta, "
                                    "descricao, sinal) values (%1, '%2', '%3', 'Conta %3', '+')")
                         .arg(++m_id)
                         .arg(plano, c)});
    }
    // Only the closing balance can be chosen; the other amounts are 0. It enters the SQL as an
    // unquoted number, so it needs a decimal point, as in "10.50".
    void Conta(const QString &conta, const QString &trimestre = kTri, const char *final = "0") const
    {
        db.exec({QStringLiteral("insert into tributo_conta (id_operadora, id_trimestre, id_conta, dtcompetencia, "
                                "valorinicialtrim, valorpagotrim, valoratualmone, valorsaldofinaltrim) values "
                                "('%1', '%2', '%3', '2023-01-31', 0, 0, 0, %4)")
                     .arg(kOp, trimestre, conta, QLatin1String(final))});
    }
    void Saldo(const QString &conta, int sequencia, const QString &nome, const QString &trimestre = kTri) const
    {
        // The name is filled in last, so a percent marker inside it is not taken for one of the
        // earlier arguments.
        db.exec(
            {QStringLiteral("insert into tributo_saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoimposto, "
                            "nomeimposto, datacompetencia, qtdeparcelas, qtdeparcelasdevidas, qtdeparcelaspagas) "
                            "values ('%1', '%2', '%3', %4, 'DIF', '%5', '2023-01-31', 0, 0, 0)")
                 .arg(kOp, trimestre, conta)
                 .arg(sequencia)
                 .arg(nome)});
    }
    // "account/sequence name" of the quarter's discrimination rows, in key order.
    QStringList Saldos(const QString &trimestre = kTri) const
    {
        // Joining a Null with || makes the whole text Null, so coalesce keeps the account and
        // sequence visible when a row has no name.
        return db.texts(QStringLiteral("select id_conta || '/' || sequencia || ' ' || coalesce(nomeimposto, '') from "
                                       "tributo_saldo where id_operadora = '%1' and id_trimestre = '%2' "
                                       "order by id_conta, sequencia")
                            .arg(kOp, trimestre));
    }
    QStringList Contas(const QString &trimestre = kTri) const
    {
        return db.texts(QStringLiteral("select id_conta || ' ' || valorinicialtrim || ' ' || valorpagotrim || ' ' || "
                                       "valoratualmone || ' ' || valorsaldofinaltrim from tributo_conta where "
                                       "id_operadora = '%1' and id_trimestre = '%2' order by id_conta")
                            .arg(kOp, trimestre));
    }

    // Built with the fixture, so it is ready before SetUp writes to it; GoogleTest creates a new
    // fixture object for each test.
    TestDatabase db{TDatabaseContent::Template};
    inline static const QString kOp = QStringLiteral("123456");
    inline static const QString kTri = QStringLiteral("202301");
    inline static const QString kTributoA = QStringLiteral("215310011");
    inline static const QString kTributoB = QStringLiteral("216320011");
    inline static const QString kTributoC = QStringLiteral("236430011");
    inline static const QString kNaoTributo = QStringLiteral("121110011");

private:
    // Incremented before use, so the first id is 9000001. It keeps counting across Plano calls, so
    // charts filled for different quarters in one test do not repeat an id.
    int m_id = 9000000;
};

} // namespace diops::test
