// The checks of the claims-provision movement inside a whole validation run: which
// operators and quarters they reach, the missing settings, the start date, the empty
// movement, the stored quarters against their trial balances and the settings the
// regulator refuses.
#include "periods/pesl/movimentacao_pesl.h"
#include "tests/support/test_pesl.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_movimentacao_pesl_test {

using namespace diops::test;
using namespace diops::test::validacao;
namespace pesl = diops::test::pesl;

// The two section texts a finding of the movement can carry here: the tests in quarters of 2016
// expect the first, those in 201702 the second.
const QString kPesl = QStringLiteral("Movimentação PESL");
const QString kIndenizaveis = QStringLiteral("Mov Eventos Indenizáveis");

// Each test runs the whole validation and looks only at the findings of the two movement sections,
// so what other checks say about the sparse test data does not disturb the exact comparisons.
class MovimentacaoPeslCheck : public ValidacaoTest {
protected:
    std::vector<Achado> DoMovimento()
    {
        // The order of the run is kept, because the tests compare whole lists and one of them
        // reads the first finding.
        std::vector<Achado> out;
        for (const Achado &a : Validar())
            if (a.quadro == kPesl || a.quadro == kIndenizaveis)
                out.push_back(a);
        return out;
    }
    // The defaults N, S, S are the combination that brings no warning of its own, so a test names
    // only the setting it wants to be refused. A nullptr leaves that setting unfilled.
    void Parametros(const char *sus = "N", const char *outrasFormas = "S", const char *outrasRecCop = "S")
    {
        pesl::parametrizar(kOp, "PRE", "AM", sus, outrasFormas, outrasRecCop);
    }
    // Uses the quarter held in tri_, so Trimestre has to be called before it. A null QDate stands
    // for a start date that was not informed.
    void Inicio(const QDate &data) { pesl::registrar(kOp, tri_, data); }
    // Takes the expected text from the production check itself by giving it a value it must
    // refuse. The tests then prove which message appears and in which place, not its wording.
    static QString Mensagem(bool (*checagem)(bool, QString &), bool valor)
    {
        QString m;
        EXPECT_FALSE(checagem(valor, m));
        return m;
    }
};

TEST_F(MovimentacaoPeslCheck, NoFindingForAdministratorsNorBefore2016)
{
    // The quarter alone keeps the check away here: 201504 is the last one before 2016.
    Trimestre(QStringLiteral("201504"));
    EXPECT_TRUE(DoMovimento().empty());
    Trimestre(QStringLiteral("201702"));
    AdministradoraBeneficio();
    EXPECT_TRUE(DoMovimento().empty());
    Modalidade(QStringLiteral("ADMIN"));
    // With the segment cleared, the modality has to keep the check away without its help.
    db.exec({QStringLiteral("update operadora set id_segmentacao = null where id_operadora = '%1'").arg(kOp)});
    EXPECT_TRUE(DoMovimento().empty());
}

TEST_F(MovimentacaoPeslCheck, IncompleteSettingsGiveOneErrorAndNothingElse)
{
    struct Caso {
        const char *trimestre;
        QString quadro;
    };
    // One quarter on each side of 2017, because the section named in the finding and inside its
    // text changes there.
    for (const Caso &c : {Caso{"201603", kPesl}, Caso{"201702", kIndenizaveis}}) {
        Trimestre(QString::fromLatin1(c.trimestre));
        Inicio(QDate(2016, 1, 1));
        // Both passes share one database, so the settings rows of the first are removed before the
        // second writes its own.
        db.exec({QStringLiteral("delete from MovPESLValidacao")});
        // Another operator's complete row does not stand for this one's.
        pesl::parametrizar(QStringLiteral("999999"), "PRE", "AM", "S", "N", "N");
        // One unfilled setting among filled ones is enough for the error. The list is compared
        // whole, so the run must also stop there: no empty movement warning may follow, although
        // nothing is stored.
        pesl::parametrizar(kOp, "PRE", "AM", "N", nullptr, "S");
        EXPECT_EQ(
            DoMovimento(),
            (std::vector<Achado>{{QStringLiteral("erro"),
                                  c.quadro,
                                  QStringLiteral("Para validar o quadro da ") + c.quadro +
                                      QStringLiteral(" é necessário preencher todos os campos da Parametrização de "
                                                     "Validação que se encontra \"opções/Validação Mov. PESL\"")}}))
            << c.trimestre;
    }
}

TEST_F(MovimentacaoPeslCheck, WithoutStartDateTheLaterChecksStillRunAndNothingIsWritten)
{
    Trimestre(QStringLiteral("201603"));
    Inicio(QDate());
    // S for the first setting is a value the regulator refuses. Its warning comes from a later
    // check, which is how the test sees that the missing date did not end the run.
    Parametros("S");
    // Taken after the setup has written its rows, so a difference found afterwards can only come
    // from the run.
    const QMap<QString, QStringList> antes = DumpTables(db.path());
    EXPECT_EQ(DoMovimento(),
              (std::vector<Achado>{
                  {QStringLiteral("aviso"),
                   kPesl,
                   QStringLiteral("A data de inicio de preenchimento do quadro não foi informada")},
                  {QStringLiteral("aviso"), kPesl, Mensagem(&TMovimentacaoPESL::ValidarRessarcimentoSUS, true)}}));
    EXPECT_EQ(DumpTables(db.path()), antes);
}

