/*
 * Tests the import of chosen operator and quarter pairs from one database file into another. Each
 * test starts from two template files: the source holds quarters 202301 and 202302 of one
 * operator, the target holds 202204 and its own 202301, with numeric keys that overlap those of
 * the source. run() asks for both source quarters, with or without replacement, and writes into
 * the target, which is the default connection. The tests then compare rows, links between tables,
 * generators and errors with the state before the import.
 */
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/system/kv_exception.h"
#include "database/zq_importa_db.h"
#include "tests/support/test_database.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace import_database_test {

namespace {

using namespace diops::test;

// Rows of one operator and quarter in the tables the tests fill.
QStringList operadora(const QString &q, const QString &nome)
{
    // The values are joined into the SQL text, so a name with a quote in it would break the
    // statement. The result is a list so that it can be added to that of quarterRows.
    return {QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, CPF_CNPJ) VALUES ('111111', '") +
            q + QStringLiteral("', '") + nome + QStringLiteral("', '11222333000181')")};
}

// Uses the keys firstId and firstId + 1, so calls for the same database must be at least two
// apart, as 1 and 3 are. The amount goes into the SQL unquoted and needs a decimal point. Parents
// come before the rows that refer to them: TRIBUTO_CONTA before TRIBUTO_SALDO, CPRECEBER before
// its entries.
QStringList quarterRows(const QString &q, int firstId, const QString &saldo)
{
    const QString id = QString::number(firstId), id2 = QString::number(firstId + 1);
    // The totals tested later follow from these rows: INTERCAMBIO adds up to saldo + 1.01 and the
    // CPRECEBER entries to saldo + 2.00. CPRECEBER takes only the first key, and both entries
    // point to it. CONTRATO is given no CONTRATO_ID, so its key is left to the database.
    return {
        QStringLiteral("INSERT INTO INTERCAMBIO (INTERCAMBIOID, ID_OPERADORA, ID_TRIMESTRE, TIPO, SALDO) VALUES (") +
            id + QStringLiteral(", '111111', '") + q + QStringLiteral("', 'A', ") + saldo + QStringLiteral(")"),
        QStringLiteral("INSERT INTO INTERCAMBIO (INTERCAMBIOID, ID_OPERADORA, ID_TRIMESTRE, TIPO, SALDO) VALUES (") +
            id2 + QStringLiteral(", '111111', '") + q + QStringLiteral("', 'B', 1.01)"),
        QStringLiteral("INSERT INTO TRIBUTO_CONTA (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, VALORPAGOTRIM) VALUES "
                       "('111111', '") +
            q + QStringLiteral("', '2161', ") + saldo + QStringLiteral(")"),
        QStringLiteral("INSERT INTO TRIBUTO_SALDO (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, SEQUENCIA, NOMEIMPOSTO) "
                       "VALUES ('111111', '") +
            q + QStringLiteral("', '2161', 1, 'IR')"),
        QStringLiteral("INSERT INTO CPRECEBER (CPRECEBERID, OPERADORAID, TRIMESTREID, RECEITAPRORATA) VALUES (") + id +
            QStringLiteral(", '111111', '") + q + QStringLiteral("', 'S')"),
        QStringLiteral("INSERT INTO CPRECEBERLANCAMENTO (CPRECEBERLANCAMENTOID, CPRECEBERID, ANOMES, IDENTIFICADOR, "
                       "CONTRAPRESTACAOINDIVIDUAL) VALUES (") +
            id + QStringLiteral(", ") + id + QStringLiteral(", '") + q.left(4) + QStringLiteral("01', 'X', ") + saldo +
            QStringLiteral(")"),
        QStringLiteral("INSERT INTO CPRECEBERLANCAMENTO (CPRECEBERLANCAMENTOID, CPRECEBERID, ANOMES, IDENTIFICADOR, "
                       "CONTRAPRESTACAOINDIVIDUAL) VALUES (") +
            id2 + QStringLiteral(", ") + id + QStringLiteral(", '") + q.left(4) + QStringLiteral("02', 'Y', 2.00)"),
        QStringLiteral("INSERT INTO CONTRATO (ID_OPERADORA, ID_TRIMESTRE, REGISTRO_ANS, TIPO_CONTRATO, VALOR) VALUES "
                       "('111111', '") +
            q + QStringLiteral("', '222222', 'COL', ") + saldo + QStringLiteral(")")};
}

// Here anomes is a year and month, while a quarter is a year and quarter number, though both have
// six digits. Quarter 202301 covers the months 202301 to 202303, and quarter 202302 begins with
// month 202304.
QString movpesl(int id, const QString &anomes, const QString &valor)
{
    return QStringLiteral(
               "INSERT INTO MOVPESLLANCAMENTO (MOVPESLLANCAMENTOID, ID_OPERADORA, ANOMES, IDENTIFICADOR, VALOR) "
               "VALUES (") +
           QString::number(id) + QStringLiteral(", '111111', '") + anomes + QStringLiteral("', 'L1', ") + valor +
           QStringLiteral(")");
}

class ImportDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_source = m_folder.file(QStringLiteral("origem.foltrad"));
        m_target = m_folder.file(QStringLiteral("destino.foltrad"));
        // Both files come from the same template, so their schema versions agree until a test
        // changes one.
        CreateDatabase(m_source, TDatabaseContent::Template);
        CreateDatabase(m_target, TDatabaseContent::Template);

