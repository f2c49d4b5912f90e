// The built-in classification of the event accounts: the table in force by quarter,
// the shape of every row, and the three list operations of TBalanceteBLL.
#include "periods/balance/balancete_entity.h"
#include "periods/classification/classificacao_contas.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "tests/support/test_operadora.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace classificacao_contas_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Checks the built-in tables of event accounts and the TBalanceteBLL calls that select from them.
// A quarter picks a table; each row holds a nine-digit account, coverage, pricing, type and an
// optional mark. The list calls filter those rows by settings and add nine variants per account,
// made by putting 1 to 9 in the seventh digit, which is 0 in the table itself. The expected counts
// therefore come in tens, and the helpers here build the settings and strip the variants again.
TMovPESLParametrizacaoModel parametros(const QString &cobertura, const QString &modalidade, int plano)
{
    TMovPESLParametrizacaoModel m;
    m.Cobertura = cobertura;
    m.Modalidade = modalidade;
    m.Plano = plano;
    return m;
}

// The accounts of a list that stand in the table (the variants are not there).
QStringList semVariantes(const QStringList &contas)
{
    // The seventh digit tells the two apart: 411111011 is kept, its variant 411111111 is dropped.
    // Codes must have at least seven characters, since at(6) does not check the length in release
    // builds.
    QStringList out;
    for (const QString &c : contas)
        if (c.at(6) == u'0')
            out << c;
    return out;
}

} // namespace

TEST(ClassificacaoContas, EachSpanOfQuartersHasItsTable)
{
    struct Caso {
        QString trimestre;
        qsizetype linhas;
        QString primeira, ultima;
    };
    // The quarters sit at the edges of the spans: 201701 and 201804 share one table, as do 201901
    // and 202104, while 201612 and 202201 stand on the outer side of a change.
    const QList<Caso> casos = {
        {u"201612"_s, 96, u"411111011;MH;PRE;E;"_s, u"411122099;OD;POS;E;OFP"_s},
        {u"201701"_s, 176, u"411111011;MH;PRE;E;"_s, u"411122079;OD;POS;E;SUS"_s},
        {u"201804"_s, 176, u"411111011;MH;PRE;E;"_s, u"411122079;OD;POS;E;SUS"_s},
        {u"201901"_s, 768, u"411111011;MH;PRE;E;"_s, u"411922082;OD;POS;G;"_s},
        {u"202104"_s, 768, u"411111011;MH;PRE;E;"_s, u"411922082;OD;POS;G;"_s},
        {u"202201"_s, 828, u"411111011;MH;PRE;E;"_s, u"411621069;OD;PRE;OTR;"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString());
        const QList<TContaClassificada> &tabela = TClassificacaoContas::DoTrimestre(caso.trimestre);
        // A wrong size stops the test here, because first() and last() need a list that is not
        // empty.
        ASSERT_EQ(tabela.size(), caso.linhas);
        EXPECT_EQ(tabela.first().Linha(), caso.primeira);
        EXPECT_EQ(tabela.last().Linha(), caso.ultima);
    }
}

TEST(ClassificacaoContas, EveryRowIsAnEventAccountWhoseDigitsAgreeWithItsFields)
{
    const QSet<QString> tipos = {u"E"_s, u"G"_s, u"CO"_s, u"OTR"_s};
    const QSet<QString> marcas = {QString(), u"SUS"_s, u"OFP"_s};
    for (const QString &trimestre : {u"201612"_s, u"201701"_s, u"201901"_s, u"202201"_s}) {
        SCOPED_TRACE(trimestre.toStdString());
        // Starts empty for each quarter, since an account may stand in several tables but not
        // twice in one.
        QSet<QString> contas;
        for (const TContaClassificada &l : TClassificacaoContas::DoTrimestre(trimestre)) {
            SCOPED_TRACE(l.Linha().toStdString());
            EXPECT_EQ(l.Conta.size(), 9);
            EXPECT_TRUE(l.Conta.startsWith(u"411"_s));
            // This zero is the place the variants fill, so a table row with another digit here
            // would collide with a variant.
            EXPECT_EQ(l.Conta.at(6), u'0');
            // The fifth digit gives the coverage and the sixth the pricing. In 411122079 both are
            // 2, so the row must say OD and POS.
            EXPECT_EQ(l.Conta.at(4) == u'1' ? u"MH"_s : u"OD"_s, l.Cobertura);
            EXPECT_EQ(l.Conta.at(5) == u'1' ? u"PRE"_s : u"POS"_s, l.Modalidade);
            EXPECT_TRUE(tipos.contains(l.Tipo));
            EXPECT_TRUE(marcas.contains(l.Marca));
            // Five fields need four separators even when the mark is empty, which is why unmarked
            // rows end in a semicolon.
            EXPECT_EQ(l.Linha().count(u';'), 4);
            EXPECT_FALSE(contas.contains(l.Conta));
            contas.insert(l.Conta);
        }
    }
}

