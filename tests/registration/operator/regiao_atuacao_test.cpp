/*
 * Checks the choice of the states and municipalities an operator acts in. CarregarUFs turns the
 * list of chosen municipalities into one entry per state with its counts, and a TRegiaoAtuacao
 * built on both lists shows one state at a time, loaded by Carrega_Municipio before anything is
 * marked or searched. Marking changes the shared lists, so the tests read the outcome from the
 * fixture's own vectors.
 */
#include "registration/operator/regiao_atuacao.h"
#include "entities/model/foltra_lib.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace regiao_atuacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class Region : public ::testing::Test {
protected:
    // 26 states and the Federal District. A failed ASSERT in SetUp keeps the test body from
    // running, so uf() is not called on an incomplete list.
    void SetUp() override
    {
        ufs = TRegiaoAtuacao::CarregarUFs(municipios);
        ASSERT_EQ(ufs.size(), 27u);
    }

    // Row of a state, taken from Imagem, which equals the position in ufs, as the first test
    // checks. An unknown state gives -1, which uf() casts to a huge index, and at() then throws.
    int linhaDe(const QString &uf) const
    {
        for (const TUFAtuacao &u : ufs)
            if (u.id_uf == uf)
                return u.Imagem;
        return -1;
    }

    const TUFAtuacao &uf(const QString &id) const { return ufs.at(static_cast<size_t>(linhaDe(id))); }

    TestDatabase db{TDatabaseContent::Template};
    // RJ starts with one municipality, so a test can tell whether work on another state leaves it
    // alone.
    std::vector<TMunicipioAtuacao> municipios = {{u"RJ"_s, 330455}};
    std::vector<TUFAtuacao> ufs;
};

TEST_F(Region, StatesCountWhatTheOperatorActsIn)
{
    EXPECT_EQ(uf(u"RJ"_s).total_atuacao, 1);
    EXPECT_EQ(uf(u"SP"_s).total_atuacao, 0);
    EXPECT_EQ(uf(u"AC"_s).total_municipio, 22);
    for (size_t i = 0; i < ufs.size(); ++i)
        EXPECT_EQ(ufs.at(i).Imagem, static_cast<int>(i));
}

TEST_F(Region, MunicipalitiesComeInPortugueseOrder)
{
    TRegiaoAtuacao r(municipios, ufs);
    r.Carrega_Municipio(linhaDe(u"SP"_s));
    QStringList nomes;
    for (const TMunicipioMarcavel *m : r.Mostrados())
        nomes << m->descricao.trimmed();
    // Accents must not push a name back: "Suzanápolis" comes before "Suzano" because "á" sorts as
    // "a", whereas by character code it would come after.
    const QStringList ordem{u"Santos"_s,
                            u"São Bento do Sapucaí"_s,
                            u"São Paulo"_s,
                            u"Sorocaba"_s,
                            u"Suzanápolis"_s,
                            u"Suzano"_s,
                            u"Tabapuã"_s};
    // Starts below any index so the first name passes. Only the relative order is tested, and
    // other municipalities may stand in between.
    qsizetype antes = -1;
    for (const QString &nome : ordem) {
        const qsizetype aqui = nomes.indexOf(nome);
        ASSERT_GE(aqui, 0) << nome.toStdString();
        EXPECT_GT(aqui, antes) << nome.toStdString();
        antes = aqui;
    }
    // The accented initial among its letter, not after the "Z".
    EXPECT_LT(nomes.indexOf(u"Águas de Lindóia"_s), nomes.indexOf(u"Americana"_s));
    EXPECT_LT(nomes.indexOf(u"Óleo"_s), nomes.indexOf(u"Osasco"_s));
    EXPECT_LT(nomes.indexOf(u"Osasco"_s), nomes.indexOf(u"Zacarias"_s));
}

