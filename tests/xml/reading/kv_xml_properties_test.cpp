/*
 * Checks how the text of a parsed XML element becomes a typed value in a published object, and
 * which texts are refused. The mapping tests build a small parent-and-child tree in memory, hand
 * it to PreencherObjeto with one of three variants, and look at the fields or at the message
 * raised. The remaining tests call ValorDouble and ValorMontante directly, because an amount has
 * to keep its decimal value while a double has to match what the Brazilian locale gives, bit for
 * bit. Fields start from sentinel values, so a field the mapping left alone can be told from one
 * it set to zero.
 */
#include "xml/reading/kv_xml_properties.h"

#include "tests/support/test_amount.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/reading/kv_xml_node.h"

#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace kv_xml_properties_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Target object of the mapping. Its numbers and its date start at -1 and Conta starts as a null
// string: after a call, 0 means that an empty text was converted, while -1 means that nothing was
// written.
class TLanc : public TKVPublicado {
public:
    QString Conta;
    int Qtde = -1;
    qint64 Total = -1;
    TKVCurrency SaldoFinal = TKVCurrency::FromInteger(-1);
    double Area = -1;
    TDateTime Data = -1;
    // The list holds pointers into this very object, so it is valid only while the object lives
    // and stays in place. The wrappers choose the conversion: SaldoFinal goes through TKVMontante,
    // Area through TKVDouble and Data through TKVData, while the string and the two integers are
    // given as plain pointers.
    QList<TKVPropriedade> Propriedades() override
    {
        return {{QStringLiteral("Conta"), &Conta},
                {QStringLiteral("Qtde"), &Qtde},
                {QStringLiteral("Total"), &Total},
                {QStringLiteral("SaldoFinal"), TKVMontante{&SaldoFinal}},
                {QStringLiteral("Area"), TKVDouble{&Area}},
                {QStringLiteral("Data"), TKVData{&Data}}};
    }
};

// Builds an expected amount from its decimal text, with a dot as separator, so that the
// expectation itself does not pass through a binary double.
TKVCurrency valor(const char *texto) { return TKVCurrency::ParseDecimal(QString::fromLatin1(texto)); }

// Makes a "lanc" parent holding a single child with the given text. The prefix goes on both names,
// since the mapping is told just once whether names carry one. The parent takes ownership of the
// child, and the caller owns the parent.
std::unique_ptr<TKVXMLNode> elemento(const QString &prefixo, const QString &filho, const QString &texto)
{
    auto pai = std::make_unique<TKVXMLNode>(prefixo + QStringLiteral("lanc"));
    auto no = std::make_unique<TKVXMLNode>(prefixo + filho);
    no->AcrescentarTexto(texto);
    pai->AcrescentarFilho(std::move(no));
    return pai;
}

} // namespace