TEST(ClassificacaoContas, RowsThatTellTheTablesApart)
{
    struct Caso {
        QString trimestre, conta, linha;
    };
    // Most pairs here look alike by number but differ in type or mark, so a rule derived from the
    // digits alone would get some of them wrong.
    const QList<Caso> casos = {
        // Dental post-established kind 7 is co-participation, medical is an event.
        {u"201702"_s, u"411122037"_s, u"411122037;OD;POS;CO;"_s},
        {u"201702"_s, u"411112037"_s, u"411112037;MH;POS;E;"_s},
        {u"201612"_s, u"411112099"_s, u"411112099;MH;POS;OTR;OFP"_s},
        {u"201612"_s, u"411111073"_s, u"411111073;MH;PRE;G;SUS"_s},
        {u"201901"_s, u"411811013"_s, u"411811013;MH;PRE;CO;SUS"_s},
        {u"201901"_s, u"411712037"_s, u"411712037;MH;POS;E;"_s},
        {u"202201"_s, u"411621061"_s, u"411621061;OD;PRE;E;"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.conta.toStdString());
        QString achada;
        for (const TContaClassificada &l : TClassificacaoContas::DoTrimestre(caso.trimestre))
            if (l.Conta == caso.conta)
                achada = l.Linha();
        // An account that is not in the table leaves the text empty, so a missing row fails here
        // as well.
        EXPECT_EQ(achada, caso.linha);
    }
    // Group 6 and the 081/082 rows of group 7 exist in no table before 2022.
    for (const TContaClassificada &l : TClassificacaoContas::DoTrimestre(u"202104"_s)) {
        // The fourth digit is the group, and the eighth digit, read below with mid(7, 1),
        // separates the 08x rows from the others.
        EXPECT_NE(l.Conta.at(3), u'6') << l.Conta.toStdString();
        EXPECT_FALSE(l.Conta.startsWith(u"4117"_s) && l.Conta.mid(7, 1) == u"8"_s) << l.Conta.toStdString();
    }
}