TEST_F(Region, MarkingAStateWholeAndBack)
{
    TRegiaoAtuacao r(municipios, ufs);
    r.Carrega_Municipio(linhaDe(u"AC"_s));
    r.Marca(u"Sim"_s);
    EXPECT_EQ(uf(u"AC"_s).total_atuacao, uf(u"AC"_s).total_municipio);
    // The 22 of AC plus the one of RJ that was there already.
    EXPECT_EQ(municipios.size(), 23u);
    r.Marca(u"Sim"_s); // marked already: no double count
    EXPECT_EQ(uf(u"AC"_s).total_atuacao, 22);
    r.Marca(u"Não"_s);
    EXPECT_EQ(uf(u"AC"_s).total_atuacao, 0);
    EXPECT_EQ(municipios, (std::vector<TMunicipioAtuacao>{{u"RJ"_s, 330455}}));
}

TEST_F(Region, ZerarClearsEveryState)
{
    TRegiaoAtuacao r(municipios, ufs);
    r.Carrega_Municipio(linhaDe(u"AC"_s));
    r.Marca(u"Sim"_s);
    // Only AC is loaded, yet RJ has to be cleared too.
    r.Zerar();
    EXPECT_TRUE(municipios.empty());
    EXPECT_EQ(uf(u"RJ"_s).total_atuacao, 0);
    EXPECT_EQ(uf(u"AC"_s).total_atuacao, 0);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(r.Mostrados().empty());
    for (const TMunicipioMarcavel *m : r.Mostrados())
        EXPECT_EQ(m->atuando, u"Não"_s);
}

TEST_F(Region, OnlyActiveShowsNothingForAnUnmarkedState)
{
    TRegiaoAtuacao r(municipios, ufs);
    // Set before the state is loaded. SP has nothing marked and shows no row, while RJ shows just
    // its one.
    r.SetSomenteAtuando(true);
    r.Carrega_Municipio(linhaDe(u"SP"_s));
    EXPECT_TRUE(r.Mostrados().empty());
    r.Carrega_Municipio(linhaDe(u"RJ"_s));
    ASSERT_EQ(r.Mostrados().size(), 1u);
    EXPECT_EQ(r.Mostrados().front()->id_municipio, 330455);
}

TEST_F(Region, FindIgnoresLetterCase)
{
    TRegiaoAtuacao r(municipios, ufs);
    r.Carrega_Municipio(linhaDe(u"SP"_s));
    struct {
        QString texto;
        QString primeiro;
    } cases[] = {{u"são p"_s, u"São Paulo"_s}, {u"SÃO PAULO"_s, u"São Paulo"_s}, {u"zzz"_s, QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        const int i = r.Localizar(c.texto);
        // An empty primeiro marks a text that must not be found, for which Localizar gives -1.
        if (c.primeiro.isEmpty()) {
            EXPECT_EQ(i, -1);
        } else {
            ASSERT_GE(i, 0);
            EXPECT_TRUE(r.Mostrados().at(static_cast<size_t>(i))->descricao.startsWith(c.texto, Qt::CaseInsensitive));
        }
    }
}

TEST_F(Region, MarkedCapitalReachesTheCalculation)
{
    TRegiaoAtuacao r(municipios, ufs);
    r.Carrega_Municipio(linhaDe(u"SP"_s));
    r.Marcar(355030, true);
    std::vector<TUFRegiao> estados;
    for (const TUFAtuacao &u : ufs)
        estados.emplace_back(u.id_uf, u.total_atuacao, u.total_municipio);
    // The expected region is worked out directly from the same counts plus the two marked
    // municipalities, 355030 and 330455. The states are copied after Marcar, so SP already counts
    // one.
    const int comCapitais = TFOLTRALib::CalcularRegiao(estados,
                                                       {TMunicipioRegiao(u"355030"_s), TMunicipioRegiao(u"330455"_s)});
    EXPECT_EQ(r.CalcularRegiao(), comCapitais);
    EXPECT_EQ(uf(u"SP"_s).total_atuacao, 1);
}

} // namespace regiao_atuacao_test
