#include "entities/reference/tb_operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_db_update.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_update.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_database.h"
#include "tests/support/test_user_interface.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tb_operadora_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// A template database brought up by the updater, with a scripted user interface that
// keeps the error windows the updater would show.
class Register : public ::testing::Test {
protected:
    // Runs the product's steps, or only those up to the given version.
    bool update(const QString &upTo = QString())
    {
        QList<TFOLTRADBUpdateStep> steps;
        for (const TFOLTRADBUpdateStep &s : TFOLTRADBUpdate::Steps())
            if (upTo.isEmpty() || !TFOLTRADBUpdate::VersionBelow(upTo, s.version))
                steps << s;
        return TFOLTRADBUpdate(steps).Execute();
    }
    QString version() const { return TKVDBUpdate().GetDBVersion(); }
    int errorsShown() const
    {
        // Other kinds of window stay in the history but are not counted.
        int n = 0;
        for (const auto &s : m_ui->History())
            n += s.kind == u"error"_s;
        return n;
    }
    // Every register row as text, in a fixed order (NULL written as "<null>").
    QStringList rows(const QString &columns = u"id_operadora, cpf_cnpj, nome, nome_fantasia, operadora_ans"_s) const
    {
        // Sorting by CNPJ and name after the registration keeps the order stable when several rows
        // have no registration.
        TKVQueryPtr q = KVData::CreateQuery(u"select "_s + columns +
                                                u" from tb_operadora order by id_operadora, cpf_cnpj, nome"_s,
                                            true,
                                            u"ler o cadastro de operadoras"_s);
        QStringList out;
        for (; !q->Eof(); q->Next()) {
            QStringList r;
            for (int i = 0; i < q->FieldCount(); ++i)
                r << (q->FieldValue(i).isNull() ? u"<null>"_s : q->FieldValue(i).toString());
            out << r.join(u'|');
        }
        return out;
    }
    // The fantasy name is the first word of the name, so "Laboratório Associado Ltda" is stored
    // with "Laboratório". A refused insert throws to the caller.
    static void inserir(const QString &registro, const QString &cnpj, const QString &nome, const QString &ans)
    {
        TTB_Operadora o;
        o.Model().SetValue(u"Id_operadora"_s, registro);
        o.Model().SetValue(u"cpf_cnpj"_s, cnpj);
        o.Model().SetValue(u"Nome"_s, nome);
        o.Model().SetValue(u"Nome_Fantasia"_s, nome.section(u' ', 0, 0));
        o.Model().SetValue(u"Operadora_ANS"_s, ans);
        o.DAL().Insert(o.Model());
    }

    // Members are built in this order: the scripted interface is in place before the test body
    // runs any update, and m_ui must come after m_scripted because it points into it.
    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_scripted;
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

// The check digit is computed from 12345, giving 123455. This makes 123456, used in the cases
// below, a registration with a wrong digit.
const QString kRegistroValido = TZQLib::RegistroANSComDV(u"12345"_s);

// Fills a model that passes every rule, so each case has to spell out only what it changes.
void operadora(TTB_OperadoraModel &m)
{
    m.SetValue(u"cpf_cnpj"_s, u"11444777000161"_s);
    m.SetValue(u"Nome"_s, u"Operadora Exemplo S/A"_s);
    m.SetValue(u"Nome_Fantasia"_s, u"Exemplo"_s);
    m.SetValue(u"Id_operadora"_s, kRegistroValido);
    m.SetValue(u"Operadora_ANS"_s, u"S"_s);
}

} // namespace