TEST_F(MovimentacaoPeslCheck, AnEmptyMovementIsToldOnlyBefore2017AndOnlyFromTheOperatorsOwnMonths)
{
    const QString vazio = QStringLiteral("O quadro Movimentação PESL não foi preenchido com nenhum valor");
    struct Caso {
        const char *nome;
        const char *trimestre;
        const char *operadora; // the operator of the one stored value
        const char *mes;
        const char *valor;
        bool aviso;
    };
    // With the start at 2016-01-01 and the quarter 201603, the value 10 in 201602 counts as
    // filled. The same 10 in 201512 lies before the start, -10 is not a positive value and 999999
    // is another operator, so those three still give the warning.
    const Caso casos[] = {
        {"nothing stored", "201603", nullptr, nullptr, nullptr, true},
        {"a value of the operator in a listed month", "201603", "123455", "201602", "10", false},
        {"only a negative value", "201603", "123455", "201602", "-10", true},
        {"a month before the start date", "201603", "123455", "201512", "10", true},
        {"another operator's value", "201603", "999999", "201602", "10", true},
        {"2017 layout", "201702", nullptr, nullptr, nullptr, false},
    };
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        // The cases share one database; a value left by an earlier case would silence the warning
        // in the next.
        db.exec({QStringLiteral("delete from MovPESLLancamento"),
                 QStringLiteral("delete from MovEventoIndenizavel"),
                 QStringLiteral("delete from MovPESLValidacao")});
        Parametros();
        Inicio(QDate(2016, 1, 1));
        if (c.operadora)
            pesl::lancar(pesl::kLancamento,
                         QString::fromLatin1(c.operadora),
                         QString::fromLatin1(c.mes),
                         QStringLiteral("NOVOS_AVISOS_MES"),
                         c.valor);
        const auto achados = DoMovimento();
        // Searches for part of the text in both sections, so the 2017 case would also notice the
        // warning under the other section name.
        const bool avisou = std::any_of(achados.begin(), achados.end(), [&](const Achado &a) {
            return a.erro.contains(QStringLiteral("não foi preenchido com nenhum valor"));
        });
        EXPECT_EQ(avisou, c.aviso) << c.nome;
        if (avisou) {
            // When it is given, this warning comes before the other findings of the movement.
            EXPECT_EQ(achados.front(), (Achado{QStringLiteral("aviso"), kPesl, vazio})) << c.nome;
        }
    }
}

TEST_F(MovimentacaoPeslCheck, StoredQuartersBecomeWarningsBefore201604AndErrorsFromIt)
{
    Trimestre(QStringLiteral("201604"));
    Parametros();
    Inicio(QDate(2016, 1, 1));
    // New notices in the last month of the first and of the fourth quarter, none in the trial balance.
    pesl::lancar(pesl::kLancamento, kOp, QStringLiteral("201603"), QStringLiteral("NOVOS_AVISOS_MES"), "100");
    pesl::lancar(pesl::kLancamento, kOp, QStringLiteral("201612"), QStringLiteral("NOVOS_AVISOS_MES"), "200");
    const auto achados = DoMovimento();
    // The second and third quarters have neither movement nor balance, so they agree and add
    // nothing. Of the two that differ, 2016/01 is only a warning and 2016/04 an error.
    ASSERT_EQ(achados.size(), 2u) << testing::PrintToString(achados);
    const QString inicio = QStringLiteral(
        "O total da soma dos novos avisos de eventos reconhecidos (33 - 46) nos meses do trimestre ");
    EXPECT_EQ(achados[0].tipo, QStringLiteral("aviso"));
    EXPECT_TRUE(achados[0].erro.startsWith(inicio + QStringLiteral("2016/01"))) << achados[0].erro.toStdString();
    EXPECT_EQ(achados[1].tipo, QStringLiteral("erro"));
    EXPECT_TRUE(achados[1].erro.startsWith(inicio + QStringLiteral("2016/04"))) << achados[1].erro.toStdString();
    EXPECT_EQ(achados[0].quadro, kPesl);
}

TEST_F(MovimentacaoPeslCheck, SettingsTheRegulatorRefusesAreWarnings)
{
    struct Caso {
        const char *sus, *outrasFormas, *outrasRecCop;
        std::vector<QString> mensagens;
    };
    // The first row is the accepted combination, and each further row changes one setting, so a
    // warning can be traced to that setting alone.
    const Caso casos[] = {
        {"N", "S", "S", {}},
        {"N", "S", "N", {Mensagem(&TMovimentacaoPESL::ValidarOutrasRecCop, false)}},
        {"N", "N", "S", {Mensagem(&TMovimentacaoPESL::ValidarOutrasFormasPagamento, false)}},
        {"S", "S", "S", {Mensagem(&TMovimentacaoPESL::ValidarRessarcimentoSUS, true)}},
    };
    // In the 2017 layout an empty movement is not reported, so the list can be compared whole
    // without storing values.
    Trimestre(QStringLiteral("201702"));
    Inicio(QDate(2017, 1, 1));
    for (const Caso &c : casos) {
        // Only the settings are replaced between the cases; the start date registered above stays
        // valid for all of them.
        db.exec({QStringLiteral("delete from MovPESLValidacao")});
        Parametros(c.sus, c.outrasFormas, c.outrasRecCop);
        std::vector<Achado> esperado;
        for (const QString &m : c.mensagens)
            esperado.push_back({QStringLiteral("aviso"), kIndenizaveis, m});
        EXPECT_EQ(DoMovimento(), esperado) << c.sus << c.outrasFormas << c.outrasRecCop;
    }
}

} // namespace valida_movimentacao_pesl_test
