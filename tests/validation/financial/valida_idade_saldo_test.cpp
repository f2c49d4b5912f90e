/*
 * Writes cells of the ageing tables and accounts of the trial balance into the test database, runs
 * the whole validation and compares the findings reported on quadros whose name starts with
 * "Idade". A database case first selects its quarter, because the helpers write under the current
 * one, then fills cells and accounts, and only then validates. Tests that loop over quarters on
 * the database empty the ageing tables and the trial balance before each pass. The last two tests
 * use no fixture: they read the list of rows itself, tying each row to a money column and pinning
 * which rows a quarter selects.
 */
#include "validation/financial/valida_financeiro.h"
#include "validation/financial/valida_idade_saldo_linhas.h"

#include "entities/quadros/idade_saldo_ativo_base_entity.h"
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_idade_saldo_test {

using namespace diops::test;
using namespace diops::test::validacao;

// An account code with its closing balance as SQL number text, so decimals take a point ("-2.5").
// The opening balance is passed as "0" where these are written.
struct Saldo {
    const char *conta;
    const char *valor;
};

// The helpers write under tri_, so Trimestre has to run before any of them.
class AgeingCrossCheck : public ValidacaoTest {
protected:
    // Upserts one column of the row for this operator, quarter and dias. A second call on the same
    // row with another column keeps the first value, so a row can be built cell by cell. The value
    // goes in unquoted and must be a valid SQL number.
    void Celula(const char *tabela, int dias, const char *coluna, const char *valor)
    {
        // All six texts go through a single arg call, which fills the markers in one pass. Chained
        // calls would search the text already inserted for markers again.
        db.exec({QStringLiteral(
                     "update or insert into %1 (id_operadora, id_trimestre, dias, %2) values ('%3', '%4', %5, %6) "
                     "matching (id_operadora, id_trimestre, dias)")
                     .arg(QString::fromLatin1(tabela),
                          QString::fromLatin1(coluna),
                          kOp,
                          tri_,
                          QString::number(dias),
                          QString::fromLatin1(valor))});
    }
    // Switches the operator to a four-digit trial balance. The update reaches only the row of the
    // current quarter and passes silently if there is none, so call this after Trimestre.
    void QuatroDigitos()
    {
        db.exec({QStringLiteral(
                     "update operadora set digito_balancete = '4' where id_operadora = '%1' and id_trimestre = '%2'")
                     .arg(kOp, tri_)});
        // The digit count lives both in the operadora row and in the application singleton. Both
        // are set so that they agree, whichever of them a check reads.
        TKVApplication::GetInstance()->SetVar(QStringLiteral("digito_balancete"), QStringLiteral("4"));
    }
    // Deletes without a filter, so rows of every quarter go. Two cases below share 200902: if
    // 123411900 = 30 stayed from the first, the second would again compute 100 - 30 = 70, match
    // its cell and lose the finding it expects.
    void Limpar()
    {
        db.exec({QStringLiteral("delete from idade_saldo_ativo"),
                 QStringLiteral("delete from idade_saldo_passivo"),
                 QStringLiteral("delete from idade_saldo_ativo_in24"),
                 QStringLiteral("delete from idade_saldo_passivo_in24"),
                 QStringLiteral("delete from balancete")});
    }
    // The findings of the three ageing sections, in order.
    std::vector<Achado> IdadeSaldo()
    {
        std::vector<Achado> out;
        // The prefix takes in the three spellings expected in this file, "Idade de Saldos", "Idade
        // de Saldo" and "Idade Saldo", and drops what the other checks of the full run report.
        for (const Achado &a : Validar())
            if (a.quadro.startsWith(QLatin1String("Idade")))
                out.push_back(a);
        return out;
    }
};

// The plural name belongs to the comparisons by account. The four-digit notice uses "Idade de
// Saldo" and the signed rows from 2018 use "Idade Saldo", so the three can't be merged without
// breaking exact comparisons.
const QString kQuadroSaldo = QStringLiteral("Idade de Saldos");

// One cell under test, the accounts to set against it and the expected text. The default on the
// last member lets a case leave it out when no other row is touched.
struct CasoBloco {
    const char *trimestre;
    const char *tabela;
    int dias;
    const char *coluna;
    const char *celula;
    std::vector<Saldo> contas;
    // Empty: no finding.
    const char *mensagem;
    // Second line of the finding, with the table's value before the trial balance's. Read only
    // when mensagem is set, so both are null together.
    const char *valores;
    // Cells of other rows that the same accounts reach, filled to match.
    std::vector<std::pair<int, const char *>> outras = {};
};

// One cell per block against the trial balance; the texts are those a user reads.
TEST_F(AgeingCrossCheck, OneMismatchingCellGivesOneFindingInEveryBlock)
{
    // Account lists carry signs: 1234 at 100 less 123411900 at 30 gives 70 and matches the cell,
    // while 100 alone does not. Amounts are compared at cent precision: 1234.559 agrees with
    // 1234.56, but 1234.57 against 1234.56 is reported. Pairs of quarters pin the changes of rule:
    // 123112015 = 5 goes unnoticed in 201604 and gives a finding in 201701.
    const CasoBloco casos[] = {
        // clang-format off
        {"200804",
         "idade_saldo_passivo",
         9999,
         "debito_com_operadora",
         "10",
         {},
         "Operadoras de Planos deve ser o saldo da subconta: 2135",
         "Quadro Idade de Saldo = 10,00  Balancete = 0,00"},
        {"200804",
         "idade_saldo_ativo",
         9999,
         "plano_coletivo_pos",
         "0",
         {{"1231122", "7"}},
         "Total de faturas de Planos Coletivos Pós deve ser o somatório dos saldos das subcontas: 123112100 + 1231122 "
         "+ "
         "123122100 + 1231222",
         "Quadro Idade de Saldo = 0,00  Balancete = 7,00"},
        // The IN 09 tables are not read from 200901 on.
        {"200901", "idade_saldo_ativo", 9999, "plano_coletivo_pos", "5", {}, nullptr, nullptr},
        {"200902",
         "idade_saldo_ativo_in24",
         800,
         "credito_operadoras",
         "70",
         {{"1234", "100"}, {"123411900", "30"}},
         nullptr,
         nullptr,
         {{830, "30"}}},
        {"200902",
         "idade_saldo_ativo_in24",
         800,
         "credito_operadoras",
         "70",
         {{"1234", "100"}},
         "Créditos de Operadoras deve ser o saldo das subcontas: 1234 - 123411900 + 123412900 + 123421900 + 123422900",
         "Quadro Idade de Saldo = 70,00  Balancete = 100,00"},
        {"201003",
         "idade_saldo_passivo_in24",
         9999,
         "prestador_servico",
         "3",
         {},
         "Prestador Serviços deve ser o somatório dos saldos das subcontas: 214",
         "Quadro Idade de Saldo = 3,00  Balancete = 0,00"},
        {"201102",
         "idade_saldo_ativo_in24",
         801,
         "taxa_adm",
         "0",
         {{"123229127", "-2.5"}},
         "Faturamento Antecipado - Créditos de Administração de Benefícios deve ser o saldo das subcontas: 123219117 + "
         "123219127 + 123229117 + 123229127",
         "Quadro Idade de Saldo = 0,00  Balancete = -2,50"},
        {"201202",
         "idade_saldo_passivo_in24",
         9999,
         "deposito_beneficiario",
         "1234.56",
         {{"2185", "1234.559"}},
         nullptr,
         nullptr},
        {"201202",
         "idade_saldo_passivo_in24",
         9999,
         "deposito_beneficiario",
         "1234.57",
         {{"2185", "1234.56"}},
         "Depósitos de Beneficiários deve ser o somatório dos saldos das subcontas: 2185",
         "Quadro Idade de Saldo = 1.234,57  Balancete = 1.234,56"},
        // Collective post-payment plans take the 015 sub-accounts from 201701 on.
        {"201604", "idade_saldo_ativo_in24", 800, "coletivo_pos", "0", {{"123112015", "5"}}, nullptr, nullptr},
        {"201701",
         "idade_saldo_ativo_in24",
         800,
         "coletivo_pos",
         "0",
         {{"123112015", "5"}},
         "Planos Coletivos Pós deve ser o saldo das subcontas: 123112012 + 123122012 + 123112015 + 123122015",
         "Quadro Idade de Saldo = 0,00  Balancete = 5,00"},
        {"201704",
         "idade_saldo_ativo_in24",
         830,
         "coletivo_pos",
         "1",
         {{"123112092", "1"}, {"123122095", "4"}},
         "PPSC - Coletivo pós deve ser o saldo das subcontas: 123112092 + 123122092 + 123112095 + 123122095",
         "Quadro Idade de Saldo = 1,00  Balancete = 5,00"},
        // From 201801 the single row of other operators' credits no longer runs.
        {"201801", "idade_saldo_ativo_in24", 800, "credito_operadoras", "5", {}, nullptr, nullptr},
        {"201704",
         "idade_saldo_ativo_in24",
         800,
         "credito_operadoras",
         "5",
         {},
         "Créditos de Operadoras deve ser o saldo das subcontas: 1234 - 123411091 + 123412091 + 123421091 + 123422091",
         "Quadro Idade de Saldo = 5,00  Balancete = 0,00"},
        {"201902",
         "idade_saldo_ativo_in24",
         800,
         "outros_creditos_nao_planos",
         "60",
         {{"124", "100"}, {"124119019", "40"}},
         nullptr,
         nullptr,
         {{830, "40"}}},
        {"201902",
         "idade_saldo_ativo_in24",
         800,
         "outros_creditos_nao_planos",
         "50",
         {{"124", "100"}, {"124119019", "40"}},
         "Outros Créditos não Relacionados com Planos deve ser o saldo das subcontas:124 - 124119019 + 124119029 + "
         "124119089 "
         "+ 124129019 + 124129029 + 124129089",
         "Quadro Idade de Saldo = 50,00  Balancete = 60,00",
         {{830, "40"}}},
        {"202401",
         "idade_saldo_passivo_in24",
         9999,
         "eventossus",
         "0",
         {{"21112202", "9"}},
         "Eventos/Sinistros a Liquidar (SUS) deve ser o somatório dos saldos das subcontas: 21111102 + 21111202 + "
         "21112102 + "
         "21112202",
         "Quadro Idade de Saldo = 0,00  Balancete = 9,00"},
        // clang-format on
    };
    for (const CasoBloco &c : casos) {
        Limpar();
        // Must come before the writes below, which are stored under this quarter.
        Trimestre(QString::fromLatin1(c.trimestre));
        Celula(c.tabela, c.dias, c.coluna, c.celula);
        // An account subtracted in row 800 can be the one row 830 expects. With 123411900 = 30,
        // row 830 needs 30 in the same column, or it would add a finding of its own.
        for (const auto &[dias, valor] : c.outras)
            Celula(c.tabela, dias, c.coluna, valor);
        for (const Saldo &s : c.contas)
            Conta(QString::fromLatin1(s.conta), "0", s.valor);
        // The expected finding joins message and values as two lines. The message is read as UTF-8
        // because it carries accents; the values line is plain ASCII, so Latin-1 is enough.
        const std::vector<Achado> esperado =
            c.mensagem ? std::vector<Achado>{{QStringLiteral("erro"),
                                              kQuadroSaldo,
                                              Linhas({QString::fromUtf8(c.mensagem), QString::fromLatin1(c.valores)})}}
                       : std::vector<Achado>{};
        // Comparing whole vectors also catches surplus findings from rows the case did not mean to
        // touch. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(IdadeSaldo(), esperado) << c.trimestre << " " << c.coluna;
    }
}

// The pre-payment row takes 123411 less 123411091, 10 - 4 = 6, and agrees with its cell. Only the
// post-payment row is left to differ.
TEST_F(AgeingCrossCheck, FromEighteenTheOperatorsCreditsAreTwoSignedRowsWithoutAccountList)
{
    Trimestre(QStringLiteral("201801"));
    Conta(QStringLiteral("123411"), "0", "10");
    Conta(QStringLiteral("123411091"), "0", "4");
    // Gives the post-payment row (0 - 0) + (3 - 0) = 3,00. No call fills its cell, so the quadro
    // side reads 0,00.
    Conta(QStringLiteral("123422"), "0", "3");
    Celula("idade_saldo_ativo_in24", 800, "credito_operadoras_pre", "6");
    // The PPSC rows of 830 see 123411091 alone.
    Celula("idade_saldo_ativo_in24", 830, "credito_operadoras_pre", "4");
    EXPECT_EQ(
        IdadeSaldo(),
        (std::vector<Achado>{{QStringLiteral("erro"),
                              QStringLiteral("Idade Saldo"),
                              Linhas({QStringLiteral("Créditos de Operadoras pós-estabelecido deve ser o saldo das "
                                                     "subcontas: (123412-123412091)+(123422-123422091)"),
                                      QStringLiteral("Quadro Idade Saldo = 0,00  Balancete = 3,00")})}}));
}

// Both sides hold a mismatch, yet neither is reported: in this period a four-digit trial balance
// selects no block of rows, and the single notice replaces the comparison.
TEST_F(AgeingCrossCheck, BeforeTwelveAFourDigitTrialBalanceOnlyGetsTheWarning)
{
    Trimestre(QStringLiteral("201003"));
    QuatroDigitos();
    Celula("idade_saldo_passivo_in24", 9999, "prestador_servico", "3");
    // 2135 has no matching cell, so this 8 would be a finding if the rows were compared.
    Conta(QStringLiteral("2135"), "0", "8");
    EXPECT_EQ(IdadeSaldo(),
              (std::vector<Achado>{{QStringLiteral("aviso"),
                                    QStringLiteral("Idade de Saldo"),
                                    QStringLiteral("O Quadro Idade de Saldos não será validado para Balancetes "
                                                   "de 4 dígitos, preencha o mesmo com atenção.")}}));
}

// From 2012 the notice still comes first, but the comparison runs as well, on codes cut to four
// digits and with "aviso" in place of "erro".
TEST_F(AgeingCrossCheck, FromTwelveAFourDigitTrialBalanceIsComparedOnCutCodesAsWarnings)
{
    Trimestre(QStringLiteral("201902"));
    QuatroDigitos();
    Conta(QStringLiteral("2135"), "0", "8");
    // Equals account 2135, so this row stays quiet. The next cell has no account 214 behind it and
    // gives the one mismatch, 3,00 against 0,00.
    Celula("idade_saldo_passivo_in24", 9999, "debito_com_operadora", "8");
    Celula("idade_saldo_passivo_in24", 9999, "prestador_servico", "3");
    EXPECT_EQ(IdadeSaldo(),
              (std::vector<Achado>{
                  {QStringLiteral("aviso"),
                   QStringLiteral("Idade de Saldo"),
                   QStringLiteral("O Quadro Idade de Saldos não será validado para Balancetes de 4 dígitos, "
                                  "preencha o mesmo com atenção.")},
                  {QStringLiteral("aviso"),
                   kQuadroSaldo,
                   Linhas({QStringLiteral("Prestador Serviços de Assistência a Saúde deve ser o somatório dos "
                                          "saldos das subcontas: 214"),
                           QStringLiteral("Quadro Idade de Saldo = 3,00  Balancete = 0,00")})}}));

    // Every receivable code of 1231 reads the four-digit account.
    Conta(QStringLiteral("1231"), "0", "20");
    // Second run over the same data plus account 1231. The message names 1231 once with 20,00, so
    // longer codes that shorten to the same four digits add its balance a single time.
    const std::vector<Achado> achados = IdadeSaldo();
    const std::vector<Achado> individual = ComInicio(
        achados, QStringLiteral("Planos Individuais Pré deve ser o saldo das subcontas: "));
    // Stops the test here if nothing was found, since the next check reads element 0.
    ASSERT_EQ(individual.size(), 1u);
    EXPECT_EQ(individual[0],
              (Achado{QStringLiteral("aviso"),
                      kQuadroSaldo,
                      Linhas({QStringLiteral("Planos Individuais Pré deve ser o saldo das subcontas: 1231"),
                              QStringLiteral("Quadro Idade de Saldo = 0,00  Balancete = 20,00")})}));
    // Covers all findings of the second run, not just the one picked out: a single "erro" would
    // mean some row ignores the four-digit setting.
    for (const Achado &a : achados)
        EXPECT_EQ(a.tipo, QStringLiteral("aviso")) << a.erro.toStdString();
}

// Zero rows that exist must behave like agreement, not like missing data. Cells and accounts are
// therefore really inserted with 0 instead of being left out.
TEST_F(AgeingCrossCheck, AnAllZeroQuadroAndTrialBalanceGiveNoFinding)
{
    for (const char *tri : {"200804", "201102", "201704", "202302"}) {
        Limpar();
        Trimestre(QString::fromLatin1(tri));
        // Quarter codes have a fixed width with the year first, so comparing them as text gives
        // their order in time. The table and column names change at 200901.
        const bool in24 = QString::fromLatin1(tri) >= QLatin1String("200901");
        // One column is enough to create each row; the columns not named keep the table's default
        // and must not cause a finding either.
        for (int dias : {800, 801, 802, 815, 830, 9999}) {
            Celula(in24 ? "idade_saldo_ativo_in24" : "idade_saldo_ativo",
                   dias,
                   in24 ? "individual_pre" : "plano_individual",
                   "0");
            Celula(in24 ? "idade_saldo_passivo_in24" : "idade_saldo_passivo", dias, "evento_liquidar", "0");
        }
        // Walks the rows that apply to this quarter with full-length codes, so the accounts
        // written are the ones the comparison will look up.
        for (const TLinhaIdadeSaldo *l : LinhasIdadeSaldoDoTrimestre(QString::fromLatin1(tri), false))
            for (QString conta : l->ListaContas()) {
                // A listed account may carry a minus when it is subtracted; the trial balance
                // stores the bare code.
                conta.remove(QLatin1Char('-'));
                // Several rows can list the same account, as 800 and 830 do with 123411900, so it
                // is inserted only on first sight.
                if (db.count(
                        QStringLiteral("select count(*) from balancete where id_conta = '%1' and id_trimestre = '%2'")
                            .arg(conta, tri_)) == 0)
                    Conta(conta, "0", "0");
            }
        EXPECT_TRUE(IdadeSaldo().empty()) << tri;
    }
}

// Every row names a money column of the table of its side and its period.
TEST(AgeingRows, EveryRowNamesAColumnOfItsTable)
{
    // Collects the money columns of an entity in lower case, falling back to the property name
    // when no column name is given. The later lookup is case-sensitive, so NomeColuna has to be in
    // lower case too.
    const auto colunas = [](const TKVTableDescription &d) {
        QStringList out;
        for (const TKVPropertyDescription &p : d.Properties)
            if (p.Kind == TKVPropertyKind::Currency && p.IsColumn)
                out << (p.Column.isEmpty() ? p.Name : p.Column).toLower();
        return out;
    };
    const QStringList ativo = colunas(TIdade_Saldo_AtivoModel::Description());
    const QStringList passivo = colunas(TIdade_Saldo_PassivoModel::Description());
    const QStringList ativo24 = colunas(TIdade_Saldo_Ativo_IN24Model::Description());
    const QStringList passivo24 = colunas(TIdade_Saldo_Passivo_IN24Model::Description());
    // Indexed by block number, with slot 0 unused. Blocks run up to 7, so adding an eighth means
    // enlarging the array.
    int linhas[8] = {};
    for (const TLinhaIdadeSaldo &l : LinhasIdadeSaldo()) {
        ++linhas[l.Bloco];
        // Any side other than "Passivo" is looked up in the tables of the asset side.
        const bool passivoLado = l.Lado() == QLatin1String("Passivo");
        // Block 1 alone belongs to the tables used before 200901; all later blocks share the IN24
        // pair.
        const QStringList &tabela = l.Bloco == 1 ? (passivoLado ? passivo : ativo)
                                                 : (passivoLado ? passivo24 : ativo24);
        EXPECT_TRUE(tabela.contains(l.NomeColuna())) << l.Bloco << " " << l.NomeColuna().toStdString();
        EXPECT_FALSE(l.TextoMensagem().isEmpty());
    }
    // Guards against rows of the first block being lost or added unnoticed; the other counts are
    // not checked.
    EXPECT_EQ(linhas[1], 10);
}

TEST(AgeingRows, EachQuarterTakesOneBlockAndOneRowOfEachPair)
{
    // bloco 0 stands for no rows at all, the result for a four-digit trial balance before 2012.
    struct Caso {
        const char *tri;
        bool quatro;
        int bloco;
    };
    // The block follows the year, so first and last quarters mark the edges: 200804 gives 1,
    // 200901 and 200904 give 2. The four-digit flag matters only in the early years: 201003 with
    // it gives 0, whereas 201201 still gives 5.
    for (const Caso &c : {Caso{"200804", false, 1},
                          Caso{"200804", true, 0},
                          Caso{"200901", false, 2},
                          Caso{"200904", false, 2},
                          Caso{"201001", false, 3},
                          Caso{"201003", true, 0},
                          Caso{"201104", false, 4},
                          Caso{"201201", true, 5},
                          Caso{"201204", false, 5},
                          Caso{"201301", true, 6},
                          Caso{"201804", false, 6},
                          Caso{"201901", true, 7},
                          Caso{"202402", false, 7}})
        EXPECT_EQ(BlocoIdadeSaldo(QString::fromLatin1(c.tri), c.quatro), c.bloco) << c.tri;
    // Keeps duplicates on purpose, so count can tell one selected variant of a row from two.
    const auto colunas = [](const char *tri, int dias) {
        QStringList out;
        for (const TLinhaIdadeSaldo *l : LinhasIdadeSaldoDoTrimestre(QString::fromLatin1(tri), false))
            if (l->Dias == dias)
                out << l->NomeColuna();
        return out;
    };
    // This column has one account list before 201701 and another from then on. Exactly one may
    // apply on either side of the change, or the cell would be compared twice.
    EXPECT_EQ(colunas("201604", 800).count(QStringLiteral("coletivo_pos")), 1);
    EXPECT_EQ(colunas("201701", 800).count(QStringLiteral("coletivo_pos")), 1);
    // Row 830 keeps the single credit column through 201704 and has the split columns from 201801.
    // The absence checks make sure that old and new rows never overlap.
    EXPECT_TRUE(colunas("201704", 830).contains(QStringLiteral("credito_operadoras")));
    EXPECT_FALSE(colunas("201704", 830).contains(QStringLiteral("credito_operadoras_pre")));
    EXPECT_FALSE(colunas("201801", 830).contains(QStringLiteral("credito_operadoras")));
    EXPECT_TRUE(colunas("201801", 830).contains(QStringLiteral("credito_operadoras_pos")));
    EXPECT_EQ(colunas("201102", 801).count(QStringLiteral("taxa_adm")), 1);
}

} // namespace valida_idade_saldo_test