        // Source: quarters 202301 and 202302 of operator 111111.
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), m_source, QStringLiteral("preparo"));
        TKVConnection *src = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("preparo"));
        src->Open();
        // Quarter 202301 takes the keys 1 and 2, and 202302 takes 3 and 4. In the target 3 and 4
        // belong to its own 202301, so 202302 cannot be copied there with its keys unchanged.
        QStringList s = operadora(QStringLiteral("202301"), QStringLiteral("Nova 1")) +
                        operadora(QStringLiteral("202302"), QStringLiteral("Nova 2")) +
                        quarterRows(QStringLiteral("202301"), 1, QStringLiteral("500.50")) +
                        quarterRows(QStringLiteral("202302"), 3, QStringLiteral("600.60"));
        // Months 202301 and 202303 belong to the first quarter and 202304 to the second. The last
        // row is kept by year, 2023, and so belongs to neither quarter alone.
        s << movpesl(1, QStringLiteral("202301"), QStringLiteral("10.00"))
          << movpesl(2, QStringLiteral("202303"), QStringLiteral("30.00"))
          << movpesl(3, QStringLiteral("202304"), QStringLiteral("40.00"))
          << QStringLiteral(
                 "INSERT INTO SEGREGACAO_BENEFICIARIO (SEGREGACAO_BENEFICIARIOID, ID_OPERADORA, ID_EXERCICIO, "
                 "QTD_BENEFICIARIO) VALUES (1, '111111', '2023', 900)");
        Exec(src, s);
        // Ends the work on the source under this name, before the import opens the same file
        // through a connection of its own.
        TKVDBConnection::GetInstance()->DeleteConnection(QStringLiteral("preparo"));

        // Target: its own 202301 and an earlier quarter, with keys that collide.
        m_conn = OpenAsDefault(m_target);
        QStringList t = operadora(QStringLiteral("202204"), QStringLiteral("Antiga 4")) +
                        operadora(QStringLiteral("202301"), QStringLiteral("Antiga 1")) +
                        quarterRows(QStringLiteral("202204"), 1, QStringLiteral("100.10")) +
                        quarterRows(QStringLiteral("202301"), 3, QStringLiteral("200.20"));
        // The target has one month before the imported quarters and two inside 202301, but none in
        // 202302. The keys 1 to 3 are the same as in the source.
        t << movpesl(1, QStringLiteral("202212"), QStringLiteral("1.00"))
          << movpesl(2, QStringLiteral("202301"), QStringLiteral("2.00"))
          << movpesl(3, QStringLiteral("202302"), QStringLiteral("3.00"));
        Exec(m_conn, t);
    }
    void TearDown() override { CloseDefault(); }

    // Rows of the tables above outside the given quarters (keys left out: the import
    // may give them new values only in the rows it writes).
    QStringList rowsOf(const QString &quarter, const QString &table)
    {
        // CPRECEBER names its quarter column differently from the other tables read here.
        const QString col = table == QLatin1String("CPRECEBER") ? QStringLiteral("TRIMESTREID")
                                                                : QStringLiteral("ID_TRIMESTRE");
        auto q = KVData::CreateQuery(m_conn);
        // All columns are read, keys included, so two equal results also mean that the keys of
        // these rows did not change. Table and column are joined into the text because SQL
        // parameters can stand only for values; the quarter is a parameter.
        q->SQL = QStringList{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + col +
                             QStringLiteral(" = :q")};
        q->SetParam(QStringLiteral("q"), quarter);
        q->Open(QStringLiteral("ler as linhas do trimestre"));
        QStringList rows;
        for (; !q->Eof(); q->Next()) {
            QStringList v;
            for (int i = 0; i < q->FieldCount(); ++i)
                v << q->FieldName(i) + QLatin1Char('=') + q->FieldValue(i).toString();
            rows << v.join(QLatin1Char(' '));
        }
        // The query has no ORDER BY, so the server may return the rows in any order; sorting makes
        // two readings comparable.
        rows.sort();
        return rows;
    }
    // A picture of one quarter, table by table, to compare before and after an import.
    // CPRECEBERLANCAMENTO is not among the tables: its rows reach their quarter through CPRECEBER,
    // and the tests check them with joins.
    QMap<QString, QStringList> quarter(const QString &q)
    {
        QMap<QString, QStringList> all;
        for (const QString &t : {QStringLiteral("OPERADORA"),
                                 QStringLiteral("INTERCAMBIO"),
                                 QStringLiteral("TRIBUTO_CONTA"),
                                 QStringLiteral("TRIBUTO_SALDO"),
                                 QStringLiteral("CPRECEBER"),
                                 QStringLiteral("CONTRATO")})
            all.insert(t, rowsOf(q, t));
        return all;
    }
    QString scalar(const QString &sql) { return Scalar(m_conn, sql); }
    // Asks for both quarters of the source; replace decides what happens to 202301, which the
    // target already has. An error leaves as an exception, and then m_order is not filled.
    bool run(bool replace)
    {
        TZQImportaDB engine;
        engine.NomeDB = m_source;
        engine.SubstituirOperadoCompetencia = replace;
        engine.AdicionarOperadoraCompetencia({QStringLiteral("111111"), QStringLiteral("202301")});
        engine.AdicionarOperadoraCompetencia({QStringLiteral("111111"), QStringLiteral("202302")});
        const bool ok = engine.Importar();
        m_order = engine.TabelasImportar();
        return ok;
    }
    // Holds after an import with or without replacement, because a replaced 202301 has as many
    // rows as the old one. It also inserts a contract, so it can run only once in a test and
    // should come after the other comparisons.
    void expectNoKeyCollisionAndLinksKept()
    {
        // Every receivable entry hangs from a header of its own pair.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CPRECEBERLANCAMENTO L LEFT JOIN CPRECEBER C "
                                        "ON C.CPRECEBERID = L.CPRECEBERID WHERE C.CPRECEBERID IS NULL")),
                  QStringLiteral("0"));
        // One header for each of 202204, 202301 and 202302, with two entries each, makes 3 and 6.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CPRECEBER")), QStringLiteral("3"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CPRECEBERLANCAMENTO")), QStringLiteral("6"));
        // Two rows in each of the three quarters need six different keys.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT INTERCAMBIOID) FROM INTERCAMBIO")), QStringLiteral("6"));
        // A later insert of the program, keyed by the generator, does not collide either.
        Exec(m_conn,
             {QStringLiteral("INSERT INTO CONTRATO (ID_OPERADORA, ID_TRIMESTRE, REGISTRO_ANS, TIPO_CONTRATO) "
                             "VALUES ('111111', '202204', '333333', 'IND')")});
        // Three contracts, one per quarter, and the one just inserted make four different keys.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT CONTRATO_ID) FROM CONTRATO")), QStringLiteral("4"));
    }

    TempFolder m_folder;
    QString m_source, m_target;
    TKVConnection *m_conn = nullptr;
    QStringList m_order;
};

