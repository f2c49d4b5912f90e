// Parcel 1 as its dialog edits it (the six checks in their order, insert and update)
// and parcel 2 as its grid edits it (the row created with five zeros, any sign stored).
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace creditos_debitos_crc_quadro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Both constants are text in the form the database keys have: six digits for the operator, year
// plus quarter for the period. The literals in the insert below repeat them, so a change here has
// to be made there as well.
const QString kPropria = u"999999"_s;
const QString kTrimestre = u"202104"_s;
using TFoco = TCreditosDebitosCRCEdicao::TFoco;

// Seeds two counterparts with opposite roles. 001234 is registered as an operator but has no entry
// yet, so a new entry for it can pass every check. 222222 already has entry 905 in the current
// quarter, so a new entry for it collides while editing 905 does not.
class CrcQuadroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, kPropria, kTrimestre);
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('001234', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, registro_ans, "
             u"nome, vl_campo2) "
             "values (905, '999999', '202104', '222222', 'OPERADORA DOIS', 7)"_s});
        // The list and the funds row are loaded without an operator or quarter as arguments, so
        // the current pair has to be the one the seeded entry belongs to.
        SetCurrent(kPropria, kTrimestre);
    }
    // The template row of that field.
    static int linhaDo(TCreditosDebitosCRCEdicao &e, const QString &campo)
    {
        // Valor(i) is called for its side effect and its amount is dropped: it moves Campos() to
        // record i, and FieldByName then reads that record. Without the call each pass would look
        // at the same record.
        for (int i = 0; i < e.Campos().RecordCount(); ++i) {
            e.Valor(i);
            if (e.Campos().FieldByName(u"Campo"_s).toString() == campo)
                return i;
        }
        // The callers hand the result straight to GravarValor or Valor, so a field name used in a
        // test has to exist in the template.
        return -1;
    }
    FinancialTestDatabase db;
};

} // namespace

TEST_F(CrcQuadroTest, TheSixChecksInTheirOrder)
{
    // Foco tells the dialog where to put the cursor, and Nenhum goes with an empty message.
    // Registrations are shown with a hyphen before the sixth digit: 999999 becomes 99999-9, and
    // 12345 becomes "12345- " with a blank for the missing digit. A typed "0" leaves all the
    // amounts at zero and so counts as nothing filled in, whereas a lone -100,00 in Campo5 or
    // Campo7 is enough.
    const struct {
        int id;
        const char *registro;
        const char *nome;
        const char *campo;
        const char *valor;
        const char *mensagem;
        TFoco foco;
    } casos[] = {
        // clang-format off
        {-1, "12345", "X", "Campo2", "1,00", "Código de Registro ANS inválido: 12345- ", TFoco::Registro},
        {-1, "001234", "", "Campo2", "1,00", "O nome da Operadora não foi preenchido.", TFoco::Nome},
        {-1, "999999", "PROPRIA", "Campo2", "1,00",
         "Não é possível fazer lançamentos para a própria operadora (99999-9", TFoco::Grade},
        {-1, "222222", "OPERADORA DOIS", "Campo2", "1,00", "Já existe um apontamento para esta operadora: 22222-2",
         TFoco::Registro},
        {-1, "001234", "OPERADORA UM", "Campo2", "0", "Você deve preencher ao menos um valor de campo", TFoco::Grade},
        {-1, "001234", "OPERADORA UM", "Campo2", "-100,00", "Somente os Campo5 e Campo7 podem ter valor negativo.",
         TFoco::Grade},
        {-1, "001234", "OPERADORA UM", "Campo10", "-0,01", "Somente os Campo5 e Campo7 podem ter valor negativo.",
         TFoco::Grade},
        {-1, "001234", "OPERADORA UM", "Campo5", "-100,00", "", TFoco::Nenhum},
        {-1, "001234", "OPERADORA UM", "Campo7", "-100,00", "", TFoco::Nenhum},
        // Editing keeps its registration without the duplicate check.
        {905, "222222", "OPERADORA DOIS", "Campo3", "1,00", "", TFoco::Nenhum},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.registro) + " " + c.campo + " " + c.valor);
        TCreditosDebitosCRCEdicao e;
        e.Carregar(c.id);
        // Set after Carregar, which fills the registration and name itself when the id exists.
        e.RegistroANS = QString::fromLatin1(c.registro);
        e.Nome = QString::fromUtf8(c.nome);
        e.GravarValor(linhaDo(e, QString::fromLatin1(c.campo)), QString::fromUtf8(c.valor));
        const TCreditosDebitosCRCEdicao::TResultado r = e.Validar();
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.Foco, c.foco);
    }
}

