// The guarantee-asset import: the conversions of the fields, the lines of text files
// and of the first sheet of workbooks, the alerts that block the whole file, and the
// replacement of the quarter's rows that stands or falls as one.
#include "financial/guarantee/ativo_garantidor_importa.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ativo_garantidor_importa_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The insert statements of existentes() and of the deletion test spell this operator out as
// '123456', so changing it here means changing it there too.
const QString kOp = u"123456"_s;

// Each test gets its own database and folder. The usual path is existentes() for rows to be
// replaced or kept, arquivo() for the input, motor() for an importer and imobiliario() or
// investimento() to compare the tables before and after.
class AtivoImporta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Execute() receives neither operator nor quarter: it writes to the current one, so the
        // quarter has to be created and made current before a test imports anything.
        db.CriarTrimestre(kOp, u"201704"_s);
        SetCurrent(kOp, u"201704"_s);
    }
    // Every call writes the same path and truncates it, so a returned name must be imported before
    // arquivo() is called again; two files cannot be kept side by side.
    QString arquivo(const QByteArray &conteudo) const
    {
        const QString nome = pasta.file(u"ativos.csv"_s);
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The UTF-8 mark comes before every content, so arquivo("") is a file of three bytes
        // rather than of none. The reader has to drop the mark, or the first RGI would not compare
        // equal to "123".
        f.write("\xEF\xBB\xBF" + conteudo);
        return nome;
    }
    // Puts the whole table in one string, ordered by RGI and not limited to a quarter. Joining a
    // null with || would make the whole row null, hence the coalesce on the two flags. An empty
    // table gives an empty string.
    QString imobiliario() const
    {
        return db.scalar(
            u"select list(id_rgi || '|' || coalesce(rede_propria, 'null') || '|' || coalesce(assistencial, 'null') "
            "|| '|' || valor_contabil, ' / ') from (select * from ativo_imobiliario order by id_rgi)"_s);
    }
    QString investimento() const { return db.Conteudo({u"Ativo_Investimento"_s}); }
    // Stores one row of each kind in the current quarter, so that a test can tell a replacement
    // (900 gone), a refusal (900 still there) and an import that wrongly touches the other kind
    // (ANTIGO gone).
    void existentes() const
    {
        db.exec({u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, rede_propria, assistencial, "
                 u"valor_contabil) "
                 "values ('123456', '201704', '900', 'S', 'S', 9)"_s,
                 u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, "
                 "id_tipo_custodia, valor_contabil) values (7, '123456', '201704', 'ANTIGO', 'SELIC', 5)"_s});
    }
    // Gives a new importer for each run, so alerts, notices and line numbers of one import never
    // mix with those of the next. The layout text has the names of real estate even for
    // investments: the twelve investment fields are read without it, and the failing-lines test
    // finds it handed unchanged to MostrarAlertas.
    static std::unique_ptr<TAtivoGarantidorImporta> motor(TTipoAtivo tipo, bool cabecalho = false)
    {
        auto m = std::make_unique<TAtivoGarantidorImporta>();
        m->TipoAtivo = tipo;
        m->PrimeiraLinhaCabecalho = cabecalho;
        m->LayoutImportacao = u"Linha;RGI;Rede Propria;Assistêncial;Valor Contábil"_s;
        return m;
    }

    FinancialTestDatabase db;
    TempFolder pasta;
};

// A good investment line: custody OUTROS with its own type, no type of asset.
const QByteArray kInvestimento =
    "OUTROS;CODIGO1;01/01/2017;31/12/2099;TIPOX;;10,00;1.000,5;10005,00;EMISSOR;11222333000181;s";

} // namespace

