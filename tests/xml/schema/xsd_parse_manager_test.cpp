/*
 * Checks the length limits that TXSDParseManager applies to values by element name. ExecuteParse
 * gives back a value that fits and raises EMaxLengthError for one that is too long, while
 * MaxLength and NomeElemento expose the limit and the name without its prefix. The tests cover
 * chosen cases with the full message, a table of limited elements, and the rules for matching
 * names.
 */
#include "xml/schema/xsd_parse_manager.h"

#include <gtest/gtest.h>

namespace xsd_parse_manager_test {

using namespace Qt::StringLiterals;

namespace {

// Builds the expected text in full, so the wording and the lone carriage returns between sentences
// are compared exactly.
QString message(const QString &nome, int maximo, const QString &valor)
{
    return u"O campo \"%1\" pode ter no máximo %2 caracteres.\rO valor informado \"%3\" excede o limite.\r"
           u"Para mais detalhes verifique os arquivos XSD fornecidos no site da ANS."_s.arg(
               nome, QString::number(maximo), valor);
}

} // namespace

TEST(TXSDParseManager, LengthCases)
{
    const TXSDParseManager parser;
    // The names "cnpj" and "CNPJ" differ on purpose: the first has no limit and passes with 20
    // characters, the second stops at 14. An element without a limit, such as "ans:periodo",
    // passes at 500.
    const struct {
        const char16_t *element;
        int length;
        int limit; // 0: passes
    } cases[] = {
        {u"ans:razaoSocial", 61, 60},
        {u"ans:razaoSocial", 60, 0},
        {u"ans:numLogradouro", 15, 0},
        {u"ans:numLogradouro", 21, 20},
        {u"codigo", 51, 50},
        {u"codigo", 50, 0},
        {u"cnpj", 20, 0},
        {u"ans:CNPJ", 15, 14},
        {u"ans:periodo", 500, 0},
        {u"descricao", 81, 80},
        {u"redePropria", 2, 1},
        {u"ans:cep", 9, 8},
    };
    for (const auto &c : cases) {
        const QString element = QString::fromUtf16(c.element);
        const QString value(c.length, u'9');
        SCOPED_TRACE(element.toStdString() + " " + std::to_string(c.length));
        if (c.limit == 0) {
            // A value that fits comes back unchanged.
            EXPECT_EQ(parser.ExecuteParse(element, value), value);
            continue;
        }
        try {
            parser.ExecuteParse(element, value);
            // Reached only when the call did not raise, which would otherwise go unnoticed.
            ADD_FAILURE() << "passed";
        } catch (const EMaxLengthError &e) {
            // The message carries the name without its prefix: "ans:CNPJ" with 15 characters is
            // reported as "CNPJ" with a limit of 14.
            EXPECT_EQ(e.message(), message(TXSDParseManager::NomeElemento(element), c.limit, value));
        }
    }
}

// The schema's limits as published, each checked at the limit and one past it.
TEST(TXSDParseManager, EveryLimitedElement)
{
    const struct {
        const char16_t *name;
        int limit;
    } limits[] = {
        {u"CEP", 8},
        {u"cep", 8},
        {u"CNPJ", 14},
        {u"CPF", 11},
        {u"RGI", 50},
        {u"bairro", 20},
        {u"codigo", 50},
        {u"codigoDDD", 3},
        {u"codigoDDI", 3},
        {u"complemento", 20},
        {u"descricao", 80},
        {u"eMail", 100},
        {u"logradouro", 80},
        {u"municipioIBGE", 6},
        {u"nome", 60},
        {u"tipoConsRegional", 1},
        {u"totalmentePulverizado", 1},
        {u"nomeCartorio", 50},
        {u"nomeFantasia", 60},
        {u"nomeMae", 50},
        {u"numConsRegional", 15},
        {u"numLogradouro", 20},
        {u"numRegistro", 13},
        {u"numeroRG", 15},
        {u"numeroTel", 12},
        {u"orgaoExpedidor", 20},
        {u"proprio", 1},
        {u"ramal", 4},
        {u"razaoSocial", 60},
        {u"redePropria", 1},
        {u"registroANS", 6},
        {u"tipoOutros", 20},
    };
    const TXSDParseManager parser;
    for (const auto &l : limits) {
        const QString name = QString::fromUtf16(l.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(TXSDParseManager::MaxLength(u"ans:"_s + name), l.limit);
        // The prefixed name is tried at the limit and the bare name one past it, so both forms
        // must find the same entry. For "CEP", 8 characters pass and 9 raise.
        EXPECT_NO_THROW(parser.ExecuteParse(u"ans:"_s + name, QString(l.limit, u'x')));
        EXPECT_THROW(parser.ExecuteParse(name, QString(l.limit + 1, u'x')), EMaxLengthError);
    }
}

TEST(TXSDParseManager, NamesAreComparedExactlyAfterTheirFirstPrefix)
{
    // The answer -1 means no limit. Case matters, only one "ans:" is removed, and another prefix
    // such as "tns:" stays part of the name, so none of these match "nome".
    EXPECT_EQ(TXSDParseManager::MaxLength(u"Nome"_s), -1);
    EXPECT_EQ(TXSDParseManager::MaxLength(u"ans:ans:nome"_s), -1);
    EXPECT_EQ(TXSDParseManager::MaxLength(u"tns:nome"_s), -1);
    EXPECT_EQ(TXSDParseManager::MaxLength(u"ans:totalAcoesQuotas"_s), -1);
    EXPECT_EQ(TXSDParseManager::NomeElemento(u"ans:ans:nome"_s), u"ans:nome"_s);
}

} // namespace xsd_parse_manager_test
