/*
 * Fills the profit, solvency and controlled-company tables, runs the whole validation and compares
 * the findings of the quadros concerned. Profit totals are set against the movement of account
 * 256, and solvency rows are checked for presence by company type. Participations are then matched
 * by CNPJ with the controlled companies and their classification. Every rule depends on the
 * quarter, so Trimestre is called before any row is written.
 */
#include "validation/financial/valida_financeiro.h"

#include "financial/solvency/solvencia_quadro.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_lucro_solvencia_test {

using namespace diops::test;
using namespace diops::test::validacao;

class ProfitAndSolvencyChecks : public ValidacaoTest {
protected:
    // Adds one line of the profit quadro. "TOTAL" is the line whose amount the finding quotes.
    void Lucro(const char *identificador, const char *valor)
    {
        db.exec(
            {QStringLiteral("insert into lucro_prejuizo (id_operadora, id_trimestre, id_identificador, valor) values "
                            "('%1', '%2', '%3', %4)")
                 .arg(kOp, tri_, QString::fromLatin1(identificador), QString::fromLatin1(valor))});
    }
    // Writes a single line with the fixed identifier PL. The tests use it to make the quadro count
    // as informed for one company type.
    void Patrimonio(const char *tipo, const char *valor)
    {
        db.exec({QStringLiteral(
                     "insert into solvencia_patrimonio (id_operadora, id_trimestre, tipo_empresa, id_identificador, "
                     "valor) values ('%1', '%2', '%3', 'PL', %4)")
                     .arg(kOp, tri_, QString::fromLatin1(tipo), QString::fromLatin1(valor))});
    }
    // The amount is fixed at 10, as the tests depend only on the CNPJ and the company type.
    void Participacao(const char *cnpj, const char *tipo)
    {
        db.exec({QStringLiteral(
                     "insert into solvencia_participacao (id_operadora, id_trimestre, cpf_cnpj, tipo_empresa, valor) "
                     "values ('%1', '%2', '%3', '%4', 10)")
                     .arg(kOp, tri_, QString::fromLatin1(cnpj), QString::fromLatin1(tipo))});
    }
    // The CNPJ is stored as bare digits and has to be the same text as in Participacao for the two
    // to be matched.
    void Controlada(const char *cnpj, const QString &classificacao)
    {
        db.exec(
            {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome, classificacao) values "
                            "('%1', '%2', '%3', 'CONTROLADA', '%4')")
                 .arg(kOp, tri_, QString::fromLatin1(cnpj), classificacao)});
    }
    // Compares names exactly, unlike a prefix filter, so near-identical quadro names stay apart. A
    // finding is added once per matching name, so the names passed must differ.
    std::vector<Achado> Quadros(std::initializer_list<const char *> quadros)
    {
        std::vector<Achado> out;
        for (const Achado &a : Validar())
            for (const char *q : quadros)
                if (a.quadro == QString::fromUtf8(q))
                    out.push_back(a);
        return out;
    }
    // The second name ends in a blank, which is part of the text: the divergence is reported under
    // it, the unfilled quadro under the first.
    std::vector<Achado> LucroAchados() { return Quadros({"Lucros ou Prejuízos", "Lucro ou Prejuízo "}); }
    std::vector<Achado> SolvenciaAchados() { return Quadros({"Solvência", "Solvência Participação"}); }
};

// Movement is closing less opening balance, 1000 - 100 = 900, against a total of 1000. The same
// data gives a warning in 201203 and nothing in 201103.
TEST_F(ProfitAndSolvencyChecks, TheProfitTotalMeetsGroup256FromTwelveOn)
{
    struct Caso {
        const char *tri;
        bool achado;
    };
    for (const Caso &c : {Caso{"201103", false}, Caso{"201203", true}}) {
        // Both tables are emptied so that each quarter is judged only on the rows written for it.
        db.exec({QStringLiteral("delete from lucro_prejuizo"), QStringLiteral("delete from balancete")});
        Trimestre(QString::fromLatin1(c.tri));
        Lucro("RESULTADO", "1000");
        Lucro("TOTAL", "1000");
        Conta(QStringLiteral("256"), "100", "1000");
        const std::vector<Achado> esperado =
            c.achado ? std::vector<Achado>{{QStringLiteral("aviso"),
                                            QStringLiteral("Lucro ou Prejuízo "),
                                            QStringLiteral(
                                                "O Total de variação do quadro Lucros ou Prejuizos (1.000,00) está "
                                                "divergente da variação do grupo 256 (Saldo Final - Saldo Inicial) "
                                                "900,00")}}
                     : std::vector<Achado>{};
        EXPECT_EQ(LucroAchados(), esperado) << c.tri;
    }
}

// A total of zero counts as not filled. Account 256 still moves by 900, but the divergence is not
// reported on top of that.
TEST_F(ProfitAndSolvencyChecks, AProfitQuadroOfZerosIsNotFilled)
{
    Trimestre(QStringLiteral("201203"));
    Lucro("TOTAL", "0");
    Conta(QStringLiteral("256"), "100", "1000");
    EXPECT_EQ(LucroAchados(),
              (std::vector<Achado>{{QStringLiteral("aviso"),
                                    QStringLiteral("Lucros ou Prejuízos"),
                                    QStringLiteral("O Quadro Lucro ou Prejuízo não foi preenchido.")}}));
}