// Runs the rules without a database. The registration is required and its digit checked only when
// Operadora_ANS is exactly "S"; with "N", or a lower-case "s", a wrong number passes. Messages are
// expected in the order name, registration, CNPJ.
TEST(TB_OperadoraBLL, RulesAndAlertTexts)
{
    ASSERT_EQ(kRegistroValido, u"123455"_s);
    // The three CNPJ texts come from the validator itself, so the cases check that its message is
    // passed on unchanged, whatever its wording.
    const QString cnpjVazio = ValidatorError([] { return KVValid::ValidCNPJ(u"  "_s, true); });
    const QString cnpjCurto = ValidatorError([] { return KVValid::ValidCNPJ(u"1144477700016"_s, true); });
    const QString cnpjInvalido = ValidatorError([] { return KVValid::ValidCNPJ(u"11444777000160"_s, true); });
    struct Case {
        const char *name;
        std::function<void(TTB_OperadoraModel &)> change;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"registered operator", [](TTB_OperadoraModel &) {}, {}},
        {"other institution without registration",
         [](TTB_OperadoraModel &m) {
             m.SetValue(u"Operadora_ANS"_s, u"N"_s);
             m.SetValue(u"Id_operadora"_s, QString());
         },
         {}},
        {"no fantasy name needed", [](TTB_OperadoraModel &m) { m.SetValue(u"Nome_Fantasia"_s, QString()); }, {}},
        {"blank name",
         [](TTB_OperadoraModel &m) { m.SetValue(u"Nome"_s, u"   "_s); },
         {u"O nome não foi informado."_s}},
        {"operator without registration",
         [](TTB_OperadoraModel &m) { m.SetValue(u"Id_operadora"_s, u" "_s); },
         {u"O Registro ANS não foi informado."_s}},
        {"operator with a wrong check digit",
         [](TTB_OperadoraModel &m) { m.SetValue(u"Id_operadora"_s, u"123456"_s); },
         {u"O Registro ANS informado é inválido."_s}},
        {"other institution with a wrong registration",
         [](TTB_OperadoraModel &m) {
             m.SetValue(u"Operadora_ANS"_s, u"N"_s);
             m.SetValue(u"Id_operadora"_s, u"123456"_s);
         },
         {}},
        {"lower-case s is not an operator",
         [](TTB_OperadoraModel &m) {
             m.SetValue(u"Operadora_ANS"_s, u"s"_s);
             m.SetValue(u"Id_operadora"_s, u"123456"_s);
         },
         {}},
        {"blank cnpj", [](TTB_OperadoraModel &m) { m.SetValue(u"cpf_cnpj"_s, u"  "_s); }, {cnpjVazio}},
        {"short cnpj", [](TTB_OperadoraModel &m) { m.SetValue(u"cpf_cnpj"_s, u"1144477700016"_s); }, {cnpjCurto}},
        {"wrong cnpj", [](TTB_OperadoraModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11444777000160"_s); }, {cnpjInvalido}},
        {"everything missing",
         [](TTB_OperadoraModel &m) {
             m.SetValue(u"Nome"_s, QString());
             m.SetValue(u"Id_operadora"_s, QString());
             m.SetValue(u"cpf_cnpj"_s, u"  "_s);
         },
         {u"O nome não foi informado."_s, u"O Registro ANS não foi informado."_s, cnpjVazio}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own facade, so neither values nor alerts carry over from the one
        // before.
        TTB_Operadora o;
        operadora(o.Model());
        c.change(o.Model());
        EXPECT_EQ(o.BLL().IsValid(o.Model(), true), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(o.BLL().GetAlertList()), c.expected);
    }
}

TEST_F(Register, TwoInstitutionsWithoutRegistrationAndTheLookups)
{
    // The update must come first, because two rows without registration can exist only once the
    // numeric key has replaced the old one.
    ASSERT_TRUE(update());
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    // The rows that come with the template are removed so that the counts below refer to the three
    // inserted here.
    m_db.exec({u"delete from tb_operadora"_s});
    inserir(kRegistroValido, u"11222333000181"_s, u"Operadora Exemplo S/A"_s, u"S"_s);
    inserir(QString(), u"11444777000161"_s, u"Clínica Parceira Ltda"_s, u"N"_s);
    inserir(QString(), u"06990590000123"_s, u"Laboratório Associado Ltda"_s, u"N"_s);
    // A null QString is stored as an empty text, not as NULL, so both institutions are found by
    // comparing with ''.
    EXPECT_EQ(m_db.count(u"select count(*) from tb_operadora where id_operadora = ''"_s), 2);
    EXPECT_EQ(m_db.count(u"select count(distinct tb_operadoraid) from tb_operadora"_s), 3);

    TTB_Operadora o;
    o.DAL().LoadByCNPJ(o.Model(), u"11444777000161"_s);
    EXPECT_EQ(o.Model().AsString(u"Nome"_s), u"Clínica Parceira Ltda"_s);
    EXPECT_EQ(o.Model().AsString(u"Id_operadora"_s), QString());
    EXPECT_EQ(o.Model().AsString(u"Operadora_ANS"_s), u"N"_s);
    EXPECT_TRUE(o.BLL().IsValid(o.Model(), false));
    o.DAL().LoadByCNPJ(o.Model(), u"06990590000123"_s);
    EXPECT_EQ(o.Model().AsString(u"Nome"_s), u"Laboratório Associado Ltda"_s);
    EXPECT_EQ(o.Model().AsString(u"Nome_Fantasia"_s), u"Laboratório"_s);

    // By registration: a hit, a miss that empties a filled model, and a blank
    // registration that names no institution.
    o.DAL().LoadByOperadoraID(o.Model(), kRegistroValido);
    EXPECT_EQ(o.Model().AsString(u"cpf_cnpj"_s), u"11222333000181"_s);
    EXPECT_EQ(o.Model().AsString(u"Operadora_ANS"_s), u"S"_s);
    // Loading a registration that does not exist must blank every property, otherwise the caller
    // would go on showing the operator loaded before.
    o.DAL().LoadByOperadoraID(o.Model(), u"999999"_s);
    for (int i = 0; i < o.Model().PropertyCount(); ++i)
        EXPECT_EQ(o.Model().ValueAt(i).toString(), QString()) << i;
    // The model is filled again before each miss, so an empty name afterwards proves that the
    // lookup cleared it. Two rows do have an empty registration, yet a blank search must not
    // return either of them.
    o.DAL().LoadByCNPJ(o.Model(), u"11444777000161"_s);
    o.DAL().LoadByOperadoraID(o.Model(), u"  "_s);
    EXPECT_EQ(o.Model().AsString(u"Nome"_s), QString());
    o.DAL().LoadByCNPJ(o.Model(), u"11444777000161"_s);
    // A CNPJ followed by extra characters must not match its first 14 digits.
    o.DAL().LoadByCNPJ(o.Model(), u"11444777000161 000"_s);
    EXPECT_EQ(o.Model().AsString(u"Nome"_s), QString());

    // A registration stays unique: a second row with it is refused and nothing changes.
    EXPECT_THROW(inserir(kRegistroValido, u"06990590000123"_s, u"Copia Indevida Ltda"_s, u"S"_s), EKVError);
    EXPECT_EQ(m_db.count(u"select count(*) from tb_operadora"_s), 3);
    EXPECT_EQ(errorsShown(), 0);
}

TEST_F(Register, UpdateKeepsEveryRowAndIsSafeToRunAgain)
{
    // The table is brought to the state just before the numeric key, so that the next update runs
    // the step under test on existing data.
    ASSERT_TRUE(update(u"4.7.6.2"_s));
    ASSERT_EQ(version(), u"4.7.6.2"_s);
    // Before the step, the one row without a registration the old key allowed.
    m_db.exec({u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, nome_fantasia, operadora_ans)"
               u" values ('', '11444777000161', 'Clínica Parceira Ltda', null, 'N')"_s});
    const QStringList before = rows();
    // The size is asserted because the numbers expected below are derived from it: 1156 rows, the
    // one just inserted included.
    ASSERT_EQ(before.size(), 1156);

    ASSERT_TRUE(update());
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    EXPECT_EQ(rows(), before);
    // With 1156 distinct values, a maximum of 1156 and a minimum of 1, the keys must be exactly 1
    // to 1156 without a gap.
    EXPECT_EQ(m_db.count(u"select count(distinct tb_operadoraid) from tb_operadora"_s), 1156);
    EXPECT_EQ(m_db.count(u"select max(tb_operadoraid) from tb_operadora"_s), 1156);
    EXPECT_EQ(m_db.count(u"select min(tb_operadoraid) from tb_operadora"_s), 1);
    // Numbered in registration order: the institution without one comes first.
    EXPECT_EQ(m_db.count(u"select tb_operadoraid from tb_operadora where id_operadora = ''"_s), 1);
    // Number and registration are kept side by side, so a later change in which row owns which
    // number would show.
    const QStringList keys = rows(u"tb_operadoraid, id_operadora"_s);

    // A second institution without registration, numbered by the database.
    inserir(QString(), u"06990590000123"_s, u"Laboratório Associado Ltda"_s, u"N"_s);
    // The next number is 1157, which shows that the database's own counter was moved past the rows
    // numbered by the update.
    EXPECT_EQ(m_db.count(u"select tb_operadoraid from tb_operadora where cpf_cnpj = '06990590000123'"_s), 1157);

    // Run again at the same version: nothing moves.
    const QStringList after = rows();
    ASSERT_TRUE(update());
    EXPECT_EQ(rows(), after);
    QStringList keysNow = rows(u"tb_operadoraid, id_operadora"_s);
    // The new row reads "1157|" because its registration is empty. It is removed by its text,
    // since sorting by CNPJ puts it among the first rows and not at the end.
    keysNow.removeAll(u"1157|"_s);
    EXPECT_EQ(keysNow, keys);
    EXPECT_EQ(errorsShown(), 0);
}

TEST_F(Register, InterruptedUpdateIsCompletedWithoutRenumbering)
{
    ASSERT_TRUE(update(u"4.7.6.2"_s));
    // An earlier run that stopped after adding the column and numbering one row by hand.
    m_db.exec({u"alter table tb_operadora add tb_operadoraid integer"_s});
    // The generator is new and still at zero while one row already holds 5000. The update has to
    // take the existing number into account, or the numbers it hands out would start too low.
    m_db.exec(
        {u"create generator gen_tb_operadora"_s,
         u"update tb_operadora set tb_operadoraid = 5000 where id_operadora = (select min(id_operadora) from tb_operadora)"_s});
    const QStringList before = rows();

    ASSERT_TRUE(update());
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    EXPECT_EQ(rows(), before);
    // As many distinct keys as rows means that each row left without a number has received one and
    // none is shared.
    EXPECT_EQ(m_db.count(u"select count(distinct tb_operadoraid) from tb_operadora"_s), before.size());
    EXPECT_EQ(m_db.count(u"select tb_operadoraid from tb_operadora where id_operadora = "
                         u"(select min(id_operadora) from tb_operadora)"_s),
              5000);
    // The hand-numbered row keeps 5000 and the others continue from 5001, so numbering starts
    // after the highest value found.
    EXPECT_EQ(m_db.count(u"select min(tb_operadoraid) from tb_operadora where tb_operadoraid <> 5000"_s), 5001);
    EXPECT_EQ(errorsShown(), 0);
}

TEST_F(Register, FailingUpdateReportsAndKeepsRowsAndVersion)
{
    ASSERT_TRUE(update(u"4.7.6.2"_s));
    // A register whose key was dropped by hand and which holds one registration twice:
    // the step stops before changing anything.
    m_db.exec({u"alter table tb_operadora drop constraint tb_operadora_pkey"_s});
    // The copy repeats the lowest registration under another CNPJ and name, which is possible only
    // because the key was dropped just before.
    m_db.exec({u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans)"
               u" select id_operadora, '06990590000123', 'Copia Indevida Ltda', 'S' from tb_operadora"
               u" where id_operadora = (select min(id_operadora) from tb_operadora)"_s});
    // This list includes the copy, so the row count expected at the end is one less than its size.
    const QStringList before = rows();

    EXPECT_FALSE(update());
    // The version must stay behind, because a step recorded as done would not be tried again on
    // the next run.
    EXPECT_EQ(version(), u"4.7.6.2"_s);
    EXPECT_EQ(rows(), before);
    // Exactly one window is required before its text is examined below.
    ASSERT_EQ(errorsShown(), 1);
    // The system table shows that the new column was never added, so the repetition is detected
    // before any change to the structure.
    EXPECT_EQ(m_db.count(u"select count(*) from rdb$relation_fields where rdb$field_name = 'TB_OPERADORAID'"_s), 0);
    // Rows are sorted by registration, so the first one carries the lowest, which is the one
    // repeated above and must be named in the message.
    const QString repetido = rows(u"id_operadora"_s).first();
    EXPECT_TRUE(
        m_ui->LastText().contains(u"O cadastro de Operadoras e Instituições (TB_OPERADORA) tem o Registro ANS "_s +
                                  repetido + u" em mais de uma linha."_s))
        << m_ui->LastText().toStdString();

    // With the copy removed the next run completes.
    m_db.exec({u"delete from tb_operadora where nome = 'Copia Indevida Ltda'"_s});
    // The same update can follow a failed one without other repair: once the repeated row is gone
    // it completes and numbers each remaining row.
    ASSERT_TRUE(update()) << m_ui->LastText().toStdString();
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    EXPECT_EQ(m_db.count(u"select count(distinct tb_operadoraid) from tb_operadora"_s), before.size() - 1);
}

} // namespace tb_operadora_entity_test
