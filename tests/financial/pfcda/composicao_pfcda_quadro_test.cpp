// The PFCDA composition: the captions of the quarter's chart, the copy of the previous
// quarter in one transaction, and the entry rules of the dialog.
#include "financial/pfcda/composicao_pfcda_quadro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace composicao_pfcda_quadro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture with one operator and two quarters: 201903 holds three FCP rows and one FCA row to copy
// from, and 201904 holds one row of each part. Keys 1 to 6 are taken, so the first row a test adds
// gets key 7.
class PFCDA : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, u"123456"_s, u"201904"_s);
        AddQuarter(db, u"123456"_s, u"201903"_s);
        // CopiarTrimestreAnterior, Carregar and Salvar take no operator or quarter, so they work
        // on the pair made current here.
        SetCurrent(u"123456"_s, u"201904"_s);
        db.exec(
            {u"insert into ComposicaoPFCDA values (1, '123456', '201903', 10, 20, '11222333000181', 'FCP', 'FUNDO A')"_s,
             u"insert into ComposicaoPFCDA values (2, '123456', '201903', 11, 21, '001234', 'FCP', 'FUNDO B')"_s,
             u"insert into ComposicaoPFCDA values (3, '123456', '201903', 12, 22, '77888999000155', 'FCP', 'FUNDO C')"_s,
             u"insert into ComposicaoPFCDA values (4, '123456', '201903', 13, 23, '002222', 'FCA', 'FUNDO D')"_s,
             u"insert into ComposicaoPFCDA values (5, '123456', '201904', 5, 6, '003333', 'FCP', 'ATUAL FCP')"_s,
             u"insert into ComposicaoPFCDA values (6, '123456', '201904', 7, 8, '004444', 'FCA', 'ATUAL FCA')"_s});
    }
    // The whole table as text, one line per row, so one comparison also catches rows that should
    // not have changed.
    QString banco() const { return db.Conteudo({u"ComposicaoPFCDA"_s}); }

    FinancialTestDatabase db;
};

} // namespace

TEST(PFCDATitulos, ByPartAndQuarter)
{
    // For FCP the quarters 201804 and 201901 lie on the two sides of a code change: 2138X9081
    // becomes 2138X9082.
    const struct {
        const char *parte, *trimestre, *credor, *devedor;
    } casos[] = {
        {"FCP", "201804", "Saldo Credor\n(1239XX088)", "Saldo Devedor\n(2138X9081)"},
        {"FCP", "201901", "Saldo Credor\n(1239XX82)", "Saldo Devedor\n(2138X9082)"},
        {"FCA", "201804", "Saldo Credor\n(1243X9088)", "Saldo Devedor\n(214889081)"},
        {"FCA", "202304", "Saldo Credor\n(1241X9082)", "Saldo Devedor\n(214889082)"},
    };
    for (const auto &c : casos) {
        const QString parte = QString::fromLatin1(c.parte), trimestre = QString::fromLatin1(c.trimestre);
        EXPECT_EQ(ComposicaoPFCDAQuadro::TituloSaldoCredor(parte, trimestre), QString::fromLatin1(c.credor));
        EXPECT_EQ(ComposicaoPFCDAQuadro::TituloSaldoDevedor(parte, trimestre), QString::fromLatin1(c.devedor));
    }
    // The length picks the mask: 14 digits get the CNPJ one, 6 digits get a dash before the last,
    // and 4 digits fit neither and give an empty text.
    EXPECT_EQ(ComposicaoPFCDAQuadro::IdentificadorFormatado(u"11222333000181"_s), u"11.222.333/0001-81"_s);
    EXPECT_EQ(ComposicaoPFCDAQuadro::IdentificadorFormatado(u"001234"_s), u"00123-4"_s);
    EXPECT_EQ(ComposicaoPFCDAQuadro::IdentificadorFormatado(u"1234"_s), QString());
}

