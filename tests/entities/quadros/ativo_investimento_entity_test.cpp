/*
 * Checks the rules of the investment asset entity, its helper methods, and the duplicate search
 * and bulk delete of its DAL. The rule cases share one object: for each case the current quarter
 * is set, the model is cleared, filled with valid values and changed, and the alert texts are
 * compared in order. Some rules depend on the quarter, with 201504 and 201601 standing on either
 * side of the change. The DAL test works on real rows, including a delete that the database is
 * made to refuse.
 */
#include "entities/quadros/ativo_investimento_entity.h"
#include "entities/reference/tb_tipo_bem_investimento_entity.h"
#include "framework/system/kv_exception.h"
#include "framework/validation/kv_valid.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_operadora.h"

#include <functional>
#include <gtest/gtest.h>

namespace ativo_investimento_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Gives values that pass in 201504 and 201601: custody CETIP comes with a type id, issue precedes
// maturity, and 10 x 10 equals the book value of 100. The field tipo is not set, so it has to be
// empty beforehand.
void fillValid(TAtivo_InvestimentoModel &m)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"201601"_s);
    m.SetValue(u"Ativo_InvestimentoID"_s, 1);
    m.SetValue(u"codigo_ativo"_s, u"abc_1.X"_s);
    m.SetValue(u"id_tipo_custodia"_s, u"CETIP"_s);
    m.SetValue(u"data_emissao"_s, QDate(2020, 1, 1));
    m.SetValue(u"data_vencimento"_s, QDate(2025, 1, 1));
    m.SetValue(u"id_tipo_bem_investimento"_s, 1);
    m.SetValue(u"quantidade"_s, 10.0);
    m.SetValue(u"preco_unitario"_s, 10.0);
    m.SetValue(u"valor_contabil"_s, 100.0);
    m.SetValue(u"tipo_ativo"_s, u"Próprio"_s);
    m.SetValue(u"CNPJEmissor"_s, u"11222333000181"_s);
}

const QString NL = u"\r\n"_s;
// The rejected value is appended to this text exactly as it was entered, so a case expects the
// constant plus its own input.
const QString kCodigoInvalido = u"O campo \"Código Ativo Investimento\" contém caracteres Inválidos. Os valores "
                                u"permitidos são letras de A..Z, e números "
                                "de 0..9.Os símblos  \"_\" (underline) e \".\" (ponto) também são permitidos. Atenção: "
                                "Não pode conter espaços em branco."
                                "Valor inválido informado: "_s;
const QString kCodigoLongo =
    u"O tamanho máximo permitido para o campo \"Código Ativo Investimento\" é de 20 caracteres. "_s;
const QString kTipoInvalido = u"O campo \"Tipo Outros\" contém caracteres Inválidos. Os valores permitidos são letras "
                              u"de A..Z, e números de 0..9. Os "
                              "símblos  \"_\" (underline) e \".\" (ponto) também são permitidos.Atenção: Não pode "
                              "conter espaços em branco. Valor "
                              "inválido informado: "_s;
const QString kDatas = u"A data de Emissão está maior que a Data de Vencimento."_s;
const QString kTipoBemOutros = u"Não deve ser informado o tipo do bem quando a custódia for 'OUTROS'"_s;
const QString kTipoOutroSemOutros =
    u"Não deve ser informado o 'Tipo Outro' quando a custódia for diferente de 'OUTROS'"_s;
const QString kFaltaTipoOutros = u"Deve ser informado o TIPO OUTROS quando o tipo de custodia for 'OUTROS'"_s;

} // namespace

