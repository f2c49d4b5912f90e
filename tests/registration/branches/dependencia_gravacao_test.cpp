/*
 * Checks that a branch and its phones are written, moved and deleted together. Each test starts
 * from two stored branches with one phone each, calls Excluir or Salvar, and then reads both
 * tables back with SQL. Salvar receives the branch, a flag for a new one, the CNPJ it was stored
 * under and a memory table with its phones. Operator and quarter are taken from the current
 * selection, which therefore has to be set before the calls.
 */
#include "registration/branches/dependencia_gravacao.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_phone_table.h"

#include <gtest/gtest.h>

namespace dependencia_gravacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class BranchWrites : public ::testing::Test {
protected:
    // Two branches are stored so that each change to the first can also be checked for leaving the
    // second, and its phone, untouched.
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        InsertOperadora(u"123456"_s, u"202301"_s);
        db.exec(
            {u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values"
             u" ('123456', '202301', '11222333000181', 'Filial Centro', 'Filial')"_s,
             u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values"
             u" ('123456', '202301', '11222333000262', 'Sucursal Sul', 'Sucursal')"_s,
             u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, cpf_cnpj,"
             u" tipo, ddd, numero) values (1, '123456', '202301', '11222333000181', 'T-Telefone', '11', '12345678')"_s,
             u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, cpf_cnpj,"
             u" tipo, ddd, numero) values (2, '123456', '202301', '11222333000262', 'T-Telefone', '21', '22223333')"_s});
    }

    // Loads a stored branch as an edit would: the three key fields are set first, and Find uses
    // them to fill in the rest.
    TDependenciaModel stored(const QString &cnpj)
    {
        TDependenciaModel m;
        m.SetValue(u"id_operadora"_s, u"123456"_s);
        m.SetValue(u"id_trimestre"_s, u"202301"_s);
        m.SetValue(u"cpf_cnpj"_s, cnpj);
        TDependenciaDAL().Find(m);
        return m;
    }

    // Joins CNPJ and number into one text, for example 11222333000181:12345678, so a phone
    // attached to the wrong branch shows up in the comparison. The sort keeps the order fixed.
    QStringList phonesByCnpj() const
    {
        return db.texts(u"select cpf_cnpj || ':' || numero from dependencia_telefone order by cpf_cnpj, numero"_s);
    }

    TestDatabase db{TDatabaseContent::Template};
};

TEST_F(BranchWrites, DeletingABranchDeletesItsPhones)
{
    TDependenciaGravacao::Excluir(u"11222333000181"_s);
    EXPECT_EQ(db.texts(u"select cpf_cnpj from dependencia"_s), QStringList{u"11222333000262"_s});
    EXPECT_EQ(phonesByCnpj(), QStringList{u"11222333000262:22223333"_s});
}

TEST_F(BranchWrites, ChangedCnpjTakesThePhonesAlong)
{
    TDependenciaModel m = stored(u"11222333000181"_s);
    m.SetValue(u"cpf_cnpj"_s, u"12345678000195"_s);
    m.SetValue(u"nome"_s, u"Filial Nova"_s);
    TKVMemTable fones;
    CreatePhoneTable(fones, u"Dependencia_TelefoneID"_s);
    AddPhone(fones, u"T-Telefone"_s, u"11"_s, u"99998888"_s, QString());
    // The model already carries the new CNPJ, so the old one is passed separately to find the
    // stored row. The phones given replace the stored ones: 12345678 disappears and 99998888 is
    // saved under the new CNPJ.
    TDependenciaGravacao::Salvar(m, false, u"11222333000181"_s, fones);
    EXPECT_EQ(db.texts(u"select cpf_cnpj || ':' || nome from dependencia order by cpf_cnpj"_s),
              (QStringList{u"11222333000262:Sucursal Sul"_s, u"12345678000195:Filial Nova"_s}));
    EXPECT_EQ(phonesByCnpj(), (QStringList{u"11222333000262:22223333"_s, u"12345678000195:99998888"_s}));
}

TEST_F(BranchWrites, ACnpjOfAnotherBranchChangesNothing)
{
    TDependenciaModel m = stored(u"11222333000181"_s);
    m.SetValue(u"cpf_cnpj"_s, u"11222333000262"_s);
    TKVMemTable fones;
    CreatePhoneTable(fones, u"Dependencia_TelefoneID"_s);
    // The phone table passed to Salvar is empty, so if the phones were replaced before the CNPJ
    // was refused, the loss would show against this list.
    const QStringList antes = phonesByCnpj();
    EXPECT_THROW(TDependenciaGravacao::Salvar(m, false, u"11222333000181"_s, fones), EKVError);
    EXPECT_EQ(db.texts(u"select cpf_cnpj || ':' || nome from dependencia order by cpf_cnpj"_s),
              (QStringList{u"11222333000181:Filial Centro"_s, u"11222333000262:Sucursal Sul"_s}));
    EXPECT_EQ(phonesByCnpj(), antes);
}

// The model names no operator or quarter, and there is no earlier CNPJ to pass. The stored row
// must still carry 123456 and 202301 from the current selection.
TEST_F(BranchWrites, ANewBranchWithItsPhones)
{
    TDependenciaModel m;
    m.SetValue(u"cpf_cnpj"_s, u"12345678000195"_s);
    m.SetValue(u"nome"_s, u"Filial Norte"_s);
    m.SetValue(u"tipo"_s, u"Filial"_s);
    TKVMemTable fones;
    CreatePhoneTable(fones, u"Dependencia_TelefoneID"_s);
    AddPhone(fones, u"F-Fax"_s, u"91"_s, u"32324545"_s, u"12"_s);
    TDependenciaGravacao::Salvar(m, true, QString(), fones);
    EXPECT_EQ(db.scalar(u"select id_operadora || id_trimestre from dependencia where cpf_cnpj = '12345678000195'"_s),
              u"123456202301"_s);
    // The new CNPJ begins with 12 and the stored ones with 11, so its phone sorts last.
    EXPECT_EQ(phonesByCnpj().last(), u"12345678000195:32324545"_s);
}

} // namespace dependencia_gravacao_test