TEST_F(CrcQuadroTest, ANewRowIsInsertedAndAnEditedOneUpdated)
{
    TCreditosDebitosCRCEdicao novo;
    novo.Carregar(-1);
    // Nine records, because the fields run from Campo2 to Campo10.
    ASSERT_EQ(novo.Campos().RecordCount(), 9);
    EXPECT_EQ(novo.Campos().FieldByName(u"Campo"_s).toString(), u"Campo2"_s);
    novo.RegistroANS = u"001234"_s;
    novo.Nome = u"OPERADORA UM"_s;
    novo.GravarValor(linhaDo(novo, u"Campo5"_s), u"-100,00"_s);
    // The point is taken as a thousands separator here. The third decimal is a tie and goes to the
    // even cent, so 1234.565 is stored as 1234.56 and not 1234.57.
    novo.GravarValor(linhaDo(novo, u"Campo10"_s), u"1.234,565"_s);
    ASSERT_TRUE(novo.Validar().Mensagem.isEmpty());
    novo.Salvar();

    TCreditosDebitosCRCEdicao antigo;
    antigo.Carregar(905);
    EXPECT_EQ(antigo.RegistroANS, u"222222"_s);
    EXPECT_EQ(antigo.Valor(linhaDo(antigo, u"Campo2"_s)).ToDecimalText(2), u"7.00"_s);
    // Only this amount changes. The row count of 2 and the unchanged name then show that Salvar
    // updated row 905 instead of adding one.
    antigo.GravarValor(linhaDo(antigo, u"Campo2"_s), u"8"_s);
    antigo.Salvar();

    EXPECT_EQ(db.count(u"select count(*) from creditos_debitos_crc"_s), 2);
    // Joining with a null would make the whole text null, so this also proves that the untouched
    // Campo2 was stored as 0.
    EXPECT_EQ(
        db.scalar(
            u"select vl_campo5 || '|' || vl_campo10 || '|' || vl_campo2 from creditos_debitos_crc where registro_ans = '001234'"_s),
        u"-100.00|1234.56|0.00"_s);
    EXPECT_EQ(
        db.scalar(u"select vl_campo2 || '|' || nome from creditos_debitos_crc where creditos_debitos_crc_id = 905"_s),
        u"8.00|OPERADORA DOIS"_s);
    const QList<TLinhaCreditosDebitosCRC> lista = CreditosDebitosCRCQuadro::Carregar();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].RegistroANS, u"001234"_s);
    // The new 001234 is listed first, which leaves entry 905 at index 1 to be deleted.
    CreditosDebitosCRCQuadro::Excluir(lista[1].Id);
    EXPECT_EQ(CreditosDebitosCRCQuadro::Carregar().size(), 1);
}

TEST_F(CrcQuadroTest, RegistrationNameAndSearch)
{
    using namespace CreditosDebitosCRCQuadro;
    // Blanks are dropped and short numbers padded on the left. Text without digits gives six
    // zeros, not an empty string.
    const std::pair<const char *, const char *> seis[] = {
        {"1234", "001234"}, {"  77 ", "000077"}, {"abc", "000000"}, {"", "000000"}};
    for (const auto &[texto, esperado] : seis)
        EXPECT_EQ(RegistroSeisDigitos(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
    EXPECT_EQ(NomeDaOperadora(u"001234"_s), u"OPERADORA UM"_s);
    EXPECT_EQ(NomeDaOperadora(u"555555"_s), u"?"_s);
    const QList<TLinhaCreditosDebitosCRC> linhas{{1, u"001234"_s, u"Alfa Saúde"_s}, {2, u"222222"_s, u"Beta Planos"_s}};
    // The result is an index into the list, not an Id: "beta" finds the row with Id 2 at index 1.
    // With true the name is searched regardless of case, with false the registration, where the
    // hyphen is ignored and the leading digits suffice.
    EXPECT_EQ(Localizar(linhas, true, u"beta"_s), 1);
    EXPECT_EQ(Localizar(linhas, true, u"gama"_s), -1);
    EXPECT_EQ(Localizar(linhas, false, u"22222-2"_s), 1);
    EXPECT_EQ(Localizar(linhas, false, u"0012"_s), 0);
}

TEST_F(CrcQuadroTest, TheFundsRowIsCreatedWithFiveZerosAndTakesAnySign)
{
    TFundosInvestimentosCRCQuadro fundos;
    fundos.Carregar();
    // count(vl_campo1) skips nulls, so "1|0" means that loading created the row but left this
    // amount null; the grid still reads it as zero.
    EXPECT_EQ(db.scalar(u"select count(*) || '|' || count(vl_campo1) from fundos_investimentos_crc"_s), u"1|0"_s);
    ASSERT_EQ(fundos.Linhas(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(fundos.Valor(i).IsZero());
        EXPECT_EQ(fundos.Texto(i, u"Campo"_s), u"Campo"_s + QString::number(i + 1));
    }
    // Row i holds Campo(i + 1), so index 3 ends up in vl_campo4.
    fundos.GravarValor(3, u"-12,34"_s);
    // A point is not accepted as the decimal separator.
    EXPECT_THROW(fundos.GravarValor(0, u"1.5"_s), EKVError);
    fundos.Carregar();
    EXPECT_EQ(fundos.Valor(3).ToDecimalText(2), u"-12.34"_s);
    EXPECT_EQ(db.scalar(u"select count(*) || '|' || max(vl_campo4) from fundos_investimentos_crc"_s), u"1|-12.34"_s);
}

} // namespace creditos_debitos_crc_quadro_test
