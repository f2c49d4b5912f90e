// The SPC correspondence table: the standard rows in their order with their ANS
// descriptions, the replacement in one transaction, the checks of the edit dialog
// and the search by ANS account.
#include "framework/system/kv_exception.h"
#include "periods/spc/de_para_modelo.h"
#include "periods/spc/spc_de_para.h"
#include "tests/support/test_balancete.h"

#include <QSet>

namespace spc_de_para_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Puts the operator on quarter 200904 with a chart of just four accounts. The tests can then meet
// both ANS accounts the chart knows, such as 1211 and 3349, and ones it lacks, such as 3348 and
// 9999.
class DePara : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        SetCurrent(kOp, u"200904"_s);
        carregarPlano(u"IN24"_s, plano({u"1211"_s, u"3349"_s, u"334911"_s, u"7111"_s}));
    }
};

} // namespace

TEST(DeParaModelo, HoldsThe202RowsInTheirOrderEachSPCAccountOnce)
{
    const QList<TDeParaModelo> &linhas = DeParaModelo::Linhas();
    // Stops the test on a wrong size, because the cases below read rows up to index 201 with at(),
    // which must not go past the end.
    ASSERT_EQ(linhas.size(), 202);
    QSet<QString> spc;
    for (const TDeParaModelo &l : linhas) {
        spc.insert(l.ContaSPC);
        EXPECT_GE(l.ContaSPC.size(), 2);
        EXPECT_LE(l.ContaSPC.size(), 8);
        EXPECT_EQ(l.ContaANS.size(), 4);
    }
    // A set drops repeats, so 202 distinct codes from 202 rows means no SPC account occurs twice.
    EXPECT_EQ(spc.size(), 202);
    struct Caso {
        int indice;
        const char *spc, *ans;
        QString descricao;
    };
    const QList<Caso> casos = {
        {0, "1111", "1211", u"CAIXA"_s},
        {5, "1112", "1213", u"BANCOS - CONTA MOVIMENTO"_s},
        {6, "1241", "1222", u"RENDA FIXA"_s},
        {21, "124301", "1515", QString()},
        {198, "34", "7111", u"TRANSFERÊNCIAS INTERPROGRAMAS"_s},
        {201, "64", "7111", u"TRANSFERÊNCIAS INTERPROGRAMAS"_s},
    };
    for (const Caso &c : casos) {
        const TDeParaModelo &l = linhas.at(c.indice);
        EXPECT_EQ(l.ContaSPC, QString::fromLatin1(c.spc)) << c.indice;
        EXPECT_EQ(l.ContaANS, QString::fromLatin1(c.ans)) << c.indice;
        // Row 21 has no description. QString compares null and empty as equal, so either form in
        // the table passes.
        EXPECT_EQ(l.DescricaoSPC, c.descricao) << c.indice;
    }
    // The 3349 group comes whole after 4613, and 411301 and 411302 after 411303.
    QStringList ordem;
    for (const TDeParaModelo &l : linhas)
        ordem << l.ContaSPC;
    // indexOf gives the first position and the codes are unique, so "+ 1" means directly after,
    // not just somewhere later.
    EXPECT_EQ(ordem.indexOf(u"3111"_s), ordem.indexOf(u"4613"_s) + 1);
    EXPECT_EQ(ordem.indexOf(u"411301"_s), ordem.indexOf(u"411303"_s) + 1);
}

TEST_F(DePara, TheStandardReplacesTheTableWithChartDescriptionsOrAQuestionMark)
{
    // A row from before the replacement. If the standard rows were merely added to it, the count
    // below would be 203 instead of 202.
    SPCDePara::InserirDePara(u"99"_s, u"1211"_s, u"ANTIGA"_s);
    SPCDePara::SubstituirPeloModelo();
    const QList<TDeParaLinha> linhas = SPCDePara::Linhas();
    ASSERT_EQ(linhas.size(), 202);
    EXPECT_EQ(linhas.first().ContaSPC, u"1111"_s);
    EXPECT_EQ(linhas.first().DescricaoANS, u"CONTA DE TESTE 1211"_s);
    // Row 0 points to 1211, which the chart has, so it gets that description. Row 1 points to an
    // account outside the four loaded ones and gets "?" instead of an empty text.
    EXPECT_EQ(linhas.at(1).DescricaoANS, u"?"_s);
    EXPECT_EQ(SPCDePara::Localizar(linhas, u"99"_s), -1);
    // Several rows share 3349: the first of them.
    const int i = SPCDePara::Localizar(linhas, u"3349"_s);
    ASSERT_GE(i, 0);
    EXPECT_EQ(linhas.at(i).ContaSPC, u"3111"_s);
    EXPECT_EQ(SPCDePara::MsgNaoEncontrada(u"9999"_s), u"Conta ANS \"9999\" não foi encontrada !"_s);
}

