// What each ageing window shows, by chart version and quarter.
#include "financial/ageing/idade_saldo_layout.h"

#include <gtest/gtest.h>

namespace idade_saldo_layout_test {

namespace {

// Gives the field names in column order, so a comparison with a literal list checks the order as
// well as the set of columns.
QStringList campos(const TIdadeSaldoGrade &g)
{
    QStringList c;
    for (const TIdadeSaldoColuna &col : g.colunas)
        c << col.campo;
    return c;
}

// "field@band caption" of every shown column, band captions with '/' for line breaks;
// the group band above, when there is one, after a '<'.
QStringList bandas(const TIdadeSaldoGrade &g)
{
    QStringList out;
    for (const TIdadeSaldoColuna &col : g.colunas) {
        // A column names its band by index into the same grid's bandas. The cast turns a negative
        // index into a huge one, which at() reports instead of reading before the first band.
        const TIdadeSaldoBanda &b = g.bandas.at(static_cast<size_t>(col.banda));
        // The caption is copied first because replace() edits the string in place and the band is
        // const.
        QString s = col.campo + u'@' + QString::number(col.banda) + u' ' + QString(b.caption).replace(u'\n', u'/');
        // pai is an index as well, and a negative one means the band has no group above it. In
        // IN24, evento_liquidar on band 2 has a parent and yields "evento_liquidar@2 Eventos a
        // Liquidar<Débitos de Operações com Planos de Saúde", while dias_descricao yields just
        // "dias_descricao@0 Vencimento".
        if (b.pai >= 0)
            s += u'<' + QString(g.bandas.at(static_cast<size_t>(b.pai)).caption).replace(u'\n', u'/');
        out << s;
    }
    return out;
}

TEST(IdadeSaldoLayout, In09ShowsPlainGridsOverItsOwnTables)
{
    const TIdadeSaldoLayout l = IdadeSaldoLayout::DaVersao(TIdadeSaldoVersao::IN09, QStringLiteral("200804"));
    EXPECT_EQ(l.pagar.tabela, QStringLiteral("Idade_Saldo_Passivo"));
    EXPECT_EQ(l.receber.tabela, QStringLiteral("Idade_Saldo_Ativo"));
    EXPECT_FALSE(l.comAbas || l.pagar.comBandas || l.receber.comBandas);
    EXPECT_EQ(l.pagar.titulo, QStringLiteral(" Contas a Pagar (Passivo)"));
    EXPECT_EQ(campos(l.pagar),
              QStringList({"dias_descricao",
                           "evento_liquidar",
                           "debito_com_operadora",
                           "comercializacao_s_operacoes",
                           "outros_debitos"}));
    EXPECT_EQ(l.receber.colunas.at(2).caption, QStringLiteral("Planos Coletivos a Preço\nPré-estabelecido"));
    EXPECT_EQ(l.receber.colunas.at(2).largura, 24);
    EXPECT_EQ(l.receber.entrada,
              QStringList({"plano_individual",
                           "plano_coletivo_pre",
                           "plano_coletivo_pos",
                           "taxa_adm",
                           "creditos_de_operadoras",
                           "outros_creditos"}));
    // The match on the row description tolerates blanks around it.
    EXPECT_TRUE(l.receber.LinhaCalculada(QStringLiteral(" total ")));
    EXPECT_TRUE(l.receber.totais.isEmpty());
}

TEST(IdadeSaldoLayout, In24GroupsThePayablesAndGivesEachReceivableItsBand)
{
    const TIdadeSaldoLayout l = IdadeSaldoLayout::DaVersao(TIdadeSaldoVersao::IN24, QStringLiteral("200904"));
    EXPECT_EQ(l.pagar.alturaBanda, 30);
    // The band numbers skip 1 and 7 because no column hangs directly on them, so position and band
    // index differ from the second column on. The plan total is inside the plan group here, as its
    // text has a '<'.
    EXPECT_EQ(
        bandas(l.pagar),
        QStringList(
            {"dias_descricao@0 Vencimento",
             "evento_liquidar@2 Eventos a Liquidar<Débitos de Operações com Planos de Saúde",
             "comercializacao_s_operacoes@3 Comercialização sobre/Operações<Débitos de Operações com Planos de Saúde",
             "debito_com_operadora@4 Débitos com/Operadoras<Débitos de Operações com Planos de Saúde",
             "outros_debitos@5 Outros Débitos/Operacionais<Débitos de Operações com Planos de Saúde",
             "total_plano@6 Total<Débitos de Operações com Planos de Saúde",
             "prestador_servico@8 Prestadores/Serviço<Outros Débitos não Relacionados com Planos de Saúdes",
             "outros_debitos_pagar@9 Outros Débitos/Pagar<Outros Débitos não Relacionados com Planos de Saúdes",
             "total_nao_plano@10 Total<Outros Débitos não Relacionados com Planos de Saúdes"}));
    EXPECT_EQ(l.receber.alturaBanda, 40);
    EXPECT_EQ(l.receber.bandas.size(), 12u);
    EXPECT_EQ(bandas(l.receber).at(5), QStringLiteral("convenio_receber@5 Convênios a/Receber"));
    EXPECT_EQ(bandas(l.receber).at(10), QStringLiteral("total@10 Total"));
    // Input columns are the shown ones without the description and the two group totals, in the
    // same order as on screen: nine shown columns minus three leaves these six.
    EXPECT_EQ(l.pagar.entrada,
              QStringList({"evento_liquidar",
                           "comercializacao_s_operacoes",
                           "debito_com_operadora",
                           "outros_debitos",
                           "prestador_servico",
                           "outros_debitos_pagar"}));
    EXPECT_EQ(l.receber.totais, QStringList({"total"}));
    EXPECT_TRUE(l.receber.LinhaCalculada(QStringLiteral("Subtotal")));
    // Whether a row is computed depends on the grid and not just on the text: "Subtotal" counts as
    // computed in the receivables and not in the payables.
    EXPECT_FALSE(l.pagar.LinhaCalculada(QStringLiteral("Subtotal")));
}

TEST(IdadeSaldoLayout, ColumnsEachVersionNeverShows)
{
    // mostra and naoMostra are samples, not full column lists; an empty list merely adds no check.
    // Each sample is tested both for being shown and for taking input, so a hidden column that
    // still accepted values would fail.
    const struct {
        TIdadeSaldoVersao versao;
        const char *trimestre;
        QStringList mostra;
        QStringList naoMostra;
    } casos[] = {
        {TIdadeSaldoVersao::IN24,
         "200904",
         {},
         {"deposito_beneficiario", "debito_aquisicao_carteira", "eventossus", "titulosencargos"}},
        {TIdadeSaldoVersao::IN36,
         "201101",
         {"deposito_beneficiario", "debito_aquisicao_carteira"},
         {"eventossus", "titulosencargos"}},
        // RN 290 hides the SUS events and the taxes until 201301.
        {TIdadeSaldoVersao::RN290, "201204", {"deposito_beneficiario"}, {"eventossus", "titulosencargos"}},
        {TIdadeSaldoVersao::RN290, "201301", {"eventossus", "titulosencargos"}, {}},
    };
    for (const auto &c : casos) {
        // Binding g to the member extends the life of a layout returned by value, so the reference
        // stays valid through both inner loops.
        const TIdadeSaldoGrade &g = IdadeSaldoLayout::DaVersao(c.versao, QString::fromLatin1(c.trimestre)).pagar;
        for (const QString &m : c.mostra) {
            EXPECT_TRUE(g.Mostra(m)) << c.trimestre << " " << m.toStdString();
            EXPECT_TRUE(g.Entrada(m)) << c.trimestre << " " << m.toStdString();
        }
        for (const QString &m : c.naoMostra) {
            EXPECT_FALSE(g.Mostra(m)) << c.trimestre << " " << m.toStdString();
            EXPECT_FALSE(g.Entrada(m)) << c.trimestre << " " << m.toStdString();
        }
    }
}

TEST(IdadeSaldoLayout, In36PutsThePlanTotalBetweenTheGroups)
{
    const TIdadeSaldoLayout l = IdadeSaldoLayout::DaVersao(TIdadeSaldoVersao::IN36, QStringLiteral("201101"));
    EXPECT_TRUE(l.comAbas);
    EXPECT_EQ(l.pagar.aba, QStringLiteral("A Pagar"));
    EXPECT_EQ(l.receber.titulo, QStringLiteral("Distribuição dos Saldos de Contas a Receber"));
    EXPECT_EQ(l.pagar.alturaBanda, 45);
    const QStringList p = bandas(l.pagar);
    EXPECT_EQ(p.at(0), QStringLiteral("dias_descricao@0 Vencimento/Financeiro"));
    EXPECT_EQ(
        p.at(1),
        QStringLiteral(
            "evento_liquidar@4 Eventos/Sinistros/ a Liquidar/(Prestador)<Débitos de Operações com Planos de Saúde"));
    // The plan total is at position 6, after the plan columns and before prestador_servico, yet it
    // uses band 2 and has no group above it. IN24 keeps the same field inside the plan group.
    EXPECT_EQ(p.at(6), QStringLiteral("total_plano@2 Total"));
    EXPECT_EQ(p.at(7),
              QStringLiteral("prestador_servico@9 Prestadores/Serviço/Assist Sáude<Outros Débitos Não "
                             "Relacionados com Planos de Saúde"));
    EXPECT_TRUE(l.pagar.colunas.at(6).centralizada);
    const QStringList r = bandas(l.receber);
    // The helper writes a line break and a literal slash alike, so these texts do not tell which
    // of the two a '/' stands for.
    EXPECT_EQ(
        r.at(1),
        QStringLiteral(
            "individual_pre@3 Preço Pré- / estabelecido<Planos Individuais/Familiares/Mensalidades (Pessoa Física)"));
    EXPECT_EQ(r.at(4),
              QStringLiteral("coletivo_pos@6 Preço Pós-/estabelecido<Planos Coletivos Faturas (Pessoa Jurídica)"));
    EXPECT_EQ(r.at(6), QStringLiteral("taxa_adm@8 Créditos de /Operações de/Administração de/Benefícios"));
    EXPECT_EQ(r.size(), 12);
}

TEST(IdadeSaldoLayout, Rn290CreditsWithOperatorsOneColumnUntil2017)
{
    // The two quarters sit on either side of the split: 201704 still has one credito_operadoras
    // column, 201801 has the pre and pos pair in its place.
    const TIdadeSaldoGrade antes =
        IdadeSaldoLayout::DaVersao(TIdadeSaldoVersao::RN290, QStringLiteral("201704")).receber;
    const TIdadeSaldoGrade depois =
        IdadeSaldoLayout::DaVersao(TIdadeSaldoVersao::RN290, QStringLiteral("201801")).receber;
    EXPECT_FALSE(antes.Mostra(QStringLiteral("convenio_receber")));
    EXPECT_TRUE(bandas(antes).contains(QStringLiteral("credito_operadoras@9 Créditos Operadora")));
    // Bands 10 and 11 are present but invisible before the split, and at() would throw if they
    // were left out; in 201801 the pair of columns uses these same indices.
    EXPECT_FALSE(antes.bandas.at(10).visivel || antes.bandas.at(11).visivel);
    EXPECT_FALSE(antes.Mostra(QStringLiteral("credito_operadoras_pre")) ||
                 antes.Mostra(QStringLiteral("credito_operadoras_pos")));
    EXPECT_FALSE(depois.Mostra(QStringLiteral("credito_operadoras")));
    EXPECT_TRUE(bandas(depois).contains(
        QStringLiteral("credito_operadoras_pre@10 Preço Pré- / estabelecido<Créditos Operadora")));
    EXPECT_TRUE(bandas(depois).contains(
        QStringLiteral("credito_operadoras_pos@11 Preço Pós- / estabelecido<Créditos Operadora")));
    // Input columns are matched without regard to case.
    EXPECT_TRUE(depois.Entrada(QStringLiteral("CREDITO_OPERADORAS_PRE")));
    EXPECT_FALSE(depois.Entrada(QStringLiteral("total")));
}

TEST(IdadeSaldoLayout, ReceivableRowsLeftOutByQuarter)
{
    // ocultos holds the dias values of the receivable rows to leave out. Within RN290 the list
    // depends on the quarter: empty for 201204, 801 for 201301. The payables hide no row in the
    // five cases.
    const struct {
        TIdadeSaldoVersao versao;
        const char *trimestre;
        QList<int> ocultos;
    } casos[] = {{TIdadeSaldoVersao::IN24, "200904", {815}},
                 {TIdadeSaldoVersao::IN36, "201101", {}},
                 {TIdadeSaldoVersao::RN290, "201204", {}},
                 {TIdadeSaldoVersao::RN290, "201301", {801}},
                 {TIdadeSaldoVersao::IN09, "200804", {}}};
    for (const auto &c : casos) {
        const TIdadeSaldoLayout l = IdadeSaldoLayout::DaVersao(c.versao, QString::fromLatin1(c.trimestre));
        EXPECT_EQ(l.receber.diasOcultos, c.ocultos) << c.trimestre;
        EXPECT_TRUE(l.pagar.diasOcultos.isEmpty()) << c.trimestre;
    }
}

} // namespace

} // namespace idade_saldo_layout_test