TEST(AtivoImportaConversao, FieldsReadAsTheFileWritesThem)
{
    // When both marks appear, the last one is the decimal mark: 1.500,50 and 1,234.56 are both
    // read that way. 12,345 is twelve and a fraction and ends as 12.34; rounding a half up would
    // give 12.35. Empty and unreadable texts both become zero, so these two functions cannot tell
    // a missing amount from a real 0.
    const struct {
        const char *texto;
        const char *numero;
        const char *quantidade;
    } numeros[] = {
        {"1500,50", "1500.50", "1500.50"},
        {"1.500,50", "1500.50", "1500.50"},
        {"1,234.56", "1234.56", "1234.56"},
        {"1234.56", "1234.56", "1234.56"},
        {"12,345", "12.34", "12.34"},
        {"1.000,5", "1000.50", "1000.50"},
        {"", "0.00", "0.00"},
        {"abc", "0.00", "0.00"},
        {"-7,5", "-7.50", "-7.50"},
        {" 42 ", "42.00", "42.00"},
    };
    for (const auto &n : numeros) {
        SCOPED_TRACE(n.texto);
        EXPECT_EQ(TAtivoGarantidorImporta::Numero(QString::fromUtf8(n.texto)).ToDecimalText(2),
                  QString::fromUtf8(n.numero));
        // Only two decimals are compared, so a quantity kept with more of them would not show a
        // difference here.
        EXPECT_EQ(TAtivoGarantidorImporta::Quantidade(QString::fromUtf8(n.texto)).ToDecimalText(2),
                  QString::fromUtf8(n.quantidade));
    }
    using TSituacao = TAtivoGarantidorImporta::TValorLido::TSituacao;
    // LerValor also says how the reading went. A mark that repeats before groups of three digits
    // separates thousands, so 1.234.567 is read, while 1.2.3 has no such groups and is invalid. A
    // lone dot before three digits, as in 1.500, could mean 1500 or 1.5 and is reported as
    // ambiguous instead of guessed. Parentheses make the amount negative. 1E-3 would show as 0.00
    // with two decimals, and it is refused rather than read as zero.
    const struct {
        const char *texto;
        TSituacao situacao;
        const char *valor;
    } valores[] = {
        {"1.500,50", TSituacao::Lido, "1500.50"},
        {"R$ 1.500,50", TSituacao::Lido, "1500.50"},
        {"(1.500,50)", TSituacao::Lido, "-1500.50"},
        {"1.234.567", TSituacao::Lido, "1234567.00"},
        {"1,234,567.5", TSituacao::Lido, "1234567.50"},
        {"1.500", TSituacao::Ambiguo, "0.00"},
        {"", TSituacao::Vazio, "0.00"},
        {"  ", TSituacao::Vazio, "0.00"},
        {"abc", TSituacao::Invalido, "0.00"},
        {"1.2.3", TSituacao::Invalido, "0.00"},
        {"1,5E3", TSituacao::Lido, "1500.00"},
        {"1015E-3", TSituacao::Lido, "1.02"}, // the written half, not the binary number below it
        {"1E-3", TSituacao::Invalido, "0.00"},
        {"1E400", TSituacao::Invalido, "0.00"},
    };
    for (const auto &v : valores) {
        SCOPED_TRACE(v.texto);
        const auto lido = TAtivoGarantidorImporta::LerValor(QString::fromUtf8(v.texto));
        EXPECT_EQ(lido.Situacao, v.situacao);
        // Valor is zero for every situation other than Lido in this table, so a caller has to look
        // at Situacao before trusting a zero.
        EXPECT_EQ(lido.Valor.ToDecimalText(2), QString::fromUtf8(v.valor));
    }
    // The day-first and the ISO order give the same date. An empty text and an impossible day both
    // give an invalid QDate: 32/01/2017 is not carried over to 1 February.
    EXPECT_EQ(TAtivoGarantidorImporta::Data(u"31/12/2017"_s), QDate(2017, 12, 31));
    EXPECT_EQ(TAtivoGarantidorImporta::Data(u"2017-12-31"_s), QDate(2017, 12, 31));
    EXPECT_FALSE(TAtivoGarantidorImporta::Data(QString()).isValid());
    EXPECT_FALSE(TAtivoGarantidorImporta::Data(u"32/01/2017"_s).isValid());
    // The code is a whole number, so the dot in 1.234 can only separate thousands and is not
    // ambiguous as it is in LerValor. Zero stands for both an empty and an unreadable text.
    EXPECT_EQ(TAtivoGarantidorImporta::TipoBem(u"1.234"_s), 1234);
    EXPECT_EQ(TAtivoGarantidorImporta::TipoBem(QString()), 0);
    EXPECT_EQ(TAtivoGarantidorImporta::TipoBem(u"x"_s), 0);
}