TEST_F(ImportDatabase, WithoutReplaceAnExistingQuarterIsSkippedAndOthersStayAsTheyWere)
{
    const auto q4 = quarter(QStringLiteral("202204"));
    const auto q1 = quarter(QStringLiteral("202301"));
    // The target already has 202301, so only 202302 is copied. Of the source's months just 202304
    // may arrive: 202303 belongs to the skipped quarter.
    ASSERT_TRUE(run(false));
    EXPECT_EQ(quarter(QStringLiteral("202204")), q4);
    EXPECT_EQ(quarter(QStringLiteral("202301")), q1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM OPERADORA WHERE ID_TRIMESTRE = '202302'")),
              QStringLiteral("Nova 2"));
    // 600.60 and 1.01 from quarterRows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SALDO) FROM INTERCAMBIO WHERE ID_TRIMESTRE = '202302'")),
              QStringLiteral("601.61"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TRIBUTO_SALDO WHERE ID_TRIMESTRE = '202302'")),
              QStringLiteral("1"));
    // 600.60 + 2.00, read back as 602.6. The join also shows that the copied entries point to the
    // header of their own quarter, whatever key it was given.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SUM(L.CONTRAPRESTACAOINDIVIDUAL) FROM CPRECEBERLANCAMENTO L JOIN CPRECEBER C "
                              "ON C.CPRECEBERID = L.CPRECEBERID WHERE C.TRIMESTREID = '202302'")),
        QStringLiteral("602.6"));
    // Monthly rows of the copied quarter only; the skipped one brings none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ANOMES || '=' || VALOR, ' ') FROM (SELECT ANOMES, VALOR FROM "
                                    "MOVPESLLANCAMENTO ORDER BY ANOMES)")),
              QStringLiteral("202212=1.00 202301=2.00 202302=3.00 202304=40.00"));
    // The yearly row of 2023 arrives although only one of the two quarters asked for was copied.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT QTD_BENEFICIARIO FROM SEGREGACAO_BENEFICIARIO WHERE ID_EXERCICIO = '2023'")),
        QStringLiteral("900"));
    expectNoKeyCollisionAndLinksKept();
    // Parents before children.
    EXPECT_EQ(m_order.first(), QStringLiteral("OPERADORA"));
    EXPECT_LT(m_order.indexOf(QStringLiteral("TRIBUTO_CONTA")), m_order.indexOf(QStringLiteral("TRIBUTO_SALDO")));
    EXPECT_LT(m_order.indexOf(QStringLiteral("CPRECEBER")), m_order.indexOf(QStringLiteral("CPRECEBERLANCAMENTO")));
    // These tables are not data of one operator and quarter. DBINFO, for one, holds the version of
    // the target itself.
    for (const char *skipped : {"DBINFO", "BACKUPCONFIG", "OPCAO", "TB_UF", "SYSSEQUENCE", "PLANOCONTA"})
        EXPECT_FALSE(m_order.contains(QString::fromLatin1(skipped))) << skipped;
}

