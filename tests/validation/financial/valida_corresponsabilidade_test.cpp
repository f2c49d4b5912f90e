/*
 * Checks the findings on ceded co-responsibility: its registration date, the movement of accounts
 * 3117, the 2018 detail of premiums and events, and the 2018 segregation. These sections follow
 * different clocks, which the tests keep apart. The movement is stored by month and summed from
 * January, the 2018 detail is checked in 201904 against the balance of 201804, and the segregation
 * is compared within its own quarter. Rows are inserted by SQL, the validation is run through
 * Quadro, and the findings of one section are compared.
 */
#include "validation/financial/valida_financeiro.h"

#include "periods/balance/balancete_entity.h"
#include "periods/classification/foltra_types.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_corresponsabilidade_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Registro writes to the operator's row of the current quarter and needs Trimestre first. Cedida
// stores by month and has no quarter, so its rows can be inserted once and then serve several
// quarters.
class CoResponsibilityChecks : public ValidacaoTest {
protected:
    void Registro(const char *data)
    {
        // A null pointer becomes the bare SQL word null, while a date is wrapped in quotes.
        // Quoting both would store the text 'null' instead of an empty date.
        db.exec({QStringLiteral("update operadora set DTRegistroCorrespCedida = %1 where id_operadora = '%2' and "
                                "id_trimestre = '%3'")
                     .arg(data ? QStringLiteral("'%1'").arg(QString::fromLatin1(data)) : QStringLiteral("null"),
                          kOp,
                          tri_)});
    }
    void Cedida(const QString &mes, const char *identificador, const char *valor, const QString &operadora = kOp)
    {
        db.exec(
            {QStringLiteral("insert into CorrespCedida (CORRESPCEDIDAID, ID_OPERADORA, ANOMES, VALOR, IDENTIFICADOR) "
                            "values (%1, '%2', '%3', %4, '%5')")
                 .arg(QString::number(++id_),
                      operadora,
                      mes,
                      QString::fromLatin1(valor),
                      QString::fromLatin1(identificador))});
    }
    std::vector<Achado> Quadro(const QString &quadro) { return DoQuadro(Validar(), quadro); }
    // One counter supplies the keys for several tables, including those filled by the derived
    // fixture and by the lambda in the segregation test.
    int id_ = 0;
};

TEST_F(CoResponsibilityChecks, TheRegistrationDateOfTheCededSection)
{
    struct Caso {
        const char *trimestre;
        const char *data;
        QStringList erros;
    };
    // A missing date is accepted in 201804 and becomes an error in 201901. The lower limit is
    // inclusive: 2018-01-01 passes and 2017-12-01 does not.
    const Caso casos[] = {
        // clang-format off
        {"201804", nullptr, {}},
        {"201901", nullptr, {QStringLiteral("É necessário informar o quadro partir de 2019/01")}},
        {"201902",
         "2017-12-01",
         {QStringLiteral("A data de preenchimento do quadro deve ser maior ou igual a 01/01/2018 por padrão da ANS")}},
        {"201903", "2018-01-01", {}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        Registro(c.data);
        QStringList erros;
        for (const Achado &a : Quadro(QStringLiteral("Corresponsabilidade Cedida")))
            erros << a.erro;
        EXPECT_EQ(erros, c.erros) << c.trimestre;
    }
    // The empty date is read, not filled in.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from operadora where id_trimestre = '201901' and "
                                      "DTRegistroCorrespCedida is null")),
              1);
}

TEST_F(CoResponsibilityChecks, TheCededMovementSumsTheMonthsFromJanuaryToTheQuartersEnd)
{
    struct Caso {
        const char *trimestre;
        const char *balancete;
    };
    // 10 in every month of 2019 and one in January of 2020: the sum is 10 per month up to the quarter's end.
    const Caso casos[] = {{"201901", "30"}, {"201902", "60"}, {"201904", "120"}};
    for (int m = 1; m <= 12; ++m)
        Cedida(QStringLiteral("2019%1").arg(m, 2, 10, QLatin1Char('0')), "NOVOS_AVISOS_MES_3", "10");
    // This month lies after the last quarter tested, so it must not enter any of the sums.
    Cedida(QStringLiteral("202001"), "NOVOS_AVISOS_MES", "10");
    // Another operator's amount in a month that is summed in every case; it would add 10 if the
    // operator were not part of the filter.
    Cedida(QStringLiteral("201901"), "NOVOS_AVISOS_MES", "10", QStringLiteral("999999"));
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        Registro("2019-01-01");
        Conta(QStringLiteral("311711013"), "0", c.balancete);
        const auto achados = Quadro(QStringLiteral("Corresponsabilidade Cedida 3117"));
        // The findings are printed along with the quarter, since a bare "not empty" would not show
        // which comparison failed.
        EXPECT_TRUE(achados.empty()) << c.trimestre << " " << testing::PrintToString(achados);
    }
}