TEST_F(AtivoImporta, ARealEstateLineIsSavedConvertedAndReplacesTheQuarter)
{
    existentes();
    auto m = motor(TTipoAtivo::taImobiliario);
    // One file covers four tolerances: lower-case flags are stored in upper case, the blank line
    // is skipped, a fifth field is ignored, and 10 without decimals is read as 10.00.
    EXPECT_TRUE(m->Execute(arquivo("123;s;n;1500,50\n\n124;N;S;10;a mais\n"), TTipoArquivo::tpArqCSV));
    EXPECT_EQ(m->AlertList().Count(), 0);
    // RGI 900 from existentes() is missing from the result, which shows that the import replaces
    // the quarter's rows and does not add to them.
    EXPECT_EQ(imobiliario(), u"123|S|N|1500.50 / 124|N|S|10.00"_s);
    // The other kind of the quarter stays.
    EXPECT_TRUE(investimento().contains(u"ANTIGO"_s));
}

TEST_F(AtivoImporta, AnInvestmentLineKeepsItsQuantityAndAnEmptyTypeOfAssetIsNull)
{
    auto m = motor(TTipoAtivo::taInvestimento);
    // The alerts are printed on failure because Execute() returns only false when lines are
    // refused; the reason is in AlertList().
    ASSERT_TRUE(m->Execute(arquivo(kInvestimento + "\n"), TTipoArquivo::tpArqCSV))
        << m->AlertList().ToStringMessage().toStdString();
    // The coalesce to -1 makes the null type visible, since a null would blank the whole joined
    // text. 1.000,5 is stored as 1000.50, the final s as S, and the first row of an empty table
    // gets number 1.
    EXPECT_EQ(
        db.scalar(u"select quantidade || '|' || coalesce(id_tipo_bem_investimento, -1) || '|' || vinculado || '|' || "
                  "valor_contabil || '|' || ativo_investimentoid || '|' || data_emissao from ativo_investimento"_s),
        u"1000.50|-1|S|10005.00|1|2017-01-01"_s);
}