TEST(Ativo_InvestimentoBLL, RulesByQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    // The expected text for a wrong CNPJ is taken from the validator itself, so a change of its
    // wording does not break the case below. Old errors are cleared first to keep them out of the
    // text. The number ends in 80, while the valid one in fillValid ends in 81.
    KVValid::ClearErrors();
    EXPECT_FALSE(KVValid::ValidCNPJ(u"11222333000180"_s, true));
    const QString cnpjErrado = KVValid::GetErrors();
    // Stops the test here if the validator recorded no text, as the case that uses it would then
    // compare with an empty message.
    ASSERT_FALSE(cnpjErrado.isEmpty());

    using Change = std::function<void(TAtivo_InvestimentoModel &)>;
    auto set = [](const char16_t *name, QVariant v) -> Change {
        const QString n = QString::fromUtf16(name);
        return [n, v](TAtivo_InvestimentoModel &m) { m.SetValue(n, v); };
    };
    // These three fields are set together because the rules tie them: OUTROS wants a free type and
    // type id 0, while another custody wants a type id and an empty free type.
    auto custody = [](const QString &custodia, int tipoBem, const QString &tipo) -> Change {
        return [=](TAtivo_InvestimentoModel &m) {
            m.SetValue(u"id_tipo_custodia"_s, custodia);
            m.SetValue(u"id_tipo_bem_investimento"_s, tipoBem);
            m.SetValue(u"tipo"_s, tipo);
        };
    };
    const Change none = [](TAtivo_InvestimentoModel &) {};
    // One character over the limit of 20 that applies in 201601; the same code passes in 201504,
    // and so does the one of 300.
    const QString code21 = QString(21, u'A');
    const QString code300 = QString(300, u'9');
    struct Case {
        const char *name;
        const char16_t *quarter;
        Change change;
        QStringList expected;
    };
    // One input can break two rules, and the messages then come in a fixed order. A single blank
    // as free type under CETIP fails the character check and also counts as filled in. A missing
    // maturity date gives the date order message in both quarters, and 201601 adds the required
    // field message. A missing issue date in 201601 gives just its own message. Quantity, issuer
    // CNPJ and code length are checked in 201601, the kind in 201504.
    const std::vector<Case> cases = {
        // clang-format off
        {"valid 201601", u"201601", none, {}},
        {"valid 201504", u"201504", none, {}},
        {"kind checked up to 201504",
         u"201504",
         set(u"tipo_ativo", u"Outro "_s),
         {u"Tipo Ativo incorreto"_s + NL + u"Outro "_s}},
        {"kind not checked in 201601", u"201601", set(u"tipo_ativo", u"Outro"_s), {}},
        {"code with blank", u"201504", set(u"codigo_ativo", u"AB C"_s), {kCodigoInvalido + u"AB C"_s}},
        {"code with hyphen", u"201504", set(u"codigo_ativo", u"AB-C"_s), {kCodigoInvalido + u"AB-C"_s}},
        {"code with cedilla", u"201504", set(u"codigo_ativo", u"aço"_s), {kCodigoInvalido + u"aço"_s}},
        {"code of 21 in 201601",
         u"201601",
         set(u"codigo_ativo", code21),
         {kCodigoLongo + NL + u"Valor Informado: "_s + code21}},
        {"code of 21 in 201504", u"201504", set(u"codigo_ativo", code21), {}},
        {"code of 300 in 201504", u"201504", set(u"codigo_ativo", code300), {}},
        {"empty code", u"201601", set(u"codigo_ativo", u" "_s), {u"O Código do Ativo não foi informado."_s}},
        {"empty custody", u"201504", set(u"id_tipo_custodia", u" "_s), {u"O Tipo de Custódia não foi informado."_s}},
        {"OUTROS with type id", u"201601", custody(u"OUTROS"_s, 3, u"X"_s), {kTipoBemOutros}},
        {"OUTROS without free type", u"201601", custody(u"OUTROS"_s, 0, QString()), {kFaltaTipoOutros}},
        {"CETIP with free type", u"201601", custody(u"CETIP"_s, 1, u"X"_s), {kTipoOutroSemOutros}},
        {"CETIP with blank free type",
         u"201601",
         custody(u"CETIP"_s, 1, u" "_s),
         {kTipoInvalido + u" "_s, kTipoOutroSemOutros}},
        {"outros in lower case",
         u"201601",
         custody(u"outros"_s, 0, QString()),
         {u"O Tipo do Bem não foi informado."_s, kFaltaTipoOutros}},
        {"free type with blank", u"201504", custody(u"OUTROS"_s, 0, u"A B"_s), {kTipoInvalido + u"A B"_s}},
        {"type id 0 outside OUTROS",
         u"201504",
         set(u"id_tipo_bem_investimento", 0),
         {u"O Tipo do Bem não foi informado."_s}},
        {"maturity before issue", u"201504", set(u"data_vencimento", QDate(2019, 12, 31)), {kDatas}},
        {"no maturity", u"201504", set(u"data_vencimento", QDate()), {kDatas}},
        {"no maturity in 201601",
         u"201601",
         set(u"data_vencimento", QDate()),
         {kDatas, u"O campo Data Vencimento é obrigatório"_s}},
        {"no issue date in 201601",
         u"201601",
         set(u"data_emissao", QDate()),
         {u"O campo Data Emissão é obrigatório"_s}},
        {"equal dates", u"201601", set(u"data_vencimento", QDate(2020, 1, 1)), {}},
        {"quantity 0 in 201601", u"201601", set(u"quantidade", 0.0), {u"A quantidade deve ser maior que zero"_s}},
        {"quantity 0 in 201504", u"201504", set(u"quantidade", 0.0), {}},
        {"negative quantity", u"201601", set(u"quantidade", -5.0), {}},
        {"unit price 0", u"201504", set(u"preco_unitario", 0.0), {u"O Preço Unitário não foi informado."_s}},
        {"book value 0", u"201601", set(u"valor_contabil", 0.0), {u"O Valor Contábil não foi informado."_s}},
        {"no issuer cnpj", u"201601", set(u"CNPJEmissor", u" "_s), {u"O CNPJ do emissor não foi informado"_s}},
        {"wrong issuer cnpj", u"201601", set(u"CNPJEmissor", u"11222333000180"_s), {cnpjErrado}},
        {"issuer cnpj not checked in 201504", u"201504", set(u"CNPJEmissor", QString()), {}},
        // clang-format on
    };
    TAtivo_Investimento f; // one object for every line, as the import does: each call starts a new list
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrent(u"123456"_s, QString::fromUtf16(c.quarter));
        // Clear has to come before fillValid, which leaves tipo alone. Without it the free type A
        // B of one case would still be there in the next, where custody is CETIP, and would add
        // two alerts that case does not expect.
        f.Model().Clear();
        fillValid(f.Model());
        c.change(f.Model());
        EXPECT_EQ(f.BLL().IsValid(f.Model(), false), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }
}