// The write-off of 5 equals its two accounts, 2 + 3, and so stays silent. The 1 on 311711014 has
// no row in the section, which gives the single warning, 0,00 against 1,00. Comparing the whole
// list proves that the matching pair adds nothing.
TEST_F(CoResponsibilityChecks, EachCededComparisonWarnsWithItsTotals)
{
    Trimestre(QStringLiteral("201902"));
    Registro("2019-01-01");
    Cedida(QStringLiteral("201901"), "BAIXA_GLOSA_MES", "5");
    Conta(QStringLiteral("311721265"), "0", "2");
    Conta(QStringLiteral("311721765"), "0", "3");
    Conta(QStringLiteral("311711014"), "0", "1");
    EXPECT_EQ(
        Quadro(QStringLiteral("Corresponsabilidade Cedida 3117")),
        (std::vector<Achado>{{QStringLiteral("aviso"),
                              QStringLiteral("Corresponsabilidade Cedida 3117"),
                              Linhas({QStringLiteral("O total de 'Recuperações' do Quadro de Movimentação de "
                                                     "Corresponsabilidade Cedida 3117, difere do total do Balancete."),
                                      QString(),
                                      QStringLiteral("Total Quadro: 0,00"),
                                      QStringLiteral("Total Balancete: 1,00")})}}));
}

// Adds rows for the two detail tables of 2018, which have the same shape but different names for
// their amount columns. The caller therefore passes table and column names, which go into the SQL
// as they are.
class ContrapEventos2018 : public CoResponsibilityChecks {
protected:
    void Linha8(const char *tabela, const char *colunaPre, const char *pre, const char *colunaPos, const char *pos)
    {
        // The table name is used twice, since the key column is the table name followed by ID, as
        // in CONTRAPCORRESP2018ID. The account is fixed at '8' for both tables.
        db.exec({QStringLiteral(
                     "insert into %1 (%1ID, ID_OPERADORA, ID_TRIMESTRE, CONTA, %2, %3) values (%4, '%5', '%6', '8', "
                     "%7, %8)")
                     .arg(QString::fromLatin1(tabela),
                          QString::fromLatin1(colunaPre),
                          QString::fromLatin1(colunaPos),
                          QString::number(++id_),
                          kOp,
                          tri_,
                          QString::fromLatin1(pre),
                          QString::fromLatin1(pos))});
    }
    const QString kQuadro = QStringLiteral("Contraprestações e Eventos 2018");
};

// In 201903 the section is not looked at, so nothing is reported. In 201904, without the
// operator's row for 201804, one warning says that the check is skipped and takes the place of any
// comparison.
TEST_F(ContrapEventos2018, OnlyTheFourthQuarterOf2019AndOnlyWith201804)
{
    Trimestre(QStringLiteral("201903"));
    EXPECT_TRUE(Quadro(kQuadro).empty());
    Trimestre(QStringLiteral("201904"));
    // The delete comes after Trimestre, so that the row is certain to be absent when the
    // validation runs.
    db.exec({QStringLiteral("delete from operadora where id_trimestre = '201804'")});
    EXPECT_EQ(Quadro(kQuadro),
              (std::vector<Achado>{{QStringLiteral("aviso"),
                                    kQuadro,
                                    QStringLiteral("O quadro de Contraprestações e Eventos de "
                                                   "Corresponsabilidade - 2018, não será validado, pois não "
                                                   "existe Balancete para o trimestre 2018/04.")}}));
}

// Four comparisons, two of which fail. The preestablished amounts match, 100 on 311711 and 30 on
// 411111, while the post-established ones do not: 50 against 50,01 on 311712 and 7 against 0,00 on
// 411112.
TEST_F(ContrapEventos2018, TheDetailAgainstTheTrialBalanceOf201804)
{
    // Balance rows are stored for 201804 before the current quarter is chosen, so the quarter is
    // passed to Conta explicitly.
    GarantirTrimestre(QStringLiteral("201804"));
    Conta(QStringLiteral("311711"), "0", "100", QStringLiteral("201804"));
    Conta(QStringLiteral("311712"), "0", "50.01", QStringLiteral("201804"));
    Conta(QStringLiteral("411111"), "0", "30", QStringLiteral("201804"));
    Conta(QStringLiteral("411112"), "0", "0", QStringLiteral("201804"));
    Trimestre(QStringLiteral("201904"));
    // The current quarter's own balance of the accounts is not what is compared.
    Conta(QStringLiteral("311711"), "0", "1");
    Linha8("CONTRAPCORRESP2018", "VLPRECCPOS", "100", "VLPOSCCPOS", "50");
    Linha8("CONTRAPEVENTO2018", "VLPRECRASS", "30", "VLPOSCRASS", "7");
    const auto achados = Quadro(kQuadro);
    // Two elements are read by index below, so the test has to stop here if the count is wrong.
    // Premiums come before events.
    ASSERT_EQ(achados.size(), 2u);
    // The space before "Valor no Balancete" is part of the expected text here, while the events
    // message has none there; tidying either string would break the comparison.
    EXPECT_EQ(achados[0].erro,
              Linhas({QStringLiteral(
                          "O saldo do detalhamento do quadro de Contraprestações e Eventos de Corresponsabilidade - "
                          "2018, em Contraprestações, Cobertura Assistencial com Preço Pós-estabelecido "
                          "(Corresponsabilidade Cedida em Preço Preestabelecido + Corresponsabilidade Cedida em Preço "
                          "Pós-Estabelecido) está divergente do saldo da conta 311712 informada no 4º trimestre de "
                          "2018."),
                      QStringLiteral("Valor no quadro, conta 311712: 50,00"),
                      QStringLiteral(" Valor no Balancete de 2018/04: 50,01")}));
    EXPECT_EQ(
        achados[1].erro,
        Linhas({QStringLiteral("O saldo do detalhamento do Quadro de Contraprestações e Eventos de Corresponsabilidade "
                               "2018, em Eventos, Cobertura Assistencial com Preço Pós estabelecido(Carteira Própria + "
                               "Corresponsabilidade Assumida) está divergente do saldo da Conta 411112 informada no 4º "
                               "trimestre de 2018."),
                QStringLiteral("Valor no quadro, conta 411112: 7,00"),
                QStringLiteral("Valor no Balancete de 2018/04: 0,00"),
                QStringLiteral("Obs.: O valor validado acima considera os valores contabilizados na conta 411112X7 - "
                               "SUS, agrupado na conta sintética de seis dígitos 411112")}));
}