TEST_F(ImportDatabase, WithReplaceOnlyTheChosenQuartersChange)
{
    const auto q4 = quarter(QStringLiteral("202204"));
    ASSERT_TRUE(run(true));
    EXPECT_EQ(quarter(QStringLiteral("202204")), q4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM OPERADORA WHERE ID_TRIMESTRE = '202301'")),
              QStringLiteral("Nova 1"));
    // 500.50 + 1.01. Had the old rows stayed beside the new ones, the sum would be 702.72 and the
    // count below 4.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(SALDO) FROM INTERCAMBIO WHERE ID_TRIMESTRE = '202301'")),
              QStringLiteral("501.51"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM INTERCAMBIO WHERE ID_TRIMESTRE = '202301'")),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALORPAGOTRIM FROM TRIBUTO_CONTA WHERE ID_TRIMESTRE = '202301'")),
              QStringLiteral("500.5"));
    // 202301 comes again from the source; 202302 the source lacks, so the target's stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ANOMES || '=' || VALOR, ' ') FROM (SELECT ANOMES, VALOR FROM "
                                    "MOVPESLLANCAMENTO ORDER BY ANOMES)")),
              QStringLiteral("202212=1.00 202301=10.00 202302=3.00 202303=30.00 202304=40.00"));
    expectNoKeyCollisionAndLinksKept();
}