TEST(ClassificacaoContas, EachMatchingAccountComesWithItsNineVariants)
{
    // Sets the current quarter because the first call below passes an empty one and relies on it.
    SetCurrent(u"123455"_s, u"202402"_s);
    // The entry already in the list must stay first: the call appends and does not clear.
    QStringList contas{u"JA NA LISTA"_s};
    TBalanceteBLL().GetListaContasMHeOD(contas, parametros(u"MH"_s, u"PRE"_s, 0), u"E"_s, QString());
    // One existing entry plus at least one account with its nine variants; the fixed indexes below
    // depend on it.
    ASSERT_GE(contas.size(), 11);
    EXPECT_EQ(contas.first(), u"JA NA LISTA"_s);
    EXPECT_EQ(contas.mid(1, 10),
              (QStringList{u"411111011"_s,
                           u"411111111"_s,
                           u"411111211"_s,
                           u"411111311"_s,
                           u"411111411"_s,
                           u"411111511"_s,
                           u"411111611"_s,
                           u"411111711"_s,
                           u"411111811"_s,
                           u"411111911"_s}));
    // Leaves out the entry that was there before; the rest must be complete blocks of ten.
    EXPECT_EQ((contas.size() - 1) % 10, 0);
    // Ten codes per row: every tenth code is an account of the table, of the 411g11 blocks, typed E.
    for (qsizetype i = 1; i < contas.size(); i += 10) {
        EXPECT_EQ(contas[i].at(6), u'0');
        // Coverage MH and pricing PRE both show as digit 1, so the fifth and sixth digits are 11.
        EXPECT_EQ(contas[i].mid(4, 2), u"11"_s);
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(contas[i + d], TClassificacaoContas::Variante(contas[i], d));
    }
    // The whole-row form carries the same codes with the row's other fields.
    QStringList linhas;
    TBalanceteBLL().GetListaContasMHeODComModalidadeCobertura(
        linhas, parametros(u"MH"_s, u"PRE"_s, 0), u"E"_s, u"202402"_s);
    // This list started empty, so it is one entry shorter and its index i matches index i + 1 of
    // the other.
    ASSERT_EQ(linhas.size(), contas.size() - 1);
    EXPECT_EQ(linhas[0], u"411111011;MH;PRE;E;"_s);
    EXPECT_EQ(linhas[9], u"411111911;MH;PRE;E;"_s);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].section(u';', 0, 0), contas[i + 1]);
}

