/*
 * Checks how KVSqlScript cuts a script into statements. A table of cases pairs a script with the
 * exact texts Split must give back, so a new splitting rule is pinned by adding a row. Two further
 * tests check the line number a statement carries, and that Section cuts out one named part
 * without losing the numbering of the whole script. The SQL is compared as text and no database is
 * opened.
 */
#include "framework/data/kv_sql_script.h"

#include <gtest/gtest.h>

namespace database_sql_script_test {

namespace {

struct SplitCase {
    const char *name;
    const char *script;
    // The expected texts in order, without the terminator; an empty list means that the script
    // gives no statement at all.
    std::vector<const char *> statements;
};

class SqlScriptSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SqlScriptSplit, GivesTheStatementsOfTheScript)
{
    const SplitCase &c = GetParam();
    const auto got = KVSqlScript::Split(QString::fromUtf8(c.script));
    // Must stay an ASSERT: the loop below indexes got by the expected count and would read past
    // its end if Split gave fewer statements.
    ASSERT_EQ(got.size(), qsizetype(c.statements.size())) << c.name;
    for (size_t i = 0; i < c.statements.size(); ++i)
        EXPECT_EQ(got[qsizetype(i)].text, QString::fromUtf8(c.statements[i])) << c.name << " #" << i;
}

// The rows with BEGIN blocks pin where a semicolon does not end a statement. The EXECUTE BLOCK row
// has three semicolons but gives two statements, and the closing END stays in the first text. SET
// TERM lines change the terminator and are absent from the result.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SqlScriptSplit,
    ::testing::Values(
        SplitCase{
            "plain", "create table a (x integer);\n\ndrop table b ;", {"create table a (x integer)", "drop table b"}},
        SplitCase{"last without terminator", "select 1 from rdb$database", {"select 1 from rdb$database"}},
        SplitCase{"quoted texts keep their separators",
                  "insert into t values ('a;b', 'it''s;');\nselect \"x;y\" from t;",
                  {"insert into t values ('a;b', 'it''s;')", "select \"x;y\" from t"}},
        SplitCase{"comments are dropped",
                  "-- note; here\ndelete from t; /* a; b */ delete from u;",
                  {"delete from t", "delete from u"}},
        SplitCase{"only comments", "-- nothing;\n/* ; */\n", {}},
        SplitCase{"trigger body without SET TERM",
                  "CREATE GENERATOR GEN_T;\nCREATE TRIGGER TGR_T  FOR T BEFORE INSERT AS\nBEGIN\n"
                  "   IF (NEW.ID IS NULL)  THEN\n      NEW.ID  = GEN_ID(GEN_T, 1);\nEND;\nselect 1 from rdb$database;",
                  {"CREATE GENERATOR GEN_T",
                   "CREATE TRIGGER TGR_T  FOR T BEFORE INSERT AS\nBEGIN\n   IF (NEW.ID IS NULL)  THEN\n"
                   "      NEW.ID  = GEN_ID(GEN_T, 1);\nEND",
                   "select 1 from rdb$database"}},
        SplitCase{"nested blocks and CASE",
                  "create procedure p returns (r integer) as\ndeclare variable v integer;\nbegin\n"
                  "  v = case when 1 = 1 then 1 else 2 end;\n  begin r = v; end\n  suspend;\nend;\ncommit;",
                  {"create procedure p returns (r integer) as\ndeclare variable v integer;\nbegin\n"
                   "  v = case when 1 = 1 then 1 else 2 end;\n  begin r = v; end\n  suspend;\nend",
                   "commit"}},
        SplitCase{"SET TERM",
                  "SET TERM ^ ;\nCREATE TRIGGER X FOR T AS BEGIN NEW.A = 1; END^\nSET TERM ; ^\nselect 2 from t;",
                  {"CREATE TRIGGER X FOR T AS BEGIN NEW.A = 1; END", "select 2 from t"}},
        SplitCase{"CASE outside a module",
                  "select case when a = 1 then 'x' end from t; delete from t;",
                  {"select case when a = 1 then 'x' end from t", "delete from t"}},
        SplitCase{"EXECUTE BLOCK",
                  "execute block as begin delete from t; end; delete from u;",
                  {"execute block as begin delete from t; end", "delete from u"}}),
    [](const ::testing::TestParamInfo<SplitCase> &info) {
        // Test names in gtest may hold only letters, digits and underscores, so "SET TERM" becomes
        // "SET_TERM". Names must stay different after this change, or the suite is rejected for a
        // duplicate.
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(SqlScript, StatementsKnowTheirLine)
{
    const auto got = KVSqlScript::Split(QStringLiteral("\n-- x\ncreate table a (x integer);\n\n  drop\n table a;"));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].line, 3);
    EXPECT_EQ(got[1].line, 5);
}

TEST(SqlScript, SectionKeepsOnlyItsLinesAndTheirNumbers)
{
    const QString script = QStringLiteral("-- @section one\ndelete from a;\n-- @section two\ndelete from b;\n"
                                          "delete from c;\n-- @section three\ndelete from d;\n");
    const auto two = KVSqlScript::Split(KVSqlScript::Section(script, QStringLiteral("two")));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].text, QStringLiteral("delete from b"));
    EXPECT_EQ(two[0].line, 4);
    EXPECT_EQ(two[1].text, QStringLiteral("delete from c"));
    EXPECT_TRUE(KVSqlScript::Section(script, QStringLiteral("four")).isEmpty());
}

} // namespace

} // namespace database_sql_script_test