TEST_F(PFCDA, CopyingAPartGivesZeroBalancesAndNewKeysAndLeavesTheOtherPart)
{
    ComposicaoPFCDAQuadro::CopiarTrimestreAnterior(u"FCP"_s);
    const QStringList linhas = banco().split(u'\n');
    // mid(4) skips the four 201903 rows. Row 5 is gone because the copy replaces the current rows
    // of its part; row 6 stays and row 4 is not copied because both are FCA.
    EXPECT_EQ(linhas.mid(4),
              (QStringList{u"ComposicaoPFCDA:6|123456|201904|7|8|004444|FCA|ATUAL FCA"_s,
                           u"ComposicaoPFCDA:7|123456|201904|0|0|11222333000181|FCP|FUNDO A"_s,
                           u"ComposicaoPFCDA:8|123456|201904|0|0|001234|FCP|FUNDO B"_s,
                           u"ComposicaoPFCDA:9|123456|201904|0|0|77888999000155|FCP|FUNDO C"_s}));
    EXPECT_EQ(ComposicaoPFCDAQuadro::Carregar(u"FCP"_s).size(), 3);
}

TEST_F(PFCDA, AFailingCopyChangesNothing)
{
    // The database refuses the third copied row.
    db.exec({u"create exception E_PFCDA_TESTE 'copia recusada'"_s});
    // The exception must exist before a trigger can name it. The test on the quarter limits the
    // refusal to the copy of FUNDO C, which comes after other rows were written.
    db.exec({u"create trigger TGR_PFCDA_TESTE for ComposicaoPFCDA before insert as begin "
             "if (new.ProgramaFundo = 'FUNDO C' and new.id_trimestre = '201904') then exception E_PFCDA_TESTE; end"_s});
    const QString antes = banco();
    EXPECT_THROW(ComposicaoPFCDAQuadro::CopiarTrimestreAnterior(u"FCP"_s), EKVError);
    // Row 5 must be back and no copied FUNDO A or B may remain.
    EXPECT_EQ(banco(), antes);
}

TEST_F(PFCDA, TheDialogsRulesAndSaving)
{
    // A null message fixes only the title, and the message just has to be non-empty. Both texts
    // empty means the entry is accepted. A name of one space counts as missing.
    const struct {
        bool registro;
        const char *digitos, *nome, *mensagem, *titulo;
    } casos[] = {
        {true, "", "X", "Não foi informado o Registro ANS", "Registro ANS Obrigatório"},
        {false, "", "X", "Não foi informado o CNPJ", "CNPJ Obrigatório"},
        {false, "11222333000182", "X", nullptr, "CNPJ Inválido"},
        {true, "001234", " ", "Não foi informado a denominação", "Denominação Obrigatório"},
        {false, "11222333000181", "X", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitos);
        const auto [mensagem, titulo] = ComposicaoPFCDAQuadro::Validar(
            c.registro, QString::fromLatin1(c.digitos), QString::fromLatin1(c.nome));
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        // fromUtf8 turns a null pointer into an empty text, so comparing it directly would demand
        // an empty message.
        if (c.mensagem)
            EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        else
            EXPECT_FALSE(mensagem.isEmpty());
    }
    // Key -1 asks for a new row, which gets key 7; the name is stored trimmed. The key 6 below
    // changes that row in place.
    ComposicaoPFCDAQuadro::Salvar(u"FCA"_s,
                                  {-1, u"005555"_s, u" NOVO "_s, TKVCurrency::Parse(u"1,5"_s), TKVCurrency()});
    ComposicaoPFCDAQuadro::Salvar(u"FCA"_s, {6, u"004444"_s, u"ALTERADO"_s, TKVCurrency(), TKVCurrency::Parse(u"2"_s)});
    EXPECT_TRUE(banco().endsWith(u"ComposicaoPFCDA:6|123456|201904|0|2|004444|FCA|ALTERADO\n"
                                 "ComposicaoPFCDA:7|123456|201904|1.5|0|005555|FCA|NOVO"_s))
        << banco().toStdString();
}

} // namespace composicao_pfcda_quadro_test