// The types of asset of the file: checked against the list the save writes them under,
// read from the reference folder when needed, and kept without it (told once).
TEST_F(AtivoImporta, TheTypeOfAssetIsCheckedAgainstTheListTheSaveUses)
{
    // It has to exist before the first import, and it starts without the list of types, which the
    // first half of the test depends on.
    ReferenceFolder referencia;
    // Types 7, 8 and 7 again: the repeated 7 is what shows that the notice and the stored type
    // appear once and not once per line.
    const QByteArray tipo7 = "SELIC;LTN1;01/01/2017;31/12/2099;;7;10,00;1;10,00;EMISSOR;11222333000181;S\n";
    const QByteArray tipo8 = "CETIP;LTN2;01/01/2017;31/12/2099;;8;10,00;1;10,00;EMISSOR;11222333000181;N\n";
    const QByteArray outro7 = "SELIC;LTN3;01/01/2017;31/12/2099;;7;10,00;1;10,00;EMISSOR;11222333000181;S\n";
    // list() leaves nulls out, so a table whose rows have no type gives an empty string, just as
    // an empty table would.
    const auto tipos = [&] {
        return db.scalar(u"select list(id_tipo_bem_investimento, ' ') from (select id_tipo_bem_investimento from "
                         "ativo_investimento order by 1)"_s);
    };

    // Without the list: the lines are stored, their types kept, and the success says so once.
    auto semLista = motor(TTipoAtivo::taInvestimento);
    ASSERT_TRUE(semLista->Execute(arquivo(tipo7 + tipo8 + outro7), TTipoArquivo::tpArqCSV))
        << semLista->AlertList().ToStringMessage().toStdString();
    EXPECT_EQ(tipos(), u"7 7 8"_s);
    // Three lines with two types still give a single notice. It goes to Avisos() and not to
    // AlertList(), because an alert would block the file.
    ASSERT_EQ(semLista->Avisos().size(), 1);
    EXPECT_TRUE(semLista->Avisos().first().contains(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s))
        << semLista->Avisos().first().toStdString();
    // Saving without the list also writes each type used, once and with an empty description, so
    // that the asset rows have a type to point to. Code 0 is filtered out of the query.
    EXPECT_EQ(db.scalar(u"select list(id_tipo_bem_investimento || ':' || descricao, ' ') from (select * from "
                        "tb_tipo_bem_investimento where id_tipo_bem_investimento <> 0 order by 1)"_s),
              u"7: 8:"_s);
    // A file without a type says nothing of the list.
    auto outros = motor(TTipoAtivo::taInvestimento);
    // This import also replaces the three typed rows with one that has no type, the state that the
    // refused import further down must leave untouched.
    ASSERT_TRUE(outros->Execute(arquivo(kInvestimento + "\n"), TTipoArquivo::tpArqCSV));
    EXPECT_TRUE(outros->Avisos().isEmpty());

    // The list put in the folder while the program runs: check and save both read it.
    referencia.put(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s, "codigo;descricao\n7;TIPO DE TESTE 7\n");
    // The list now in the folder names only 7. Type 8 is refused although the first import stored
    // it: having been saved without the list does not make a code known.
    auto comLista = motor(TTipoAtivo::taInvestimento);
    int mostrados = 0;
    // The callback has to be set before Execute(), which calls it during the run. The counter
    // starts at 0, so the 1 expected below also proves that the call was made.
    comLista->MostrarAlertas = [&](const QString &, const TKVAlertList &alertas) { mostrados = alertas.Count(); };
    EXPECT_FALSE(comLista->Execute(arquivo(tipo7 + tipo8), TTipoArquivo::tpArqCSV));
    EXPECT_EQ(mostrados, 1);
    ASSERT_EQ(comLista->AlertList().Count(), 1);
    EXPECT_EQ(comLista->AlertList().At(0).Text, u"O código do Tipo do Bem informado não existe.\r\nInformado: 8"_s);
    EXPECT_TRUE(comLista->AlertList().At(0).Content.startsWith(u"2;CETIP"_s));
    EXPECT_EQ(tipos(), QString()); // the last import, of OUTROS, stays
    auto certo = motor(TTipoAtivo::taInvestimento);
    // The same good line, now alone, passes. With the list at hand there is nothing to warn about,
    // so Avisos() stays empty.
    ASSERT_TRUE(certo->Execute(arquivo(tipo7), TTipoArquivo::tpArqCSV))
        << certo->AlertList().ToStringMessage().toStdString();
    EXPECT_EQ(tipos(), u"7"_s);
    EXPECT_TRUE(certo->Avisos().isEmpty());
}

// From 201801 the regulator no longer asks for investments: the quarter refuses them
// at once, in Portuguese, before the file is read; real estate is still imported.
TEST_F(AtivoImporta, AQuarterWithoutTheInvestmentQuadroRefusesItsFile)
{
    db.CriarTrimestre(kOp, u"202604"_s);
    SetCurrent(kOp, u"202604"_s);
    // RecusaQuadro() depends on the current quarter and not on an argument, so it has to be called
    // after SetCurrent(). Its text names that quarter, 2026/04.
    const QString recusa = TAtivoGarantidorImporta::RecusaQuadro(TTipoAtivo::taInvestimento);
    EXPECT_EQ(recusa,
              u"A ANS retirou o preenchimento do quadro de Ativos Garantidores de Investimento a partir do "
              "trimestre 2018/01: o trimestre 2026/04 não tem esse quadro, e nenhum ativo de investimento é "
              "importado nele. Nesse trimestre são importados apenas os Ativos Imobiliários."_s);
    // This refusal is an exception and not a false with alerts, and it carries the very text of
    // RecusaQuadro(), so a caller can ask beforehand and show the same words.
    EXPECT_EQ(ErrorMessage([&] {
                  motor(TTipoAtivo::taInvestimento)->Execute(arquivo(kInvestimento + "\n"), TTipoArquivo::tpArqCSV);
              }),
              recusa);
    EXPECT_EQ(db.count(u"select count(*) from ativo_investimento"_s), 0);
    // An empty text means that the quarter accepts the kind. Real estate gets it in 202604 as
    // well, and its import then goes through.
    EXPECT_TRUE(TAtivoGarantidorImporta::RecusaQuadro(TTipoAtivo::taImobiliario).isEmpty());
    EXPECT_TRUE(motor(TTipoAtivo::taImobiliario)->Execute(arquivo("123;s;n;1500,50\n"), TTipoArquivo::tpArqCSV));
    // Back in 201704, before the 2018/01 limit, the same call returns an empty text: the answer
    // follows the current quarter at every call.
    SetCurrent(kOp, u"201704"_s);
    EXPECT_TRUE(TAtivoGarantidorImporta::RecusaQuadro(TTipoAtivo::taInvestimento).isEmpty());
}