// The company type expected of an insurer changes in 2010: "Seguradora" in 200904, "Operadora" in
// 201004. No clean-up is needed between passes, as each uses its own quarter.
TEST_F(ProfitAndSolvencyChecks, AnInsurerChecksItsOwnTypeOnlyBefore2010)
{
    struct Caso {
        const char *tri;
        const char *tipo;
    };
    for (const Caso &c : {Caso{"200904", "Seguradora"}, Caso{"201004", "Operadora"}}) {
        Trimestre(QString::fromLatin1(c.tri));
        // Set again in each pass, after the quarter has changed.
        Modalidade(QStringLiteral("sgsau"));
        // The other type's rows count for nothing.
        Patrimonio(QString::fromLatin1(c.tipo) == QLatin1String("Seguradora") ? "Operadora" : "Seguradora", "10");
        // The type appears in both messages, so the expected text follows the case. Equity and
        // participations are reported separately, in this order.
        const QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(SolvenciaAchados(),
                  (std::vector<Achado>{{QStringLiteral("aviso"),
                                        QStringLiteral("Solvência"),
                                        QStringLiteral("O Quadro Solvência (Patrimônio) da ") + tipo +
                                            QStringLiteral(" não foi informado.")},
                                       {QStringLiteral("aviso"),
                                        QStringLiteral("Solvência"),
                                        QStringLiteral("O Quadro Solvência (Participações) da ") + tipo +
                                            QStringLiteral(" não foi informado.")}}))
            << c.tri;
    }
}

// Three participations differ only in how the company is classified. "Congênere" passes, while
// "Outras" and "Hospital" each give an error.
TEST_F(ProfitAndSolvencyChecks, AParticipationMustBeACongenereControlledCompany)
{
    Trimestre(QStringLiteral("201304"));
    // Without an equity row of this type, a warning about the missing quadro could join the errors
    // expected here.
    Patrimonio("Operadora", "10");
    Controlada("11222333000181", QStringLiteral("Congênere"));
    Controlada("22333444000190", QStringLiteral("Outras"));
    Controlada("33444555000100", QStringLiteral("Hospital"));
    Participacao("11222333000181", "Operadora");
    Participacao("22333444000190", "Operadora");
    Participacao("33444555000100", "Operadora");
    // Builds the error for one company. The empty entry yields a blank line before the CNPJ, which
    // is shown with its punctuation although it is stored as digits.
    const auto naoCongenere = [](const QString &cnpj) {
        return Achado{
            QStringLiteral("erro"),
            QStringLiteral("Solvência Participação"),
            Linhas({QStringLiteral("Foi preenchido \"Participação Direta/Indireta\" em outras operadoras no quadro "
                                   "\"Solvência\" e esta operadora não esta relacionada no quadro \"Controladas\" "
                                   "como \"Congênere\". Obs. Caso esteja informado como \"Outras e/ou Hospital\" "
                                   "a operadora deverá proceder o"),
                    QStringLiteral(" reenvio do DIOPS Cadastral informando a opção \"Congênere\"."),
                    QString(),
                    QStringLiteral("CNPJ: ") + cnpj})};
    };
    EXPECT_EQ(SolvenciaAchados(),
              (std::vector<Achado>{naoCongenere(QStringLiteral("22.333.444/0001-90")),
                                   naoCongenere(QStringLiteral("33.444.555/0001-00"))}));
}

// Holds a participation in a company classified as "Outras", which is an error in 201304, and no
// equity row either. Nothing may be reported from 2016 on.
TEST_F(ProfitAndSolvencyChecks, FromSixteenThereIsNoSolvencyFinding)
{
    Trimestre(QStringLiteral("201601"));
    Controlada("22333444000190", QStringLiteral("Outras"));
    Participacao("22333444000190", "Operadora");
    EXPECT_TRUE(SolvenciaAchados().empty());
}

// The key takes the CNPJ as stored, 22333444000190, and not the punctuated form of the message.
TEST_F(ProfitAndSolvencyChecks, AParticipationFindingNamesItsCompanyTypeAndCnpj)
{
    Trimestre(QStringLiteral("201304"));
    Patrimonio("Operadora", "10");
    Controlada("22333444000190", QStringLiteral("Outras"));
    Participacao("22333444000190", "Operadora");
    std::vector<Achado> achados;
    // Only this run carries keys, so the quadro is filtered here by hand.
    for (const Achado &a : ValidarComChaves())
        if (a.quadro == QStringLiteral("Solvência Participação"))
            achados.push_back(a);
    EXPECT_EQ(Chaves(achados),
              QStringList{
                  TSolvenciaQuadro::ChaveParticipacao(QStringLiteral("Operadora"), QStringLiteral("22333444000190"))});
}

} // namespace valida_lucro_solvencia_test
