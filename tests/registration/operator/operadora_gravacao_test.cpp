/*
 * Checks that saving an operator stores its registration, telephones, municipalities and solvency
 * descriptions together or not at all. The fixture fills one quarter of one operator, changed()
 * loads that record and gives it new values, and Salvar stores it with a telephone table and an
 * optional list of municipalities. state() is taken before and after, so each test compares what
 * the tables hold and not what the call reports.
 */
#include "registration/operator/operadora_gravacao.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_phone_table.h"

#include <gtest/gtest.h>

namespace operadora_gravacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class OperatorSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s);
        // Each table the save writes gets a row to be replaced or kept. The solvency rows are
        // copied from tb_solvencia_patrimonio with its own descriptions, so a change of modality
        // has something to rewrite.
        db.exec({u"update operadora set cpf_cnpj = '11444777000161' where id_trimestre = '202301'"_s,
                 u"insert into Solvencia_Patrimonio (id_operadora, id_trimestre, tipo_empresa, id_identificador,"
                 u" id_sequencia, descricao, valor) select '123456', '202301', tipo_empresa, id_identificador,"
                 u" id_sequencia, descricao, 0 from tb_solvencia_patrimonio"_s,
                 u"insert into operadora_telefone (operadora_telefoneid, id_operadora, id_trimestre, cpf_cnpj, tipo,"
                 u" ddd, numero) values (1, '123456', '202301', '11444777000161', 'T-Telefone', '11', '12345678')"_s,
                 u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio)"
                 u" values ('123456', '202301', 'SP', 355030)"_s});
    }

    // Everything the save touches, to compare before and after.
    QStringList state() const
    {
        // The lists are joined flat. With one operator, one telephone and one municipality,
        // positions 0, 1 and 2 are those rows and the solvency descriptions start at 3. A second
        // telephone would shift all that follows.
        QStringList s;
        s << db.texts(
            u"select nome || '|' || coalesce(id_modalidade, '') || '|' || coalesce(id_regiao, 0) from operadora"_s);
        s << db.texts(u"select ddd || numero from operadora_telefone order by numero"_s);
        s << db.texts(u"select id_uf || id_municipio from operadora_municipio order by id_municipio"_s);
        s << db.texts(u"select descricao from solvencia_patrimonio order by tipo_empresa, id_identificador"_s);
        return s;
    }

    // Find loads the stored record by its two keys before the new values go in, so fields the test
    // does not name keep what the table holds.
    TOperadoraModel changed()
    {
        TOperadoraModel m;
        m.SetValue(u"id_operadora"_s, u"123456"_s);
        m.SetValue(u"id_trimestre"_s, u"202301"_s);
        TOperadoraDAL().Find(m);
        m.SetValue(u"nome"_s, u"NOVO NOME"_s);
        m.SetValue(u"id_modalidade"_s, u"SGSAU"_s);
        m.SetValue(u"id_regiao"_s, 6);
        return m;
    }

    TestDatabase db{TDatabaseContent::Template};
};

TEST_F(OperatorSave, EverythingTogether)
{
    const QStringList antes = state();
    TOperadoraModel m = changed();
    TKVMemTable fones;
    CreatePhoneTable(fones);
    AddPhone(fones, u"T-Telefone"_s, u"21"_s, u"22223333"_s, QString());
    const std::vector<TMunicipioAtuacao> municipios = {{u"RJ"_s, 330455}};
    // The second argument is the modality stored before the change, MEGRP. The model already
    // carries the new one, SGSAU.
    TOperadoraGravacao::Salvar(m, u"MEGRP"_s, fones, &municipios);
    const QStringList depois = state();
    EXPECT_EQ(depois.at(0), u"NOVO NOME|SGSAU|6"_s);
    EXPECT_EQ(depois.at(1), u"2122223333"_s);
    EXPECT_EQ(depois.at(2), u"RJ330455"_s);
    EXPECT_NE(depois.mid(3), antes.mid(3)) << "the solvency descriptions follow the modality";
    EXPECT_EQ(TOperadoraGravacao::CarregarMunicipios(), municipios);
}

TEST_F(OperatorSave, RegionNotEditedKeepsTheMunicipalities)
{
    TOperadoraModel m = changed();
    TKVMemTable fones;
    CreatePhoneTable(fones);
    // A null list means the region was not edited, so the SP row stays. The telephone table has no
    // such case: an empty one removes the seeded telephone.
    TOperadoraGravacao::Salvar(m, u"MEGRP"_s, fones, nullptr);
    EXPECT_EQ(db.texts(u"select id_uf || id_municipio from operadora_municipio"_s), QStringList{u"SP355030"_s});
    EXPECT_EQ(db.count(u"select count(*) from operadora_telefone"_s), 0);
}

TEST_F(OperatorSave, AFailureHalfWayLeavesEverythingAsItWas)
{
    // Created after SetUp has inserted its SP row, so the trigger meets only the inserts of the
    // save.
    db.exec({u"create exception e_sem_municipio 'municipio recusado'"_s,
             u"create trigger t_recusa_municipio for operadora_municipio before insert as begin"
             u" exception e_sem_municipio; end"_s});
    const QStringList antes = state();
    TOperadoraModel m = changed();
    TKVMemTable fones;
    CreatePhoneTable(fones);
    AddPhone(fones, u"T-Telefone"_s, u"21"_s, u"22223333"_s, QString());
    const std::vector<TMunicipioAtuacao> municipios = {{u"RJ"_s, 330455}};
    // The error must reach the caller, and the name, telephone and municipality must all be the
    // old ones afterwards.
    EXPECT_THROW(TOperadoraGravacao::Salvar(m, u"MEGRP"_s, fones, &municipios), EKVError);
    EXPECT_EQ(state(), antes);
}

} // namespace operadora_gravacao_test