// The same text can end differently by variant, so a row is read together with its variant. An
// empty "qtde" fails under Financeiro, fails with the fixed structure message under
// Financeiro2016, and gives 0 under Cadastral. An empty "data" turns this round: both financial
// variants leave the field at -1 and Cadastral refuses it. A "total" of 99 is not stored at all
// under Financeiro, though Cadastral stores 9000000000, which needs 64 bits.
TEST(KVXMLMapeamento, VariantsConvertEachTypeAsTheirReaderDoes)
{
    using V = TKVVarianteMapeamento;
    const V F = V::Financeiro, F16 = V::Financeiro2016, C = V::Cadastral;
    // error: empty when the mapping succeeds; "*" any message; else the exact message.
    struct Case {
        V variante;
        // Written in differing case on purpose: "saldoFinal", "SALDOFINAL" and "saldofinal" must
        // all reach the property SaldoFinal. The name "descricao" matches no property and has to
        // be passed over without an error.
        const char *filho;
        QString texto;
        const char *erro;
        // Null in the rows that expect an error, where the state of the object is not looked at.
        std::function<void(const TLanc &)> check;
    } cases[] = {
        // clang-format off
        {F, "saldoFinal", QStringLiteral("1234.5"), "", [](const TLanc &l) { EXPECT_EQ(l.SaldoFinal, valor("1234.5")); }},
        {F16, "SALDOFINAL", QStringLiteral("-0.125"), "",
         [](const TLanc &l) { EXPECT_EQ(l.SaldoFinal, valor("-0.125")); }},
        {C, "saldofinal", QStringLiteral("7,25"), "", [](const TLanc &l) { EXPECT_EQ(l.SaldoFinal, valor("7.25")); }},
        {F16, "saldoFinal", QStringLiteral("1e15"), "Existe um erro na estrutura do XML SALDOFINAL", nullptr},
        {F, "area", QStringLiteral("1234.5"), "", [](const TLanc &l) { EXPECT_DOUBLE_EQ(l.Area, 1234.5); }},
        {C, "area", QStringLiteral("7,25"), "", [](const TLanc &l) { EXPECT_DOUBLE_EQ(l.Area, 7.25); }},
        {F16, "area", QString(), "Existe um erro na estrutura do XML AREA", nullptr},
        {F, "saldoFinal", QString(), "*", nullptr},
        {F16, "saldoFinal", QString(), "Existe um erro na estrutura do XML SALDOFINAL", nullptr},
        {C, "saldoFinal", QString(), "*", nullptr},
        {F, "saldoFinal", QStringLiteral("1.234.5"), "*", nullptr},
        {F, "conta", QStringLiteral(" 1.1 "), "", [](const TLanc &l) { EXPECT_EQ(l.Conta, QStringLiteral(" 1.1 ")); }},
        {F, "qtde", QString(), "*", nullptr},
        {F16, "qtde", QString(), "Existe um erro na estrutura do XML QTDE", nullptr},
        {C, "qtde", QString(), "", [](const TLanc &l) { EXPECT_EQ(l.Qtde, 0); }},
        {C, "qtde", QStringLiteral("12a"), "*", nullptr},
        {F, "total", QStringLiteral("99"), "", [](const TLanc &l) { EXPECT_EQ(l.Total, -1); }},
        {C, "total", QStringLiteral("9000000000"), "", [](const TLanc &l) { EXPECT_EQ(l.Total, 9000000000LL); }},
        {C, "total", QString(), "", [](const TLanc &l) { EXPECT_EQ(l.Total, 0); }},
        {F, "data", QString(), "", [](const TLanc &l) { EXPECT_EQ(l.Data, -1); }},
        {F16, "data", QString(), "", [](const TLanc &l) { EXPECT_EQ(l.Data, -1); }},
        {C, "data", QString(), "*", nullptr},
        {F, "data", QStringLiteral("2024-03-31"), "",
         [](const TLanc &l) { EXPECT_EQ(l.Data, KVDate::EncodeDate(2024, 3, 31)); }},
        {F, "data", QStringLiteral("31/03/2024"), "*", nullptr},
        {C, "descricao", QStringLiteral("x"), "", [](const TLanc &l) { EXPECT_TRUE(l.Conta.isNull()); }},
        // clang-format on
    };
    for (const Case &c : cases) {
        // Runs the row once with prefixed names and once with bare ones; the outcome must not
        // depend on the prefix.
        for (const QString &prefixo : {QStringLiteral("ans:"), QString()}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.variante)) + " " + c.filho + " [" + c.texto.toStdString() +
                         "] " + prefixo.toStdString());
            // A new object for every run, so a value written by an earlier row cannot pass for the
            // result of this one.
            TLanc l;
            const auto no = elemento(prefixo, QString::fromLatin1(c.filho), c.texto);
            // The third argument has to agree with the names in the tree, so it is derived from
            // the prefix that built them.
            const QString erro = ErrorMessage(
                [&] { KVXMLMapeamento::PreencherObjeto(l, no.get(), !prefixo.isEmpty(), c.variante); });
            const QString esperado = QString::fromUtf8(c.erro);
            if (esperado.isEmpty())
                EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            else if (esperado == u"*")
                EXPECT_FALSE(erro.isEmpty());
            else
                EXPECT_EQ(erro, esperado);
            if (c.check)
                c.check(l);
        }
    }
}

TEST(KVXMLMapeamento, AbsentElementChangesNothing)
{
    TLanc l;
    // A null node is accepted and means that the section is absent: no error is raised and the
    // sentinel stays.
    KVXMLMapeamento::PreencherObjeto(l, nullptr, true, TKVVarianteMapeamento::Cadastral);
    EXPECT_EQ(l.Qtde, -1);
}

