/*
 * Checks how an owner's phones are saved and loaded through TOperadora_TelefoneDAL. Saving deletes
 * the rows of one cpf_cnpj in the current operator and quarter and inserts those of an in-memory
 * table, while loading adds the stored rows to whatever the table already holds. A save that fails
 * leaves the stored rows as they were, and one made inside an open TKVTransaction stands or falls
 * with it.
 */
#include "entities/registration/operadora_telefone_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_phone_table.h"

#include <gtest/gtest.h>

namespace telefone_lista_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(OperadoraTelefone, SaveReplacesOnlyTheOwnersPhonesWithNewIds)
{
    TestDatabase db{TDatabaseContent::Template};
    // Only row 7 matches both the owner and the quarter to be saved. Row 8 differs in the quarter
    // and row 9 in the owner, so both must survive.
    db.exec({
        u"insert into operadora_telefone values (7, '123456', '202301', '11111111000191', 'T-Telefone', '55', '11', '11112222', '')"_s,
        u"insert into operadora_telefone values (8, '123456', '202302', '11111111000191', 'T-Telefone', '55', '11', '33334444', '')"_s,
        u"insert into operadora_telefone values (9, '123456', '202301', '22222222000191', 'F-Fax', '55', '21', '55556666', '')"_s,
    });
    SetCurrent(u"123456"_s, u"202301"_s);
    TOperadora_TelefoneDAL dal;
    TKVMemTable mem;
    CreatePhoneTable(mem);
    AddPhone(mem, u"F-Fax"_s, u"11"_s, u"99998888"_s, u"12"_s);
    AddPhone(mem, u"T-Telefone"_s, u"11"_s, u"22223333"_s, QString());
    dal.SalvarOperadoraTelefone(mem, u"11111111000191"_s);

    EXPECT_EQ(
        db.count(
            u"select count(*) from operadora_telefone where id_trimestre = '202301' and cpf_cnpj = '11111111000191'"_s),
        2);
    // Once row 7 is deleted the largest id is 9, so the two new rows take 10 and 11.
    EXPECT_EQ(
        db.count(
            u"select min(operadora_telefoneid) from operadora_telefone where numero in ('99998888', '22223333')"_s),
        10);
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone where operadora_telefoneid in (8, 9)"_s), 2);

    TKVMemTable loaded;
    CreatePhoneTable(loaded);
    // Put in before the load to show that loading does not clear the table.
    AddPhone(loaded, u"T-Telefone"_s, u"61"_s, u"00000000"_s, QString());
    dal.CarregarOperadoraTelefone(loaded, u"11111111000191"_s);
    // The row already there stays first, then 22223333 (id 11) comes ahead of 99998888 (id 10).
    EXPECT_EQ(PhoneRows(loaded),
              (QStringList{u"T-Telefone||61|00000000|"_s, u"T-Telefone||11|22223333|"_s, u"F-Fax||11|99998888|12"_s}));
    EXPECT_EQ(loaded.RecNo(), 0);

    // Saving again numbers the rows again from the largest id left after the delete;
    // an empty table removes the owner's phones.
    dal.SalvarOperadoraTelefone(mem, u"11111111000191"_s);
    // Rows 10 and 11 are deleted first, so 9 is the largest again and the second row gets 11, not
    // 13.
    EXPECT_EQ(db.count(u"select operadora_telefoneid from operadora_telefone where numero = '22223333'"_s), 11);
    TKVMemTable empty;
    CreatePhoneTable(empty);
    dal.SalvarOperadoraTelefone(empty, u"11111111000191"_s);
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone"_s), 2);
}

namespace {

// A database holding one phone of the owner 11111111000191 (11 11112222) in the current
// quarter, the phones' access and an empty phone table to save in their place.
struct TelefoneGuardado {
    TelefoneGuardado()
    {
        db.exec(
            {u"insert into operadora_telefone values (1, '123456', '202301', '11111111000191', 'T-Telefone', '55', '11', '11112222', '')"_s});
        SetCurrent(u"123456"_s, u"202301"_s);
        CreatePhoneTable(mem);
    }
    // Declared first so that the database exists before the other members and outlives them. The
    // tests unpack the struct by position, so adding or moving a member means changing their
    // bindings too.
    TestDatabase db{TDatabaseContent::Template};
    TOperadora_TelefoneDAL dal;
    TKVMemTable mem;
};

} // namespace

TEST(OperadoraTelefone, FailureHalfWayKeepsTheStoredPhones)
{
    TelefoneGuardado t;
    auto &[db, dal, mem] = t;
    // This row is acceptable and the next is not, so the save fails after work has already been
    // done and has something to undo.
    AddPhone(mem, u"T-Telefone"_s, u"11"_s, u"22223333"_s, QString());
    AddPhone(mem, u"T-Telefone"_s, u"11"_s, u"123456789"_s, QString()); // longer than the column
    EXPECT_THROW(dal.SalvarOperadoraTelefone(mem, u"11111111000191"_s), EKVError);

    TKVMemTable loaded;
    CreatePhoneTable(loaded);
    dal.CarregarOperadoraTelefone(loaded, u"11111111000191"_s);
    // The country code 55 shows that this is the original row; the rows in mem were added without
    // one.
    EXPECT_EQ(PhoneRows(loaded), QStringList{u"T-Telefone|55|11|11112222|"_s});
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone"_s), 1);
}

TEST(OperadoraTelefone, CancelledOwnerSaveLeavesTheOldPhones)
{
    TelefoneGuardado t;
    auto &[db, dal, mem] = t;
    AddPhone(mem, u"F-Fax"_s, u"11"_s, u"22223333"_s, QString());
    {
        // The owner's save opens the transaction; the phones join it and go with its rollback.
        TKVTransaction owner;
        dal.SalvarOperadoraTelefone(mem, u"11111111000191"_s);
        owner.Rollback();
    }
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone where numero = '11112222'"_s), 1);
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone"_s), 1);
    {
        TKVTransaction owner;
        // The same mem is saved a second time: the rollback undid the database rows but left the
        // memory table usable.
        dal.SalvarOperadoraTelefone(mem, u"11111111000191"_s);
        owner.Commit();
    }
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone where numero = '22223333'"_s), 1);
    // Still one row, so the new phone took the place of the old one instead of joining it.
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone"_s), 1);
}

} // namespace telefone_lista_test