TEST(ClassificacaoContas, SettingsSelectCoveragePricingTypeAndPlan)
{
    struct Caso {
        const char *nome;
        QString trimestre, cobertura, modalidade;
        int plano;
        QString segmentacao;
        qsizetype contas;
    };
    // Counts of table rows (each brings ten codes). Type E in tables C and D: a PRE and a
    // POS block of the full set 13 + 9 rows, short 7 + 5, full without 08x 12 + 8, SUS 6 + 4;
    // table D adds group 6 (PRE only, 12).
    const qsizetype mhEmD = 3 * (13 + 9) + 3 * (7 + 5) + (12 + 8) + (6 + 4) + 12;
    // Coverage and pricing are matched without regard to case or outer blanks, as "mh " and "pos"
    // show, and a blank pricing does not filter. The PRE rows of 201612 add up across the plans: 6
    // unmarked, 3 SUS and 1 OFP make the 10 that plan 0 takes.
    const QList<Caso> casos = {
        {"MH and OD both pass with AM", u"202201"_s, u"AM"_s, QString(), 0, u"E"_s, 2 * mhEmD},
        {"only MH", u"202201"_s, u"mh "_s, QString(), 0, u"E"_s, mhEmD},
        {"blank pricing takes PRE and POS", u"201612"_s, u"MH"_s, u" "_s, 0, u"E"_s, 6 + 4 + 4 + 2},
        {"only POS", u"201612"_s, u"MH"_s, u"pos"_s, 0, u"E"_s, 4 + 2},
        {"plan 1 drops group 8", u"201901"_s, u"AM"_s, u"PRE"_s, 1, u"E"_s, 2 * (13 + 7 + 7 + 13 + 7 + 12 + 13)},
        {"plan 3 drops group 8", u"201901"_s, u"AM"_s, u"PRE"_s, 3, u"E"_s, 2 * (13 + 7 + 7 + 13 + 7 + 12 + 13)},
        {"plan 2 keeps group 8", u"201901"_s, u"AM"_s, u"PRE"_s, 2, u"E"_s, 2 * (13 + 7 + 7 + 13 + 7 + 12 + 6 + 13)},
        {"plan 1 drops SUS and OFP of table A", u"201612"_s, u"MH"_s, u"PRE"_s, 1, u"E"_s, 6},
        {"plan 2 keeps SUS, drops OFP", u"201612"_s, u"MH"_s, u"PRE"_s, 2, u"E"_s, 6 + 3},
        {"plan 3 keeps OFP, drops SUS", u"201612"_s, u"MH"_s, u"PRE"_s, 3, u"E"_s, 6 + 1},
        {"a mark is no type", u"202201"_s, u"AM"_s, QString(), 0, u"SUS"_s, 0},
        {"OFP is no type either", u"201612"_s, u"AM"_s, QString(), 0, u"OFP"_s, 0},
        {"unknown coverage", u"202201"_s, u"XX"_s, QString(), 0, u"E"_s, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList contas;
        TBalanceteBLL().GetListaContasMHeOD(
            contas, parametros(caso.cobertura, caso.modalidade, caso.plano), caso.segmentacao, caso.trimestre);
        // The first check counts table rows; the second proves that each of them also brought its
        // nine variants.
        EXPECT_EQ(semVariantes(contas).size(), caso.contas);
        EXPECT_EQ(contas.size(), 10 * caso.contas);
    }
    // Group 8 (all SUS) under plans 1 and 3, against plan 2.
    for (const int plano : {1, 2, 3}) {
        QStringList contas;
        // Type CO is used here, so the plan's effect on group 8 is shown for a second type besides
        // E.
        TBalanceteBLL().GetListaContasMHeOD(contas, parametros(u"AM"_s, QString(), plano), u"CO"_s, u"202104"_s);
        const bool temGrupo8 = std::any_of(
            contas.cbegin(), contas.cend(), [](const QString &c) { return c.startsWith(u"4118"_s); });
        EXPECT_EQ(temGrupo8, plano == 2) << plano;
    }
}

TEST(ClassificacaoContas, ArrayOfAccountsListsTheAccountsThenTheirVariants)
{
    // GetArrayContas takes no quarter, so the table of 201702 is chosen through the current one.
    SetCurrent(u"123455"_s, u"201702"_s);
    const TArrayOfString contas = TBalanceteBLL().GetArrayContas(
        {TTipoConta::ttcEvento},
        {TTipoContaModalidade::tcmPRE, TTipoContaModalidade::tcmPOS},
        {TTipoContaCobertura::tccOD},
        false);
    // 26 rows, 18 PRE and 8 POS, with nine variants each: 26 + 234 = 260.
    ASSERT_EQ(contas.size(), 260);
    QStringList esperadas;
    // Six kinds by three endings give 411121011 to 411121067. The POS loop has no ending 7,
    // because those dental rows are typed CO, and no row 07x appears, because marked rows are left
    // out when the last argument is false.
    for (int k = 1; k <= 6; ++k)
        for (const int t : {1, 4, 7})
            esperadas << u"4111210%1%2"_s.arg(k).arg(t);
    for (int k = 3; k <= 6; ++k)
        for (const int t : {1, 4})
            esperadas << u"4111220%1%2"_s.arg(k).arg(t);
    EXPECT_EQ(contas.mid(0, 26), esperadas);
    // Unlike the list calls, this one puts the variants after all the accounts. Row 0 has its
    // variants at 26 to 34, and the last one, row 25 with digit 9, lands at 26 + 225 + 8 = 259.
    for (qsizetype i = 0; i < 26; ++i)
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(contas[26 + 9 * i + d - 1], TClassificacaoContas::Variante(esperadas[i], d));

    // Marked rows only: the SUS rows of both dental blocks.
    const TArrayOfString sus = TBalanceteBLL().GetArrayContas(
        {TTipoConta::ttcEvento},
        {TTipoContaModalidade::tcmPRE, TTipoContaModalidade::tcmPOS},
        {TTipoContaCobertura::tccOD},
        true);
    EXPECT_EQ(sus.mid(0, 8),
              (QStringList{u"411121071"_s,
                           u"411121072"_s,
                           u"411121073"_s,
                           u"411121079"_s,
                           u"411122071"_s,
                           u"411122072"_s,
                           u"411122073"_s,
                           u"411122079"_s}));
    // Eight marked rows with their nine variants each.
    EXPECT_EQ(sus.size(), 80);
    // An empty choice selects nothing.
    EXPECT_TRUE(TBalanceteBLL()
                    .GetArrayContas({}, {TTipoContaModalidade::tcmPRE}, {TTipoContaCobertura::tccMH}, false)
                    .isEmpty());
}

} // namespace classificacao_contas_test