TEST(Ativo_InvestimentoBLL, CodeCharactersCalculatedValueAndCustodyList)
{
    TAtivo_InvestimentoBLL bll;
    // An empty code has no forbidden character and passes here; the missing code is reported by
    // IsValid. Letters of both cases pass, accented ones do not.
    EXPECT_TRUE(bll.ValidaCodigoAtivo(QString()));
    EXPECT_TRUE(bll.ValidaCodigoAtivo(u"abc_1.X"_s));
    EXPECT_FALSE(bll.ValidaCodigoAtivo(u"é"_s));

    // Amounts are built from decimal text, so no binary rounding gets into the comparisons.
    const auto v = [](const char *texto) { return TKVCurrency::ParseDecimal(QString::fromLatin1(texto)); };
    // The book value is the first argument and the calculated value the second. A book value of 0
    // is not compared at all, so 5 against 0 passes.
    EXPECT_TRUE(bll.ValidarValorCalculado(v("0"), v("5")));
    // Three times 0.1 is exactly 0.3 in this decimal type; with double the two sides would differ.
    EXPECT_TRUE(bll.ValidarValorCalculado(v("0.3"), v("0.1") * 3));
    // Compared in cents: what lies below a cent decides nothing.
    EXPECT_TRUE(bll.ValidarValorCalculado(v("12.34"), v("12.3449")));
    EXPECT_EQ(bll.GetAlertList().Count(), 0);
    // One cent is enough to fail. The result is false although the alert is a warning and not an
    // error, and the text shows both amounts in Brazilian format, with the calculated one first.
    EXPECT_FALSE(bll.ValidarValorCalculado(v("1000"), v("999.99")));
    ASSERT_EQ(bll.GetAlertList().Count(), 1);
    EXPECT_EQ(bll.GetAlertList().At(0).AlertType, TAlertType::atWarning);
    EXPECT_EQ(
        bll.GetAlertList().At(0).Text,
        u"O valor calculado R$999,99 (Quant. x Preço unitário) é diferente do valor contábil R$1.000,00 (conta 1221). "
        "Verifique se a infomação está correta (devido a arredondamentos é possível diferença de centavos entre os valores)."_s);

    QStringList sl{u"x"_s};
    // Names are appended, so x keeps its place and the list has to be cleared before the next
    // call. The filter ignores case: c gives three names, O gives OUTROS alone, and a blank gives
    // all four.
    bll.CarregarListaCustodia(sl, u"c"_s);
    EXPECT_EQ(sl, (QStringList{u"x"_s, u"CBLC"_s, u"CETIP"_s, u"SELIC"_s}));
    sl.clear();
    bll.CarregarListaCustodia(sl, u"O"_s);
    EXPECT_EQ(sl, QStringList{u"OUTROS"_s});
    sl.clear();
    bll.CarregarListaCustodia(sl, u" "_s);
    EXPECT_EQ(sl, (QStringList{u"CBLC"_s, u"CETIP"_s, u"SELIC"_s, u"OUTROS"_s}));
}