TEST(KVXMLMapeamento, PlainAmountsReadAsTheBrazilianLocaleReadsThem)
{
    // The plain forms are read without the locale; the value must be the same double.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Hand-picked edges: signed zero, leading zeros, outer blanks, and more digits than a double
    // can hold. For example 9007199254740993 is 2^53 + 1, which has no double of its own, so both
    // readings must round it to the same neighbour.
    QStringList textos = {u"0"_s,
                          u"-0"_s,
                          u"007"_s,
                          u"0.1"_s,
                          u"-0,0"_s,
                          u" 1234.5 "_s,
                          u"9007199254740993"_s,
                          u"123456789012345678901234567890.123456789"_s,
                          u"0.000000000000000000000000000001"_s};
    // A fixed seed makes the sequence the same on every run, so a failing text can be reproduced.
    // The unsigned arithmetic wraps modulo 2^32 by definition, and the low eight bits, the least
    // varied ones of such a generator, are shifted out. The first step gives 3554416254, and
    // 3554416254 >> 8 is 13884438, so the first digit is 8.
    quint32 semente = 12345;
    const auto proximo = [&] { return semente = semente * 1103515245u + 12345u, (semente >> 8) % 10; };
    // The index decides the shape: a minus when i is a multiple of 4, 1 to 17 integer digits, and
    // a fraction of 1 to 19 digits unless i is a multiple of 3. So i = 0 gives "-8", and i = 1
    // gives two digits, a dot and two more digits.
    for (int i = 0; i < 2000; ++i) {
        QString t = i % 4 == 0 ? u"-"_s : QString();
        for (int k = 0, n = 1 + i % 17; k < n; ++k)
            t += QChar(u'0' + proximo());
        if (i % 3) {
            // Odd indexes take a dot and even ones a comma, so both separators are covered.
            t += i % 2 ? u'.' : u',';
            for (int k = 0, n = 1 + i % 19; k < n; ++k)
                t += QChar(u'0' + proximo());
        }
        textos << t;
    }
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        bool ok = false;
        // In this locale the comma is the decimal separator and the dot groups thousands, so the
        // dot is changed first: " 1234.5 " becomes "1234,5". The copy keeps the listed text intact
        // for ValorDouble.
        const double esperado = brasil.toDouble(QString(texto).replace(u'.', u',').trimmed(), &ok);
        ASSERT_TRUE(ok);
        const double lido = KVXMLMapeamento::ValorDouble(texto);
        // Compares the bytes because == holds -0.0 and 0.0 to be equal, and the sign of "-0" would
        // then go unchecked.
        EXPECT_EQ(std::memcmp(&lido, &esperado, sizeof lido), 0) << lido << " " << esperado;
    }
    // Other forms keep the locale's rules.
    EXPECT_DOUBLE_EQ(KVXMLMapeamento::ValorDouble(u",5"_s), 0.5);
    EXPECT_DOUBLE_EQ(KVXMLMapeamento::ValorDouble(u"+5"_s), 5);
    EXPECT_DOUBLE_EQ(KVXMLMapeamento::ValorDouble(u"1.5e3"_s), 1500);
    // Blanks are dropped at the ends but not inside the number, and a sign without digits is no
    // number.
    EXPECT_FALSE(ErrorMessage([] { KVXMLMapeamento::ValorDouble(u"1 5"_s); }).isEmpty());
    EXPECT_FALSE(ErrorMessage([] { KVXMLMapeamento::ValorDouble(u"-"_s); }).isEmpty());
}

TEST(KVXMLMapeamento, AmountsAreTheTextsOwnDecimalValue)
{
    struct Caso {
        QString texto;
        const char *valor;
        bool comoBinario; // the amount the nearest double gave, rounded once
    };
    // clang-format off
    const Caso casos[] = {
        {u"1234.56"_s,           "1234.56",           true},
        {u" -0,10 "_s,           "-0.1",              true},
        {u"0.1"_s,               "0.1",               true},
        {u"007"_s,               "7",                 true},
        {u",5"_s,                "0.5",               true},
        {u"+5"_s,                "5",                 true},
        {u"1.5e3"_s,             "1500",              true},
        {u"0.00005"_s,           "0",                 true},  // four decimals, halves to even
        {u"0.00015"_s,           "0.0002",            false}, // the double lies below the half
        {u"922337203685.4775"_s, "922337203685.4775", false},
    };
    // clang-format on
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // The amount keeps four decimals and rounds exact halves to the even digit: 0.00005 is
        // half of one ten-thousandth and goes to 0, while 0.00015 is one and a half and goes to
        // 0.0002.
        EXPECT_EQ(KVXMLMapeamento::ValorMontante(c.texto), valor(c.valor));
        // Where the flag is off, just the decimal value is required, since going through a double
        // may lose the last place.
        if (c.comoBinario) {
            EXPECT_EQ(KVXMLMapeamento::ValorMontante(c.texto),
                      TKVCurrency::FromDouble(KVXMLMapeamento::ValorDouble(c.texto)));
        }
    }
    // The last text is a valid number but too large: 1e15 in ten-thousandths is 1e19, beyond the
    // 9.22e18 that 64 signed bits hold.
    for (const QString &errado : {u""_s, u"1 5"_s, u"-"_s, u"1.234.5"_s, u"1e15"_s})
        EXPECT_FALSE(ErrorMessage([&] { KVXMLMapeamento::ValorMontante(errado); }).isEmpty()) << errado.toStdString();
}