// The layout the window shows is the one the import reads with.
TEST(AtivoImportaLayout, TheLayoutOfEachKindHasTheFieldsTheImportReads)
{
    // The layouts come from a static method and need no quarter or database, hence the plain TEST
    // without the fixture.
    const TZQLayoutImportacao imoveis = TAtivoGarantidorImporta::LayoutArquivo(TTipoAtivo::taImobiliario);
    EXPECT_EQ(imoveis.Nomes(), u"RGI;Rede Própria;Assistencial;Valor Contábil"_s);
    const TZQLayoutImportacao investimentos = TAtivoGarantidorImporta::LayoutArquivo(TTipoAtivo::taInvestimento);
    // These twelve columns, and the four of real estate, are the counts that the import quotes
    // when a line is too short ("o layout pede 12", "o layout pede 4"). A column added here
    // changes those messages as well.
    EXPECT_EQ(investimentos.QuantidadeCampos(), 12);
    EXPECT_EQ(investimentos.Nomes(),
              u"Custódia;Código Ativo;Data Emissão;Data Vencimento;Tipo Outros;Tipo do Bem;Preço "
              "Unitário;Quantidade;Valor Contábil;Nome Emissor;CNPJ Emissor;Vinculado"_s);
    for (const TZQColunaLayout &c : investimentos.Colunas)
        EXPECT_FALSE(c.Formato.isEmpty()) << c.Nome.toStdString();
}

TEST_F(AtivoImporta, FailingLinesAreAllReportedWithTheirNumbersAndNothingChanges)
{
    existentes();
    const QString antes = imobiliario();
    auto m = motor(TTipoAtivo::taImobiliario, true);
    QString layoutMostrado;
    int mostrados = 0;
    // Both variables are captured by reference and filled while Execute() runs, so they must
    // outlive the call.
    m->MostrarAlertas = [&](const QString &layout, const TKVAlertList &alertas) {
        layoutMostrado = layout;
        mostrados = alertas.Count();
    };
    // Numbered as the file is, the header and a blank line counted: line 2 has no RGI and no
    // value, line 3 is good, line 4 is blank, line 5 has a bad own-network flag.
    EXPECT_FALSE(
        m->Execute(arquivo("RGI;REDE;ASSIST;VALOR\n;S;S;0\n500;S;N;1,00\n\n501;X;N;2,00\n"), TTipoArquivo::tpArqCSV));
    EXPECT_EQ(m->NumerosDasLinhas(), (QList<int>{2, 3, 5}));
    ASSERT_EQ(m->AlertList().Count(), 3);
    EXPECT_EQ(mostrados, 3);
    EXPECT_EQ(layoutMostrado, u"Linha;RGI;Rede Propria;Assistêncial;Valor Contábil"_s);
    // Alerts of one line keep the rule's order.
    EXPECT_EQ(m->AlertList().At(0).Content, u"2;;S;S;0"_s);
    EXPECT_EQ(m->AlertList().At(0).Text, u"O RGI não foi informado."_s);
    EXPECT_EQ(m->AlertList().At(1).Text, u"O Valor Contábil não foi informado."_s);
    EXPECT_EQ(m->AlertList().At(2).Content, u"5;501;X;N;2,00"_s);
    EXPECT_EQ(m->AlertList().At(2).Text, u"Rede Própria inválida."_s);
    EXPECT_EQ(imobiliario(), antes);
}