TEST(Ativo_InvestimentoDAL, DuplicatesDeleteAndTypes)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201601"_s);
    AddQuarter(db, u"123456"_s, u"201602"_s);
    // Both rows have the same code and custody and differ in id and quarter, so a search or delete
    // that ignored the quarter would show up below.
    db.exec({u"insert into Ativo_Investimento (Ativo_InvestimentoID, id_operadora, id_trimestre, codigo_ativo, "
             u"id_tipo_custodia) "
             "values (1, '123456', '201601', 'LTN01', 'SELIC')"_s,
             u"insert into Ativo_Investimento (Ativo_InvestimentoID, id_operadora, id_trimestre, codigo_ativo, "
             u"id_tipo_custodia) "
             "values (2, '123456', '201602', 'LTN01', 'SELIC')"_s});
    TAtivo_InvestimentoDAL dal;
    TAtivo_InvestimentoModel m;
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"201601"_s);
    m.SetValue(u"codigo_ativo"_s, u"LTN01"_s);
    m.SetValue(u"id_tipo_custodia"_s, u"SELIC"_s);
    m.SetValue(u"Ativo_InvestimentoID"_s, 1);
    // The search leaves out the row with the model's own id. Row 2 would match if the quarter were
    // not part of the condition, so false also proves that limit.
    EXPECT_FALSE(dal.JaExiste(m)); // the row itself
    m.SetValue(u"Ativo_InvestimentoID"_s, 7);
    // With id 7 the stored row 1 belongs to another record and counts as a duplicate. Changing the
    // custody alone is enough to end the match.
    EXPECT_TRUE(dal.JaExiste(m));
    m.SetValue(u"id_tipo_custodia"_s, u"CETIP"_s);
    EXPECT_FALSE(dal.JaExiste(m));
    m.SetValue(u"codigo_ativo"_s, QString(300, u'A')); // longer than the column: simply not found
    EXPECT_FALSE(dal.JaExiste(m));

    dal.ExcluirTodos(u"123456"_s, u"201601"_s);
    EXPECT_EQ(db.count(u"select count(*) from Ativo_Investimento"_s), 1);
    EXPECT_EQ(db.count(u"select count(*) from Ativo_Investimento where id_trimestre = '201602'"_s), 1);

    // The exception is created first because the trigger names it. From here on the database
    // refuses any delete on this table.
    db.exec({u"create exception e_teste 'recusado'"_s,
             u"create trigger t_teste for Ativo_Investimento before delete as begin exception e_teste; end"_s});
    try {
        dal.ExcluirTodos(u"123456"_s, u"201602"_s);
        // Reached when nothing was thrown; FAIL ends the test at once.
        FAIL() << "a refused delete must raise";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"Erro ao tentar excluir o dados da tabela Ativo_Investimento"_s);
    }
    // The row of 201602 has survived the refused delete.
    EXPECT_EQ(db.count(u"select count(*) from Ativo_Investimento"_s), 1);

    // The row 0 the schema updater adds to the type list.
    db.exec({u"update or insert into TB_Tipo_Bem_Investimento (ID_TIPO_BEM_INVESTIMENTO) values (0) "
             "matching (ID_TIPO_BEM_INVESTIMENTO)"_s});
    TTB_Tipo_Bem_InvestimentoDAL tipos;
    EXPECT_TRUE(tipos.ExistsID(0));
    // Row 0 exists without a description and gives an empty text, which keeps it apart from an
    // unknown id with its question mark.
    EXPECT_EQ(tipos.GetDescricao(0), QString());
    EXPECT_FALSE(tipos.ExistsID(987654));
    EXPECT_EQ(tipos.GetDescricao(987654), u"?"_s);
}

} // namespace ativo_investimento_entity_test
