// Saving typed cells of the ageing quadro: rounding, editing rules and the
// recalculation of the computed cells, by chart version.
#include "financial/ageing/idade_saldo_quadro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace idade_saldo_quadro_test {

using namespace diops::test;

namespace {

const QString kOp = QStringLiteral("123456");
// Both names are tables of the versions after IN09. IN09 has tables of its own, idade_saldo_ativo
// and idade_saldo_passivo, so its test names them directly.
const QString kAtivo = QStringLiteral("idade_saldo_ativo_in24");
const QString kPassivo = QStringLiteral("idade_saldo_passivo_in24");

struct Versao {
    TIdadeSaldoVersao versao;
    const char *trimestre;
};

// One quarter per version, save RN290, which appears twice because its columns change with the
// quarter: 201204 still hides eventossus and titulosencargos, 201801 shows the split operator
// credits.
const Versao kVersoes[] = {{TIdadeSaldoVersao::IN09, "200804"},
                           {TIdadeSaldoVersao::IN24, "200904"},
                           {TIdadeSaldoVersao::IN36, "201101"},
                           {TIdadeSaldoVersao::RN290, "201204"},
                           {TIdadeSaldoVersao::RN290, "201801"}};

class Quadro : public ::testing::Test {
protected:
    // The quarter is created before Carregar so that its rows are there to load. The quadro is not
    // handed the database; it relies on db already existing, which holds because fixture members
    // are built before the test body runs.
    TIdadeSaldoQuadro abrir(TIdadeSaldoVersao versao, const QString &trimestre)
    {
        db.CriarTrimestre(kOp, trimestre);
        TIdadeSaldoQuadro q(versao, kOp, trimestre);
        q.Carregar();
        return q;
    }
    QString ativo(const QString &trimestre, int dias, const QString &coluna) const
    {
        return db.Celula(kAtivo, kOp, trimestre, dias, coluna);
    }
    FinancialTestDatabase db;
};

TEST(IdadeSaldoQuadro, EveryInputColumnIsStoredRoundedToTheCentHalfToEven)
{
    // Ties go to the even cent: 0,125 becomes 0.12 because 2 is even, and 0,375 becomes 0.38
    // because 7 is odd. Rounding half up would store 0.13 for the first. Typed text uses a decimal
    // comma, the stored text a point.
    const struct {
        const char *digitado;
        const char *gravado;
    } valores[] = {{"0,125", "0.12"}, {"0,375", "0.38"}, {"10,001", "10.00"}};
    for (const Versao &v : kVersoes) {
        FinancialTestDatabase proprio;
        const QString trimestre = QString::fromLatin1(v.trimestre);
        proprio.CriarTrimestre(kOp, trimestre);
        TIdadeSaldoQuadro q(v.versao, kOp, trimestre);
        q.Carregar();
        for (TIdadeSaldoLado lado : {TIdadeSaldoLado::Pagar, TIdadeSaldoLado::Receber}) {
            const TIdadeSaldoGrade &g = q.Layout().Grade(lado);
            // An empty input list would let the loop below pass without checking anything.
            ASSERT_FALSE(g.entrada.isEmpty());
            int i = 0;
            for (const QString &coluna : g.entrada) {
                // Walks the three samples in turn: the first column gets 0,125, the second 0,375,
                // the third 10,001, the fourth 0,125 again.
                const auto &val = valores[i++ % 3];
                // The save names the row by its dias value, 30, while Linhas is indexed by
                // position; with the 0 row first, the 30 row is at index 1.
                q.GravarCelula(lado, 30, coluna, QString::fromUtf8(val.digitado));
                EXPECT_EQ(proprio.Celula(g.tabela, kOp, trimestre, 30, coluna), QString::fromLatin1(val.gravado))
                    << v.trimestre << " " << g.tabela.toStdString() << "." << coluna.toStdString();
                // The grid shows what was stored.
                EXPECT_EQ(q.Linhas(lado).at(1).Valor(coluna)->ToDecimalText(2), QString::fromLatin1(val.gravado));
            }
        }
    }
}

TEST_F(Quadro, DeductionTypedPositiveIsStoredNegativeAndLowersTheBalanceOnly)
{
    TIdadeSaldoQuadro q = abrir(TIdadeSaldoVersao::RN290, QStringLiteral("201204"));
    q.GravarCelula(TIdadeSaldoLado::Receber, 0, QStringLiteral("individual_pre"), QStringLiteral("1000"));
    ASSERT_EQ(ativo(QStringLiteral("201204"), 9999, QStringLiteral("individual_pre")), QStringLiteral("1000.00"));
    // Row 801 is a deduction: a typed 150 is stored as -150. The subtotal in row 800 ignores it
    // and stays at 1000, while the balance becomes 1000 - 150 = 850.
    q.GravarCelula(TIdadeSaldoLado::Receber, 801, QStringLiteral("individual_pre"), QStringLiteral("150"));
    EXPECT_EQ(ativo(QStringLiteral("201204"), 801, QStringLiteral("individual_pre")), QStringLiteral("-150.00"));
    EXPECT_EQ(ativo(QStringLiteral("201204"), 800, QStringLiteral("individual_pre")), QStringLiteral("1000.00"));
    EXPECT_EQ(ativo(QStringLiteral("201204"), 9999, QStringLiteral("individual_pre")), QStringLiteral("850.00"));
    EXPECT_EQ(ativo(QStringLiteral("201204"), 801, QStringLiteral("total")), QStringLiteral("-150.00"));
    // An amount already negative keeps its sign, so the rule forces the sign instead of flipping
    // it; a plain negation would store 150 and raise the balance to 1150.
    q.GravarCelula(TIdadeSaldoLado::Receber, 801, QStringLiteral("individual_pre"), QStringLiteral("-150"));
    EXPECT_EQ(ativo(QStringLiteral("201204"), 801, QStringLiteral("individual_pre")), QStringLiteral("-150.00"));
    EXPECT_EQ(ativo(QStringLiteral("201204"), 9999, QStringLiteral("individual_pre")), QStringLiteral("850.00"));
    // The stored values are what the window shows after the save.
    const auto &linhas = q.Linhas(TIdadeSaldoLado::Receber);
    const auto saldo = std::find_if(
        linhas.begin(), linhas.end(), [](const TIdadeSaldoLinha &l) { return l.dias == 9999; });
    ASSERT_NE(saldo, linhas.end());
    EXPECT_EQ(saldo->Valor(QStringLiteral("individual_pre"))->ToDecimalText(2), QStringLiteral("850.00"));
    EXPECT_EQ(saldo->Valor(QStringLiteral("total"))->ToDecimalText(2), QStringLiteral("850.00"));
}

TEST_F(Quadro, DeductionRowsKeepOnlyTheirColumns)
{
    // A typed 80 in a column that the deduction row does not take is stored as 0.00 without an
    // error, unlike the refused cells further down, which throw. Columns it does take get -80.00,
    // and the ordinary row 30 keeps 80.00.
    const struct {
        int dias;
        const char *coluna;
        const char *gravado;
    } casos[] = {{801, "participacao_beneficiario", "0.00"},
                 {802, "participacao_beneficiario", "0.00"},
                 {802, "credito_operadoras", "0.00"},
                 {815, "individual_pre", "0.00"},
                 {815, "taxa_adm", "0.00"},
                 {815, "participacao_beneficiario", "-80.00"},
                 {830, "outros_creditos_nao_planos", "-80.00"},
                 {30, "participacao_beneficiario", "80.00"}};
    TIdadeSaldoQuadro q = abrir(TIdadeSaldoVersao::IN36, QStringLiteral("201101"));
    for (const auto &c : casos) {
        q.GravarCelula(TIdadeSaldoLado::Receber, c.dias, QString::fromLatin1(c.coluna), QStringLiteral("80"));
        EXPECT_EQ(ativo(QStringLiteral("201101"), c.dias, QString::fromLatin1(c.coluna)),
                  QString::fromLatin1(c.gravado))
            << c.dias << " " << c.coluna;
    }
}

TEST_F(Quadro, SplitCreditsCountInTheTotalOnlyInRn290)
{
    // The total of 10 is 7 typed plus 3 in credito_operadoras; RN290 adds the split columns, 7 + 3
    // + 5 + 2 = 17. The 100 in outros_creditos_nao_planos is in none of the totals.
    const struct {
        TIdadeSaldoVersao versao;
        const char *trimestre;
        const char *total;
    } casos[] = {{TIdadeSaldoVersao::IN24, "200904", "10.00"},
                 {TIdadeSaldoVersao::IN36, "201101", "10.00"},
                 {TIdadeSaldoVersao::RN290, "201801", "17.00"}};
    for (const auto &c : casos) {
        const QString trimestre = QString::fromLatin1(c.trimestre);
        TIdadeSaldoQuadro q = abrir(c.versao, trimestre);
        // Set by SQL after the quadro was loaded, so the expected totals come out only if the
        // recalculation reads the stored row and not the values loaded earlier. The filter on the
        // quarter matters because the three cases share one database.
        db.exec(
            {QStringLiteral(
                 "update idade_saldo_ativo_in24 set credito_operadoras = 3, credito_operadoras_pre = 5, "
                 "credito_operadoras_pos = 2, outros_creditos_nao_planos = 100 where id_trimestre = '%1' and dias = 60")
                 .arg(trimestre)});
        q.GravarCelula(TIdadeSaldoLado::Receber, 60, QStringLiteral("individual_pre"), QStringLiteral("7"));
        EXPECT_EQ(ativo(trimestre, 60, QStringLiteral("total")), QString::fromLatin1(c.total)) << c.trimestre;
    }
}

TEST_F(Quadro, PayablesGroupTotalsAndBalanceAfterEverySave)
{
    TIdadeSaldoQuadro q = abrir(TIdadeSaldoVersao::RN290, QStringLiteral("201301"));
    q.GravarCelula(TIdadeSaldoLado::Pagar, 30, QStringLiteral("eventossus"), QStringLiteral("2"));
    q.GravarCelula(TIdadeSaldoLado::Pagar, 30, QStringLiteral("evento_liquidar"), QStringLiteral("10"));
    // Row 30 gives total_plano 2 + 10 = 12 and row 60 gives total_nao_plano 4.50; the balance row
    // collects both, together with the plain column eventossus. The 2 saved first must survive the
    // later saves.
    q.GravarCelula(TIdadeSaldoLado::Pagar, 60, QStringLiteral("prestador_servico"), QStringLiteral("4,5"));
    EXPECT_EQ(db.Celula(kPassivo, kOp, QStringLiteral("201301"), 30, QStringLiteral("total_plano")),
              QStringLiteral("12.00"));
    EXPECT_EQ(db.Celula(kPassivo, kOp, QStringLiteral("201301"), 9999, QStringLiteral("total_plano")),
              QStringLiteral("12.00"));
    EXPECT_EQ(db.Celula(kPassivo, kOp, QStringLiteral("201301"), 9999, QStringLiteral("total_nao_plano")),
              QStringLiteral("4.50"));
    EXPECT_EQ(db.Celula(kPassivo, kOp, QStringLiteral("201301"), 9999, QStringLiteral("eventossus")),
              QStringLiteral("2.00"));
}

TEST_F(Quadro, In09BalanceRowIsTheSumOfTheBuckets)
{
    TIdadeSaldoQuadro q = abrir(TIdadeSaldoVersao::IN09, QStringLiteral("200804"));
    // The balance is 1.10 + 2.20 = 3.30, from the 0 and the 366 rows. taxa_adm, which was not
    // typed, must come out as 0.00 rather than Null, and a negative payable keeps its sign.
    q.GravarCelula(TIdadeSaldoLado::Receber, 0, QStringLiteral("plano_individual"), QStringLiteral("1,10"));
    q.GravarCelula(TIdadeSaldoLado::Receber, 366, QStringLiteral("plano_individual"), QStringLiteral("2,20"));
    q.GravarCelula(TIdadeSaldoLado::Pagar, 120, QStringLiteral("outros_debitos"), QStringLiteral("-3"));
    EXPECT_EQ(db.Celula(QStringLiteral("idade_saldo_ativo"),
                        kOp,
                        QStringLiteral("200804"),
                        9999,
                        QStringLiteral("plano_individual")),
              QStringLiteral("3.30"));
    EXPECT_EQ(
        db.Celula(QStringLiteral("idade_saldo_ativo"), kOp, QStringLiteral("200804"), 9999, QStringLiteral("taxa_adm")),
        QStringLiteral("0.00"));
    EXPECT_EQ(db.Celula(QStringLiteral("idade_saldo_passivo"),
                        kOp,
                        QStringLiteral("200804"),
                        9999,
                        QStringLiteral("outros_debitos")),
              QStringLiteral("-3.00"));
}

TEST(IdadeSaldoQuadro, ComputedRowsTotalColumnsAndDescriptionsAreRefused)
{
    // The cases cover computed rows (800 and 9999), total columns, the row's description and its
    // dias value, and columns the grid does not offer for that version or quarter.
    const struct {
        TIdadeSaldoVersao versao;
        const char *trimestre;
        TIdadeSaldoLado lado;
        int dias;
        const char *coluna;
    } casos[] = {{TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Receber, 800, "individual_pre"},
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Receber, 9999, "individual_pre"},
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Pagar, 9999, "evento_liquidar"},
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Receber, 30, "total"},
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Pagar, 30, "total_plano"},
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Pagar, 30, "total_nao_plano"},
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Pagar, 30, "dias_descricao"},
                 // Hidden for the quarter, so no input either.
                 {TIdadeSaldoVersao::RN290, "201204", TIdadeSaldoLado::Pagar, 30, "eventossus"},
                 {TIdadeSaldoVersao::IN24, "200904", TIdadeSaldoLado::Pagar, 30, "deposito_beneficiario"},
                 {TIdadeSaldoVersao::IN09, "200804", TIdadeSaldoLado::Pagar, 9999, "evento_liquidar"},
                 {TIdadeSaldoVersao::IN09, "200804", TIdadeSaldoLado::Receber, 30, "dias"}};
    for (const auto &c : casos) {
        FinancialTestDatabase proprio;
        const QString trimestre = QString::fromLatin1(c.trimestre);
        proprio.CriarTrimestre(kOp, trimestre);
        TIdadeSaldoQuadro q(c.versao, kOp, trimestre);
        q.Carregar();
        const auto &linhas = q.Linhas(c.lado);
        // PodeEditar takes a position and GravarCelula a dias value, so the position is looked up
        // first. A row not found would give the list's size, one past the last position.
        const int linha = static_cast<int>(
            std::find_if(linhas.begin(), linhas.end(), [&](const TIdadeSaldoLinha &l) { return l.dias == c.dias; }) -
            linhas.begin());
        EXPECT_FALSE(q.PodeEditar(c.lado, linha, QString::fromLatin1(c.coluna)))
            << c.trimestre << " " << c.dias << " " << c.coluna;
        const QString antes = proprio.Conteudo({q.Layout().Grade(c.lado).tabela});
        // The save has to refuse by itself, whatever PodeEditar answered, and the table text is
        // compared afterwards so that a refusal coming after a partial write would show.
        EXPECT_THROW(q.GravarCelula(c.lado, c.dias, QString::fromLatin1(c.coluna), QStringLiteral("80")), EKVError)
            << c.trimestre << " " << c.dias << " " << c.coluna;
        EXPECT_EQ(proprio.Conteudo({q.Layout().Grade(c.lado).tabela}), antes);
    }
}