TEST_F(DePara, AFailedReplacementKeepsTheTableAsItWas)
{
    SPCDePara::InserirDePara(u"99"_s, u"1211"_s, u"ANTIGA"_s);
    // The trigger raises for SPC account 6611 alone. The list starts with 1111, so the failure
    // strikes partway through the inserts and not on the first one.
    db.exec({u"CREATE EXCEPTION E_DEPARA_RECUSADA 'recusada'"_s,
             u"CREATE TRIGGER TESTE_RECUSA_DEPARA FOR DE_PARA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
             u"IF (NEW.ID_CONTA_SPC = '6611') THEN EXCEPTION E_DEPARA_RECUSADA; END"_s});
    EXPECT_THROW(SPCDePara::SubstituirPeloModelo(), EKVError);
    const QList<TDeParaLinha> linhas = SPCDePara::Linhas();
    // One row means that the removal of the old table and the inserts made before 6611 were undone
    // together.
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().DescricaoSPC, u"ANTIGA"_s);
}

TEST_F(DePara, DialogChecks)
{
    SPCDePara::InserirDePara(u"1111"_s, u"1211"_s, u"CAIXA"_s);
    EXPECT_EQ(SPCDePara::DescricaoANS(u"3349"_s), u"CONTA DE TESTE 3349"_s);
    // An account outside the chart gives an empty text here, whereas the standard replacement
    // stores "?" for it.
    EXPECT_EQ(SPCDePara::DescricaoANS(u"3348"_s), QString());
    // novo tells a new row from an edited one, and an empty recusa means the row is accepted.
    struct Caso {
        TDeParaLinha linha;
        bool novo;
        QString recusa;
    };
    // Every case is checked against the single stored row 1111. As a new row it is refused with
    // the duplicate message alone, although 9999 is invalid too; as an edit the same code passes.
    // Without a duplicate, the findings are joined by line breaks. An empty ANS account is
    // accepted, an unknown one is not.
    const QList<Caso> casos = {
        // clang-format off
        // The duplicate comes before the other findings.
        {{u"1111"_s, u"9999"_s, QString(), QString()}, true, u"O Código da Conta SPC \"1111\" já existe."_s},
        {{u"1111"_s, u"1211"_s, u"CAIXA GERAL"_s, u"X"_s}, false, QString()},
        {{QString(), u"9999"_s, QString(), QString()},
         true,
         u"O Código da Conta SPC não foi informado.\r\nA descrição da Conta SPC não foi informado.\r\nA Conta ANS "
         u"informada não é válida."_s},
        {{u"1112"_s, QString(), u"BANCOS"_s, QString()}, true, QString()},
        {{u"1112"_s, u"9999"_s, u"BANCOS"_s, QString()}, true, u"A Conta ANS informada não é válida."_s},
        // clang-format on
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SPCDePara::Verificar(c.linha, c.novo), c.recusa) << c.linha.ContaSPC.toStdString();

    // With true the row is added, with false the row having that SPC account is changed. One
    // seeded row plus one added gives the two rows expected below.
    SPCDePara::Gravar({u"1112"_s, QString(), u"BANCOS"_s, QString()}, true);
    SPCDePara::Gravar({u"1111"_s, u"3349"_s, u"CAIXA GERAL"_s, u"CONTA DE TESTE 3349"_s}, false);
    QList<TDeParaLinha> linhas = SPCDePara::Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).ContaANS, u"3349"_s);
    EXPECT_EQ(linhas.at(0).DescricaoSPC, u"CAIXA GERAL"_s);
    EXPECT_EQ(linhas.at(1).ContaSPC, u"1112"_s);
    EXPECT_EQ(
        SPCDePara::PerguntaExcluir(linhas.at(0)),
        u"Deseja excluir a Conta SPC x ANS ?\r\n\r\nConta SPC: 1111\r\nConta ANS: 3349\r\nDescrição: CAIXA GERAL"_s);
    // The SPC account is the key of the deletion, so the row for 1112 stays.
    SPCDePara::Excluir(u"1111"_s);
    EXPECT_EQ(SPCDePara::Linhas().size(), 1);
}

TEST(DeParaFormato, SPCAccountsShowTheirSeparatorsBetweenDigits)
{
    // The first four digits stand alone and the rest go in pairs: 24220102 splits into 2, 4, 2, 2,
    // 01 and 02. A short code such as 34 gets no trailing separator.
    EXPECT_EQ(SPCDePara::FormatarContaSPC(u"34"_s), u"3.4"_s);
    EXPECT_EQ(SPCDePara::FormatarContaSPC(u"1111"_s), u"1.1.1.1"_s);
    EXPECT_EQ(SPCDePara::FormatarContaSPC(u"124301"_s), u"1.2.4.3.01"_s);
    EXPECT_EQ(SPCDePara::FormatarContaSPC(u"24220102"_s), u"2.4.2.2.01.02"_s);
}

} // namespace spc_de_para_test