// The filing's own form is read at once, and every other text is still a number exactly
// when ValorDouble takes it: the forms at the edges of the quick reading.
TEST(KVXMLMapeamento, AnAmountIsANumberExactlyWhenValorDoubleTakesIt)
{
    // clang-format off
    const struct {
        QString texto;
        const char *valor; // nullptr: no number
    } casos[] = {
        {u"-0.0001"_s,              "-0.0001"},
        {u"-0"_s,                   "0"},
        {u"1234567890123.4567"_s,   "1234567890123.4567"},
        {u"12345678901234.5678"_s,  "12345678901234.5678"},
        {u"922337203685477.5807"_s, "922337203685477.5807"},
        {u"0.12345"_s,              "0.1234"},
        {u" 2.5"_s,                 "2.5"},
        {u"2.5 "_s,                 "2.5"},
        {u"1,25"_s,                 "1.25"},
        {u"-."_s,                   nullptr},
        {u"."_s,                    nullptr},
        {u"--1"_s,                  nullptr},
        {u"1.5.5"_s,                nullptr},
        {u"0x10"_s,                 nullptr},
        {u"99999999999999999999"_s, nullptr},
        {u"922337203685477.5808"_s, nullptr},
    };
    // clang-format on
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Asserted further down just for rows with a value. A row such as 922337203685477.5808,
        // one ten-thousandth above the largest amount, is judged by ValorMontante alone, because a
        // double has room for it.
        const bool numero = ErrorMessage([&] { KVXMLMapeamento::ValorDouble(c.texto); }).isEmpty();
        const QString erro = ErrorMessage([&] { KVXMLMapeamento::ValorMontante(c.texto); });
        if (!c.valor) {
            EXPECT_FALSE(erro.isEmpty());
            continue;
        }
        ASSERT_TRUE(numero);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        // Rounding applies here too: 0.12345 lies halfway between 0.1234 and 0.1235 and goes to
        // the even one.
        EXPECT_EQ(KVXMLMapeamento::ValorMontante(c.texto), valor(c.valor));
    }
    // No outcome is fixed for these texts; the two functions just have to agree on whether each is
    // a number.
    for (const QString &texto : {u"5."_s, u".5"_s, u"+.5"_s, u"-,5"_s, u"+"_s, u"1."_s})
        EXPECT_EQ(ErrorMessage([&] { KVXMLMapeamento::ValorMontante(texto); }).isEmpty(),
                  ErrorMessage([&] { KVXMLMapeamento::ValorDouble(texto); }).isEmpty())
            << texto.toStdString();
}

TEST(KVXMLMapeamento, ANameOutsideAsciiIsMatchedByItsUpperCase)
{
    // U+017F (long s) is "S" in upper case, as the names were always compared.
    TLanc l;
    const auto no = elemento(QString(), u"\u017FaldoFinal"_s, u"2.5"_s);
    KVXMLMapeamento::PreencherObjeto(l, no.get(), false, TKVVarianteMapeamento::Financeiro);
    EXPECT_EQ(l.SaldoFinal, 2.5_v);
    TLanc k;
    // U+212A, the Kelvin sign, is already an upper-case letter and so stays itself instead of
    // becoming "K". A comparison by case folding would turn it into "k" and match Conta, which is
    // why the field must remain null here.
    const auto kelvin = elemento(QString(), u"\u212Aonta"_s, u"x"_s);
    KVXMLMapeamento::PreencherObjeto(k, kelvin.get(), false, TKVVarianteMapeamento::Financeiro);
    EXPECT_TRUE(k.Conta.isNull());
}

} // namespace kv_xml_properties_test