TEST_F(AtivoImporta, AnEmptyFileChangesNothingAndAHeaderAloneEmptiesTheQuarter)
{
    existentes();
    const QString antes = imobiliario();
    // Execute() returns true without touching the table, so true means that nothing was refused
    // and not that rows were stored.
    EXPECT_TRUE(motor(TTipoAtivo::taImobiliario)->Execute(arquivo(""), TTipoArquivo::tpArqCSV));
    EXPECT_TRUE(motor(TTipoAtivo::taImobiliario)->Execute(arquivo("\n  \n"), TTipoArquivo::tpArqCSV));
    EXPECT_EQ(imobiliario(), antes);
    // Here the file does have a line, the header, so it counts as a file without assets: the old
    // rows are deleted and none takes their place.
    EXPECT_TRUE(
        motor(TTipoAtivo::taImobiliario, true)->Execute(arquivo("RGI;REDE;ASSIST;VALOR\n"), TTipoArquivo::tpArqCSV));
    EXPECT_EQ(imobiliario(), QString());
    // A file type that the import does not read gives false instead of an exception.
    EXPECT_FALSE(motor(TTipoAtivo::taImobiliario)->Execute(arquivo("1;S;S;1\n"), TTipoArquivo::tpArqXML));
}

TEST_F(AtivoImporta, AShortLineOrARefusedRowLeavesTheQuarterAsItWas)
{
    existentes();
    const QString imoveis = imobiliario();
    const QString investimentos = investimento();
    // In these cases Execute() throws, unlike the faults that become alerts. The first line of
    // each file is good, so a partial save would show up in the comparison.
    const struct {
        TTipoAtivo tipo;
        QByteArray conteudo;
        const char *erro;
    } casos[] = {
        // clang-format off
        {TTipoAtivo::taImobiliario, "600;S;N;1,00\n601;S;N\n", "A linha 2 do arquivo tem 3 campo(s); o layout pede 4."},
        // The same RGI twice passes the check; the table's key refuses the second row.
        {TTipoAtivo::taImobiliario, "600;S;N;1,00\n600;N;N;2,00\n", "incluir o ativo imobiliário da linha 2"},
        // Eleven fields pass the check; the save reads twelve.
        {TTipoAtivo::taInvestimento, kInvestimento + "\n" + kInvestimento.left(kInvestimento.lastIndexOf(';')) + "\n",
         "A linha 2 do arquivo tem 11 campo(s); o layout pede 12."},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.erro);
        // motor() and arquivo() run inside the lambda, so each case has a new importer and its own
        // content in the shared file.
        const QString erro = ErrorMessage([&] { motor(c.tipo)->Execute(arquivo(c.conteudo), TTipoArquivo::tpArqCSV); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        // In the repeated-RGI case the first 600 had already been inserted when the second was
        // refused. Finding 900 alone again requires the deletion and that insert to be undone
        // together.
        EXPECT_EQ(imobiliario(), imoveis);
        EXPECT_EQ(investimento(), investimentos);
    }
}

TEST_F(AtivoImporta, ATextLongerThanItsColumnIsRefusedByNameAndNothingIsCut)
{
    existentes();
    const QString imoveis = imobiliario();
    const QString investimentos = investimento();
    auto imovel = motor(TTipoAtivo::taImobiliario);
    EXPECT_FALSE(
        imovel->Execute(arquivo("600;S;N;1,00\n" + QByteArray(60, '7') + ";S;N;1,00\n"), TTipoArquivo::tpArqCSV));
    ASSERT_EQ(imovel->AlertList().Count(), 1);
    EXPECT_TRUE(imovel->AlertList().At(0).Content.startsWith(u"2;"_s));
    EXPECT_EQ(imovel->AlertList().At(0).Text,
              u"O campo \"RGI\" tem 60 caracteres; o máximo é 50. Abrevie-o para gravar."_s);
    EXPECT_EQ(imobiliario(), imoveis);

    // Each investment text one character over its column: custody, code, own type, issuer, its CNPJ.
    const QByteArray longa = "OUTROS7;" + QByteArray(51, 'C') + ";01/01/2017;31/12/2099;" + QByteArray(21, 'T') +
                             ";;10,00;1.000,5;10005,00;" + QByteArray(61, 'E') + ";112223330001810;s";
    auto investe = motor(TTipoAtivo::taInvestimento);
    EXPECT_FALSE(investe->Execute(arquivo(kInvestimento + "\n" + longa + "\n"), TTipoArquivo::tpArqCSV));
    QStringList textos;
    for (int i = 0; i < investe->AlertList().Count(); ++i) {
        EXPECT_TRUE(investe->AlertList().At(i).Content.startsWith(u"2;"_s));
        textos << investe->AlertList().At(i).Text;
    }
    for (const auto &esperado :
         {u"O campo \"Tipo de Custódia\" tem 7 caracteres; o máximo é 6. Abrevie-o para gravar."_s,
          u"O campo \"Código do Ativo\" tem 51 caracteres; o máximo é 50. Abrevie-o para gravar."_s,
          u"O campo \"Tipo Outros\" tem 21 caracteres; o máximo é 20. Abrevie-o para gravar."_s,
          u"O campo \"Emissor\" tem 61 caracteres; o máximo é 60. Abrevie-o para gravar."_s,
          u"O campo \"CNPJ do Emissor\" tem 15 caracteres; o máximo é 14. Abrevie-o para gravar."_s})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n" << textos.join(u'\n').toStdString();
    EXPECT_EQ(investimento(), investimentos);
}

TEST_F(AtivoImporta, WorkbookRowsReadTheirFirstThirteenColumns)
{
    // The old and the new workbook formats must give the same text and the same rows.
    for (const char *ext : {"xls", "xlsx"}) {
        SCOPED_TRACE(ext);
        auto m = motor(TTipoAtivo::taImobiliario);
        ASSERT_TRUE(m->Execute(DataPath(u"ativo_imobiliario_dois_imoveis_coluna_14."_s + QLatin1String(ext)),
                               TTipoArquivo::tpArqExcel))
            << m->AlertList().ToStringMessage().toStdString();
        // Four values and eight empty columns; the value in column 14 is not read.
        EXPECT_EQ(m->FileContent(), (QStringList{u"101;S;N;1500,5;;;;;;;;"_s, u"102;n;s;200;;;;;;;;"_s}));
        // The number in the cell first becomes text with a decimal comma, 1500,5, and then takes
        // the same conversion as a field of a CSV line.
        EXPECT_EQ(imobiliario(), u"101|S|N|1500.50 / 102|N|S|200.00"_s);

        // A row filled only in column 13 is not blank, so it is read and checked, and refused for
        // what it lacks. It marks the last column read, as the workbook above marks the first one
        // left out.
        auto so13 = motor(TTipoAtivo::taImobiliario);
        EXPECT_FALSE(so13->Execute(DataPath(u"ativo_garantidor_so_coluna_13."_s + QLatin1String(ext)),
                                   TTipoArquivo::tpArqExcel));
        EXPECT_EQ(so13->FileContent(), QStringList{u";;;;;;;;;;;;SO13"_s});
        // An assertion and not an expectation, because the next line reads the first alert. How
        // many rules the row breaks is left open.
        ASSERT_GT(so13->AlertList().Count(), 0);
        EXPECT_EQ(so13->AlertList().At(0).Content, u"1;;;;;;;;;;;;;SO13"_s);
    }
}

TEST_F(AtivoImporta, DateCellsOfBothDateSystemsAndBothFormatsReadAsTheDateShown)
{
    // Written by Gnumeric: date cells (dd/mm/yyyy), amounts in #,##0.00 cells,
    // an empty row before the last asset.
    for (const char *nome : {"ativo_investimento_datas_1900.xlsx",
                             "ativo_investimento_datas_1900.xls",
                             "ativo_investimento_datas_1904.xlsx",
                             "ativo_investimento_datas_1904.xls"}) {
        // The four workbooks go into the same quarter, and each import replaces the rows of the
        // one before, so exactly three assets are expected every time.
        SCOPED_TRACE(nome);
        auto m = motor(TTipoAtivo::taInvestimento, true);
        ASSERT_TRUE(m->Execute(DataPath(QString::fromUtf8(nome)), TTipoArquivo::tpArqExcel))
            << m->AlertList().ToStringMessage().toStdString();
        // The 1900 and 1904 date systems number the same day 1462 apart. Ignoring the system of
        // the workbook would move the dates by four years and a day, so one expected text for all
        // four files catches it.
        EXPECT_EQ(
            db.scalar(u"select list(codigo_ativo || '|' || data_emissao || '|' || data_vencimento || '|' || "
                      "preco_unitario || '|' || quantidade || '|' || valor_contabil || '|' || cnpjemissor, ' / ') "
                      "from (select * from ativo_investimento order by codigo_ativo)"_s),
            u"CODIGO1|2021-02-27|2030-12-31|10.50|1000.50|10505.25|11222333000181 / "
            "CODIGO2|2020-03-15|2025-03-15|1500.50|2.00|3001.00|11222333000181 / "
            "CODIGO3|2019-01-01|2029-01-01|1.00|100.00|100.00|11222333000181"_s);
    }
}

TEST_F(AtivoImporta, AmountsWithThousandsMarksAreReadAndABadOneIsCalledNotValid)
{
    // CSV files saved by Gnumeric in UTF-8 without a mark, amounts as shown.
    auto m = motor(TTipoAtivo::taImobiliario, true);
    ASSERT_TRUE(m->Execute(DataPath(u"ativo_imobiliario_milhares.csv"_s), TTipoArquivo::tpArqCSV))
        << m->AlertList().ToStringMessage().toStdString();
    EXPECT_EQ(imobiliario(), u"123|S|N|1500.50 / 124|N|S|987654.30"_s);

    auto recusado = motor(TTipoAtivo::taImobiliario, true);
    EXPECT_FALSE(recusado->Execute(DataPath(u"ativo_imobiliario_valor_invalido.csv"_s), TTipoArquivo::tpArqCSV));
    ASSERT_EQ(recusado->AlertList().Count(), 2);
    // The second line of the file, after its header line.
    EXPECT_EQ(recusado->AlertList().At(0).Content, u"2;125;S;S;1.2.3"_s);
    // The two alerts follow LerValor: an Invalido text is quoted back to the user, while a Vazio
    // one is called not informed.
    EXPECT_EQ(recusado->AlertList().At(0).Text, u"O Valor Contábil informado não é um valor válido: \"1.2.3\"."_s);
    // An empty value is still one that was not informed.
    EXPECT_EQ(recusado->AlertList().At(1).Text, u"O Valor Contábil não foi informado."_s);
    EXPECT_EQ(imobiliario(), u"123|S|N|1500.50 / 124|N|S|987654.30"_s);
}

TEST_F(AtivoImporta, TheQuarterDeletionTakesOnlyTheTablesOfThisImport)
{
    existentes();
    // Creating a second quarter does not make it current: the deletion below still acts on 201704,
    // and the row put in 201703 is the one that must survive.
    db.CriarTrimestre(kOp, u"201703"_s);
    db.exec(
        {u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, valor_contabil) values ('123456', '201703', '1', 1)"_s});
    // The name is checked against the tables of this import before anything is deleted, and the
    // whole text has to match: a valid name followed by a condition is refused like a foreign
    // table.
    EXPECT_EQ(ErrorMessage([] { TAtivoGarantidorImporta::ExcluirDadosTrimestre(u"operadora"_s); }),
              u"A tabela \"operadora\" não pertence à importação dos ativos garantidores."_s);
    EXPECT_EQ(
        ErrorMessage([] { TAtivoGarantidorImporta::ExcluirDadosTrimestre(u"ativo_imobiliario where 1=1 or 1"_s); }),
        u"A tabela \"ativo_imobiliario where 1=1 or 1\" não pertence à importação dos ativos garantidores."_s);
    EXPECT_NE(db.scalar(u"select count(*) from operadora"_s), u"0"_s);
    // Upper or lower case makes no difference to the name. Only the current quarter is emptied,
    // which leaves 201703 as the single row.
    TAtivoGarantidorImporta::ExcluirDadosTrimestre(u"ATIVO_IMOBILIARIO"_s);
    EXPECT_EQ(db.scalar(u"select list(id_trimestre) from ativo_imobiliario"_s), u"201703"_s);
}

} // namespace ativo_garantidor_importa_test