TEST_F(Quadro, BadTextOrFailedRecalculationChangesNothing)
{
    TIdadeSaldoQuadro q = abrir(TIdadeSaldoVersao::IN36, QStringLiteral("201001"));
    // A valid save comes first so that the snapshot holds a real amount and its balance; lost or
    // overwritten values would then show.
    q.GravarCelula(TIdadeSaldoLado::Receber, 30, QStringLiteral("coletivo_pre"), QStringLiteral("5"));
    const QString antes = db.Conteudo({kAtivo});
    try {
        q.GravarCelula(TIdadeSaldoLado::Receber, 30, QStringLiteral("coletivo_pre"), QStringLiteral("5,0,0"));
        ADD_FAILURE() << "a text that is no amount was stored";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), TKVCurrency::TypedTextError(QStringLiteral("5,0,0")));
    }
    EXPECT_EQ(db.Conteudo({kAtivo}), antes);
    // The balance row refuses its update: the typed cell is not kept either.
    db.exec({QStringLiteral("create exception e_teste_saldo 'saldo bloqueado'"),
             QStringLiteral("create trigger t_teste_saldo for idade_saldo_ativo_in24 before update as begin "
                            "if (new.dias = 9999) then exception e_teste_saldo; end")});
    // Going from 5 to 9 makes the balance change too, which sets off the trigger on row 9999. The
    // trigger lets row 30 pass, so the unchanged snapshot shows that the cell and its sums are
    // kept or undone together.
    EXPECT_TRUE(ErrorMessage([&] {
                    q.GravarCelula(TIdadeSaldoLado::Receber, 30, QStringLiteral("coletivo_pre"), QStringLiteral("9"));
                }).contains(QStringLiteral("saldo bloqueado")));
    EXPECT_EQ(db.Conteudo({kAtivo}), antes);
}

