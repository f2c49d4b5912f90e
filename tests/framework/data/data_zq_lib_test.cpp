/*
 * Pins down registry, municipality, date, key and filter helpers by fixed inputs and exact
 * results, so a changed rule shows as a changed string or number. The TZQLib calls stand alone and
 * can run in any order. Only TOPCP carries state: loading splits an identifier into three fields,
 * and building joins them again.
 */
#include "framework/data/zq_lib.h"

#include <gtest/gtest.h>

namespace data_zq_lib_test {

TEST(ZQLib, RegistroANSCheckDigit)
{
    // The expected digits fit weights 6 to 2, with 11 minus the sum's remainder by 11, last digit
    // kept: 12345 sums to 50, remainder 6, digit 5. For 20000 that gives 10, so 0; for 11000 it
    // gives 11, so 1. Short input is padded with zeros on the left, and letters count as 00000.
    const std::pair<const char *, const char *> cases[] = {{"00001", "000019"},
                                                           {"20000", "200000"},
                                                           {"11000", "110001"},
                                                           {"12345", "123455"},
                                                           {"2000", "020001"},
                                                           {"abcde", "000001"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TZQLib::RegistroANSComDV(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(TZQLib::DVRegistroANS(QStringLiteral("20000")), QStringLiteral("0"));
    EXPECT_TRUE(TZQLib::RegistroANSValidar(QStringLiteral("123455")));
    EXPECT_FALSE(TZQLib::RegistroANSValidar(QStringLiteral("123456")));
    // A leading space makes a good number invalid: validation does not trim.
    EXPECT_FALSE(TZQLib::RegistroANSValidar(QStringLiteral(" 123455")));
}

TEST(ZQLib, MunicipioCheckDigit)
{
    // Six digits gain a check digit, seven have theirs replaced, shorter numbers come back
    // unchanged. Doubling every second digit of 355030 and adding up digits gives 12, hence 8. The
    // same sum for 220191 would give 1, yet 9 is expected: an exception to keep.
    const std::pair<qint64, qint64> cases[] = {{0, 0},
                                               {12345, 12345},
                                               {220191, 2201919},
                                               {2201910, 2201919},
                                               {3550301, 3550308},
                                               {355030, 3550308},
                                               {330455, 3304557},
                                               {530010, 5300108}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TZQLib::GetMunicipioDigitoVerificador(in), out) << in;
}

TEST(ZQLib, DatesAndOperatorPeriodId)
{
    EXPECT_EQ(TZQLib::RetornarTrimestre(QDate(2024, 11, 15)), QStringLiteral("202404"));
    EXPECT_EQ(TZQLib::DataParaCompetenciaTrimestral(QDate(2024, 3, 31)), QStringLiteral("202401"));
    EXPECT_EQ(TZQLib::DDMMAAAA(QStringLiteral("2024-03-31")), QStringLiteral("31/03/2024"));
    TOPCP o;
    // The identifier is cut by position: six characters, six more, then the type letter.
    o.LoadFromOperadoraCompetenciaID(QStringLiteral("123455202401T"));
    EXPECT_EQ(o.OperadoraID, QStringLiteral("123455"));
    EXPECT_EQ(o.Competencia, QStringLiteral("202401"));
    EXPECT_EQ(o.TipoCompetencia, QStringLiteral("T"));
    o.ConstruirOperadoraCompetenciaID();
    EXPECT_EQ(o.OperadoraCompetenciaID, QStringLiteral("123455202401T"));
    TOPCP s;
    // Text shorter than the first part goes there whole, and the period stays empty.
    s.LoadFromOperadoraCompetenciaID(QStringLiteral("1234"));
    EXPECT_EQ(s.OperadoraID, QStringLiteral("1234"));
    EXPECT_TRUE(s.Competencia.isEmpty());
}

TEST(ZQLib, AppKeyCnpjAndGridFilter)
{
    EXPECT_EQ(TZQLib::GetAppkey(), TZQAppKey::Foltra);
    EXPECT_EQ(TZQLib::GetAppkey(QStringLiteral(" FOLTRA ")), TZQAppKey::Foltra);
    EXPECT_EQ(TZQLib::GetAppkey(QStringLiteral("outro")), TZQAppKey::Nenhum);
    // Keeps the next expectation independent of the environment the tests start in; nothing
    // restores the variable afterwards.
    qunsetenv("DIOPS_PRODUCT_CNPJ");
    EXPECT_EQ(TZQLib::GetCNPJ(), QString());

    const TZQLib::TZQFiltroGrid f = TZQLib::ConfigurarFiltroGrid(
        QStringLiteral("((Nome LIKE 'Ana') AND (Cidade LIKE '%Rio%'))"), QStringLiteral("AND"));
    // Stops here on a wrong count, since the lines below index both conditions. A bare value gains
    // percent signs, while one that has them is not wrapped twice.
    ASSERT_EQ(f.Condicoes.size(), 2);
    EXPECT_EQ(f.Operador, QStringLiteral("AND"));
    EXPECT_EQ(f.Condicoes[0].Campo, QStringLiteral("Nome"));
    EXPECT_EQ(f.Condicoes[0].Valor, QStringLiteral("%Ana%"));
    EXPECT_EQ(f.Condicoes[1].Campo, QStringLiteral("Cidade"));
    EXPECT_EQ(f.Condicoes[1].Valor, QStringLiteral("%Rio%"));
    // A comparison by equals yields no condition; only the LIKE form is shown to be picked up.
    EXPECT_TRUE(TZQLib::ConfigurarFiltroGrid(QStringLiteral("Nome = 'Ana'"), QStringLiteral("OR")).Condicoes.isEmpty());
}

} // namespace data_zq_lib_test