// Two totals are checked in 201804: events, 12 + 3 = 15 against 10 + 5, and the other amounts, 1 +
// 2 = 3 against account 414. The same check then fails on purpose in 201803 and is absent in
// 201901.
TEST_F(CoResponsibilityChecks, TheSegregationOf2018AgainstTheEventAndOtherAccounts)
{
    const auto segregacao = [this](int codigo, const char *evento, const char *peona) {
        db.exec({QStringLiteral("insert into SegregacaoCorresp (SEGREGACAOCORRESPID, id_operadora, id_trimestre, "
                                "DespesaESAvisado, PEONA, codigo) values (%1, '%2', '%3', %4, %5, %6)")
                     .arg(QString::number(++id_),
                          kOp,
                          tri_,
                          QString::fromLatin1(evento),
                          QString::fromLatin1(peona),
                          QString::number(codigo))});
    };
    const QString eventos = QStringLiteral("O total informado no campo \"Despesas com Evento/Sinistros Avisado\"");
    const QString outras = QStringLiteral(
        "O total informado no campo \"Glosas, Recuperações, Variação da PEONA e outros\"");
    Trimestre(QStringLiteral("201804"));
    // The event accounts are asked of the program's own account list instead of being written out,
    // so the test follows changes to that list.
    const QStringList contasEvento = TBalanceteBLL().GetArrayContas(
        {TTipoConta::ttcEvento},
        {TTipoContaModalidade::tcmPRE, TTipoContaModalidade::tcmPOS},
        {TTipoContaCobertura::tccMH, TTipoContaCobertura::tccOD},
        false);
    // Must stop the test when the list is empty, because constFirst and constLast need at least
    // one element.
    ASSERT_FALSE(contasEvento.isEmpty());
    Conta(contasEvento.constFirst(), "0", "10");
    Conta(contasEvento.constLast(), "0", "5");
    Conta(QStringLiteral("414"), "0", "3");
    segregacao(82, "12", "1");
    segregacao(83, "3", "2");
    // Code 84 must stay out of both totals; its 100 would break the two matches.
    segregacao(84, "100", "100");
    const auto achados = Quadro(QStringLiteral("Segregação Corresponsabilidade"));
    EXPECT_TRUE(ComInicio(achados, eventos).empty());
    EXPECT_TRUE(ComInicio(achados, outras).empty());

    // The current quarter is still 201804 at this point, so 201803 is named explicitly. The
    // segregation row below relies on tri_ instead and has to wait until Trimestre has switched.
    Conta(QStringLiteral("414"), "0", "4", QStringLiteral("201803"));
    Trimestre(QStringLiteral("201803"));
    // The event amount is zero and no event account was stored for this quarter, so that total
    // matches and just the other one differs, 3,00 against 4,00.
    segregacao(82, "0", "3");
    EXPECT_EQ(Quadro(QStringLiteral("Segregação Corresponsabilidade")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   QStringLiteral("Segregação Corresponsabilidade"),
                   Linhas({outras + QStringLiteral(" no quadro de \"Segregação Corresponsabilidade\", difere "
                                                   "da soma do balancete "),
                           QString(),
                           QStringLiteral("Total Quadro: 3,00"),
                           QStringLiteral("Total Balancete: 4,00")})}}));
    Trimestre(QStringLiteral("201901"));
    // Amounts of 1 with no balance behind them would differ in 2018; in 201901 the section is no
    // longer checked, so nothing is reported.
    segregacao(82, "1", "1");
    EXPECT_TRUE(Quadro(QStringLiteral("Segregação Corresponsabilidade")).empty());
}

} // namespace valida_corresponsabilidade_test
