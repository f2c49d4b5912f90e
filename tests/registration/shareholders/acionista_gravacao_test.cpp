/*
 * Checks that saving a shareholder keeps the shareholder rows and the totals row in step, and that
 * shares are rounded alike wherever they are computed. The fixture stores a holding by plain SQL
 * and lets Recalcular derive the percentages, after which the tests save through Salvar or change
 * the quantities and recalculate. The totals row has to exist before any of this, so GarantirTotal
 * comes first. The results are read back from the database as text, which also fixes the number of
 * decimals.
 */
#include "entities/registration/controlada_entity.h"
#include "registration/shareholders/acionista_gravacao.h"
#include "tests/support/test_participacao.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace acionista_gravacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Starts each test from one shareholder with 50 of 200 quotas, that is 25.00 percent, leaving 150
// free.
class ShareholderWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        InsertOperadora(u"123456"_s, u"202301"_s);
        TAcionistaGravacao::GarantirTotal();
        // The update needs the row that GarantirTotal has just made; without it, it would change
        // nothing and the total would not be 200.
        db.exec({u"update acionista_total set pulverizado = 'Não', quotas_total = 200"_s,
                 u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade) values"
                 u" ('123456', '202301', '52998224725', 'Física', 'Ana Souza', 50)"_s});
        // The insert above gives no percentage, so the share and the used and remaining quotas are
        // filled in only here.
        TAcionistaGravacao::Recalcular();
    }
    // Joins rows and totals into one string, so a single comparison shows whether a refused save
    // left a trace in either table.
    QString estado() const
    {
        return db.texts(u"select nome || '=' || quantidade || '/' || percentual from acionista order by nome"_s)
                   .join(u';') +
               u"|"_s +
               db.scalar(u"select quotas_usadas || '/' || quotas_restante || '/' || percentual_usado"
                         u" from acionista_total"_s);
    }
    TestDatabase db{TDatabaseContent::Template};
};

TEST_F(ShareholderWrites, ASaveTheEngineRefusesLeavesRowsAndTotalsAsTheyWere)
{
    const QString antes = estado();
    ASSERT_EQ(antes, u"Ana Souza=50/25.00|50/150/25.00"_s);
    TAcionistaModel m;
    m.SetValue(u"cpf_cnpj"_s, u"52998224725"_s);
    m.SetValue(u"tipo_pessoa"_s, u"Física"_s);
    m.SetValue(u"nome"_s, u"Outra Pessoa"_s);
    m.SetValue(u"quantidade"_s, 10.0);
    // The CPF is the one already stored and true asks for an insert, so the database refuses the
    // row; the totals must not have taken in the 10 quotas.
    EXPECT_ANY_THROW(TAcionistaGravacao::Salvar(m, true));
    EXPECT_EQ(estado(), antes);

    m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
    // The same model with a free CPF is accepted: 10 of 200 is 5.00 percent, and the totals become
    // 60 used, 140 left and 30.00 percent.
    TAcionistaGravacao::Salvar(m, true);
    EXPECT_EQ(estado(), u"Ana Souza=50/25.00;Outra Pessoa=10/5.00|60/140/30.00"_s);
    // A second call finds the totals row and must not add another.
    TAcionistaGravacao::GarantirTotal();
    EXPECT_EQ(db.count(u"select count(*) from acionista_total"_s), 1);
}

// The stored share of a shareholder is the share a controlled company of the same
// holding gets: one rule, halves to the even hundredth, also for the longest counts.
TEST_F(ShareholderWrites, TheStoredShareIsTheOneRuleOfEveryHolding)
{
    for (const TParticipacaoNaBorda &c : kParticipacoesNaBorda) {
        SCOPED_TRACE(testing::Message() << c.quantidade << " / " << c.total);
        db.exec({u"update acionista_total set quotas_total = %1"_s.arg(c.total),
                 u"update acionista set quantidade = %1"_s.arg(c.quantidade)});
        TAcionistaGravacao::Recalcular();
        const QString percentual = QString::fromLatin1(c.percentual);
        // The join has no condition because each table holds one row here. With a single
        // shareholder, the share and the percentage used must be equal.
        EXPECT_EQ(db.scalar(u"select percentual || '|' || percentual_usado from acionista, acionista_total"_s),
                  percentual + u"|"_s + percentual);
        // The same two numbers go through the rule for controlled companies. A missing result is
        // compared as zero, so it passes only where the expected share is zero.
        const std::optional<TKVCurrency> controlada = TControladaBLL::PercentualParticipacao(
            TKVCurrency::FromInteger(c.quantidade), TKVCurrency::FromInteger(c.total));
        EXPECT_EQ(controlada.value_or(TKVCurrency()), TKVCurrency::ParseDecimal(percentual));
    }
    // The longest quantities a shareholder may have (15 digits) still give an exact share.
    db.exec({u"update acionista_total set quotas_total = 999999999999999"_s,
             u"update acionista set quantidade = 333333333333333"_s});
    // The quotient is exactly one third. Multiplied by 100, the quantity has 17 digits, more than
    // a double holds exactly, so the calculation must not pass through one.
    TAcionistaGravacao::Recalcular();
    EXPECT_EQ(db.scalar(u"select percentual from acionista"_s), u"33.33"_s);
}

} // namespace acionista_gravacao_test