TEST_F(Quadro, RowsShownAndTheirLooks)
{
    TIdadeSaldoQuadro q = abrir(TIdadeSaldoVersao::IN24, QStringLiteral("200904"));
    QList<int> dias;
    for (const TIdadeSaldoLinha &l : q.Linhas(TIdadeSaldoLado::Receber))
        dias << l.dias;
    // 815 is absent, being the row the IN24 layout hides in 200904. The positions used below
    // follow this list: 5 is row 800, 6 is 801 and 9 is 9999.
    EXPECT_EQ(dias, QList<int>({0, 30, 60, 90, 366, 800, 801, 802, 830, 9999}));
    q.GravarCelula(TIdadeSaldoLado::Receber, 801, QStringLiteral("taxa_adm"), QStringLiteral("3"));
    const auto aparencia = [&](int linha, const char *coluna) {
        const TQuadroAparencia a = q.Aparencia(TIdadeSaldoLado::Receber, linha, QString::fromLatin1(coluna));
        // One letter per flag in fixed order, input, total, negative, with '-' for a flag that is
        // off.
        return QString::fromLatin1("%1%2%3").arg(a.entrada ? "E" : "-", a.total ? "T" : "-", a.negativo ? "N" : "-");
    };
    EXPECT_EQ(aparencia(0, "individual_pre"), QStringLiteral("E--"));
    EXPECT_EQ(aparencia(0, "dias_descricao"), QStringLiteral("---"));
    EXPECT_EQ(aparencia(0, "total"), QStringLiteral("-T-"));
    EXPECT_EQ(aparencia(5, "individual_pre"), QStringLiteral("-T-")); // Subtotal
    // The typed 3 is stored as -3 in a deduction row, so the cell is negative and still open to
    // input; the balance checked next, 0 - 3, is negative and computed.
    EXPECT_EQ(aparencia(6, "taxa_adm"), QStringLiteral("E-N"));
    EXPECT_EQ(aparencia(9, "taxa_adm"), QStringLiteral("-TN")); // SALDO
}

} // namespace

} // namespace idade_saldo_quadro_test