TEST_F(ImportDatabase, AnErrorLeavesTheTargetAsItWas)
{
    const auto before = DumpTables(m_target);
    // A source without one of the target's tables.
    CloseDefault();
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), m_source, QStringLiteral("preparo"));
    TKVConnection *src = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("preparo"));
    src->Open();
    // The target still has this table, so the import meets a table that the source cannot supply.
    Exec(src, {QStringLiteral("DROP TABLE CONTRATO_ESTIPULADO")});
    TKVDBConnection::GetInstance()->DeleteConnection(QStringLiteral("preparo"));
    m_conn = OpenAsDefault(m_target);
    // With replacement the target's own 202301 is at stake as well, not just the rows to be added.
    EXPECT_THROW(run(true), EKVError);
    // Closed first, so that the dump shows what the file really holds and not the open work of
    // this connection.
    CloseDefault();
    EXPECT_EQ(DumpTables(m_target), before);
    // m_conn has to point to an open default connection again before TearDown closes it.
    m_conn = OpenAsDefault(m_target);
}

TEST_F(ImportDatabase, ARefusedImportMovesNoGenerator)
{
    // The target refuses the second quarter, after the first was copied with new keys.
    Exec(m_conn,
         {QStringLiteral("ALTER TABLE OPERADORA ADD CONSTRAINT CK_TESTE_RECUSA CHECK (ID_TRIMESTRE <> '202302')")});
    // Reads the value of every generator that is not a system one. Firebird does not undo
    // generator changes when a transaction is rolled back, so comparing rows alone would not
    // notice a generator that had moved.
    const auto generators = [this] {
        QMap<QString, QString> values;
        QStringList names;
        // The catalogue pads names with blanks, which TRIM removes before they are used in a
        // statement. A missing system flag counts as 0, a generator of the user.
        auto list = KVData::CreateQuery(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                                        true,
                                        QStringLiteral("listar os geradores do banco"),
                                        m_conn);
        for (; !list->Eof(); list->Next())
            names << list->FieldValue(0).toString();
        // The names come from the catalogue of the file itself.
        for (const QString &name : std::as_const(names))
            values.insert(name,
                          scalar(QStringLiteral("SELECT GEN_ID(") + name + QStringLiteral(", 0) FROM RDB$DATABASE")));
        return values;
    };
    const auto before = generators();
    // Without this name in the map, value() at the end of the test would return an empty text,
    // which counts as 0, and the comparison would mean nothing.
    ASSERT_TRUE(before.contains(QStringLiteral("GEN_CONTRATO"))) << before.keys().join(QLatin1Char(' ')).toStdString();
    const auto rows = DumpTables(m_target);
    EXPECT_THROW(run(true), EKVError);
    EXPECT_EQ(generators(), before);
    CloseDefault();
    EXPECT_EQ(DumpTables(m_target), rows);
    m_conn = OpenAsDefault(m_target);

    // Once accepted, every generator is ahead of the keys the import wrote.
    Exec(m_conn, {QStringLiteral("ALTER TABLE OPERADORA DROP CONSTRAINT CK_TESTE_RECUSA")});
    ASSERT_TRUE(run(true));
    // The accepted import does move this generator, so the equal values after the refusal say
    // something.
    EXPECT_GT(generators().value(QStringLiteral("GEN_CONTRATO")).toLongLong(),
              before.value(QStringLiteral("GEN_CONTRATO")).toLongLong());
    expectNoKeyCollisionAndLinksKept();
}

TEST_F(ImportDatabase, SourceOfAnotherSchemaVersionIsRefused)
{
    // Only the target is changed. The source keeps the version of the template, the one the
    // message must name.
    Exec(m_conn, {QStringLiteral("UPDATE DBINFO SET VERSION = '4.7.6.1'")});
    try {
        run(false);
        // Reached only if the import returns without an error.
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("versão 4.7.5.0"))) << e.message().toStdString();
    }
    // The two rows are the target's own 202204 and 202301; a copied 202302 would make three.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORA")), QStringLiteral("2"));
    // The connection that the import uses for the source must be gone after a refusal too.
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("ImportaDB")), nullptr);
}

TEST_F(ImportDatabase, ListsThePairsOfTheSource)
{
    const auto pairs = TZQImportaDB::ListarOperadorasCompetencias(m_source);
    // The entries are read by position below, so the test stops here if the number differs.
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.at(0).OperadoraID, QStringLiteral("111111"));
    EXPECT_EQ(pairs.at(1).Competencia, QStringLiteral("202302"));
    EXPECT_EQ(pairs.at(1).Nome, QStringLiteral("Nova 2"));
    EXPECT_EQ(pairs.at(1).CNPJ, QStringLiteral("11222333000181"));
}

} // namespace

} // namespace import_database_test
