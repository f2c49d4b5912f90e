/*
 * Checks the financial XML that TGeraXMLFinanceiro writes for quarters up to 2015. A few plain
 * tests call its static helpers and the factory; the others share a fixture that registers an
 * operator for a quarter, inserts table rows, runs the writer and flattens the XML into path=value
 * leaves. Those leaves are compared with expected lists, so element order, number format and
 * omitted elements are all checked. In fixture tests trimestre must run before linha and gerar,
 * because both take the quarter it stored. Loops inside one test share a single database, so cases
 * that reuse a quarter delete the operator row first.
 */
#include "xml/financial/diops_gerar_xml_financeiro.h"

#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace diops_gerar_xml_financeiro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The same number is written out in SQL strings and in the expected file name further down, so a
// change here has to be made there too.
const QString kOperadora = u"123456"_s;
// Reaches the writer only through the environment variable set in SetUp, and is compared again
// through TagRaiz when the start of the document is checked.
const QString kNamespace = u"http://diops.exemplo.test/padroes/diops/schemas"_s;

// Asks the settings class for the variable name instead of spelling it out. The array is returned
// by value, so constData() on it is valid only within the calling expression, which is how the
// callers use it.
QByteArray envNamespace() { return KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1(); }

// The section names under the root, in order.
QStringList secoes(const QStringList &leaves)
{
    // Only neighbouring repeats are merged. A section that came back later in the document would
    // be listed twice and make the order comparison fail.
    QStringList out;
    for (const QString &l : leaves) {
        // The second cut is for empty sections: a leaf such as ans:intercambio= has no slash, so
        // the first cut leaves the equals sign in place.
        const QString s = l.section(u'/', 0, 0).section(u'=', 0, 0);
        if (out.isEmpty() || out.last() != s)
            out << s;
    }
    return out;
}

// Turns a list into one line per leaf for the failure messages, since gtest streams a std::string
// directly.
std::string lista(const QStringList &linhas) { return linhas.join(u'\n').toStdString(); }

// Common ground for the tests that produce a whole document. gtest builds a new fixture object for
// each test, so the database, the output folder and the last result do not carry over from one
// test to the next, while loop cases within a test do share them.
class LegacyFinancialXml : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so it is set before each test and removed after
    // it. Otherwise it would leak into tests that run later.
    void SetUp() override { qputenv(envNamespace().constData(), kNamespace.toUtf8()); }
    void TearDown() override { qunsetenv(envNamespace().constData()); }

    // Registers the operator for quarter t and makes that pair the current one. The defaults suit
    // tests that do not depend on modality or segment; the quarter is remembered for the later
    // calls to linha and gerar.
    void trimestre(const QString &t, const QString &modalidade = u"MEGRP"_s, const QString &segmentacao = u"MEDHO"_s)
    {
        m_trimestre = t;
        InsertOperadora(kOperadora, t, modalidade, segmentacao);
        // Has to follow the insert, because an update finds nothing until the row exists. It gives
        // the operator a CNPJ for that quarter only.
        m_db.exec({u"update operadora set cpf_cnpj = '11444777000161' where id_trimestre = '%1'"_s.arg(t)});
        SetCurrent(kOperadora, t);
    }

    // Adds one row owned by the current operator and quarter. The map is taken by value so the two
    // key columns can be added to it; they replace any value the caller gave under those names.
    void linha(const QString &table, QVariantMap values) const
    {
        values.insert(u"id_operadora"_s, kOperadora);
        values.insert(u"id_trimestre"_s, m_trimestre);
        InsertRow(table, values);
    }

    // Runs a new writer over whatever the database holds now and returns the leaves of its XML.
    // File name and text are kept in the fixture for tests that look at the raw output, and each
    // call overwrites them. A failed build prints its alerts but does not stop the test.
    QStringList gerar()
    {
        TGeraXMLFinanceiro xml(m_trimestre, u"senha"_s, m_pasta.path());
        EXPECT_TRUE(xml.GerarXML()) << xml.GetAlertList().ToStringMessage().toStdString();
        m_arquivo = xml.ObterNomeArquivoGerado();
        m_conteudo = xml.GetConteudoStr();
        return XmlLeaves(m_conteudo);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TestDatabase m_db{TDatabaseContent::Template};
    TempFolder m_pasta;
    QString m_trimestre;
    QString m_arquivo;
    QString m_conteudo;
};

} // namespace

// The day codes stored in the table are not always the days written: 801 becomes 200, 802 becomes
// 300, 815 becomes 350, 830 becomes 400 and 366 becomes 999. A plain count such as 120 stays as it
// is, and 5 is padded to 05.
TEST(TGeraXMLFinanceiroTabelas, AssetAgeingDaysAndRowsLeftOut)
{
    // Whether a row is left out depends on the quarter as well as the code. For example, 801 is
    // still written in 201204 but dropped in 201301, while 802 and 815 are written in 201104 and
    // dropped in 201201. The empty text of a dropped row is never compared.
    const struct {
        int dias;
        const char16_t *trimestre;
        bool ignorado;
        const char16_t *escrito;
    } cases[] = {
        {801, u"201204", false, u"200"},
        {801, u"201301", true, u""},
        {802, u"201104", false, u"300"},
        {802, u"201201", true, u""},
        {815, u"201104", false, u"350"},
        {815, u"201201", true, u""},
        {830, u"201301", false, u"400"},
        {366, u"201301", false, u"999"},
        {5, u"201301", false, u"05"},
        {800, u"200804", true, u""},
        {9999, u"200804", true, u""},
        {120, u"201001", false, u"120"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dias);
        EXPECT_EQ(TGeraXMLFinanceiro::IgnorarIdadeAtivo(c.dias, QString::fromUtf16(c.trimestre)), c.ignorado);
        // DiasAtivo gets no quarter and cannot know that a row is dropped, so its result is
        // compared only for rows that are written.
        if (!c.ignorado) {
            EXPECT_EQ(TGeraXMLFinanceiro::DiasAtivo(c.dias), QString::fromUtf16(c.escrito));
        }
    }
}

// The ampersand in the namespace has to be escaped in both attributes that carry it, or the tag
// would not be well-formed XML. The schema location is the namespace followed by the schema file
// name, as a single URI.
TEST(TGeraXMLFinanceiroTabelas, RootTagHasOneSchemaLocationUri)
{
    EXPECT_EQ(TGeraXMLFinanceiro::TagRaiz(u"http://x.test/a&b"_s),
              u"<ans:diopsFinanc xmlns:ans=\"http://x.test/a&amp;b\" "
              u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              u"xsi:schemaLocation=\"http://x.test/a&amp;b/diopsComplexTypes.xsd\">"_s);
}

TEST(TGeraXmlFinanceiroFactoryTest, QuarterChoosesTheLayout)
{
    // 201504 and 201601 are neighbouring quarters on either side of the change of layout; the
    // other two lie further out.
    const struct {
        const char16_t *trimestre;
        bool antigo;
    } cases[] = {{u"201504", true}, {u"200804", true}, {u"201601", false}, {u"202304", false}};
    for (const auto &c : cases) {
        SetCurrent(u"123456"_s, QString::fromUtf16(c.trimestre));
        IGeraXmlFinanceiroPtr w = TGeraXmlFinanceiroFactory::New(QString::fromUtf16(c.trimestre), u"s"_s, u"/tmp"_s);
        ASSERT_TRUE(w);
        // Both casts are checked for each quarter, so a writer that was an instance of both
        // classes, or of neither, would also fail.
        EXPECT_EQ(dynamic_cast<TGeraXMLFinanceiro *>(w.get()) != nullptr, c.antigo);
        EXPECT_EQ(dynamic_cast<TGeraXMLFinanceiro2016 *>(w.get()) != nullptr, !c.antigo);
    }
}

// Feeds one row or more to most of the optional sections for a cooperative in 201301, then checks
// the whole document: section order, selected values, line breaks, file name, permissions and the
// bytes on disk.
TEST_F(LegacyFinancialXml, SectionOrderAndTheFileWithAccents)
{
    trimestre(u"201301"_s, u"COOPM"_s, u"MEDHO"_s);
    // Accented letters are needed here because the bytes of this name are compared in the saved
    // file at the end of the test.
    m_db.exec({u"update operadora set nome = 'COOPERATIVA AÇÃO SAÚDE' where id_operadora = '123456'"_s});
    // clang-format off
    linha(u"balancete"_s, {{u"id_conta"_s, u"1319"_s}, {u"descricao"_s, u"TRIBUTOS"_s}, {u"saldo_final"_s, 5}});
    // A row on this account is what the claim provision test also uses to get the
    // ans:segProvEventosSinistrosLiq section.
    linha(u"balancete"_s, {{u"id_conta"_s, u"21111902"_s}, {u"saldo_final"_s, 7}});
    linha(u"intercambio"_s,
          {{u"intercambioid"_s, 1}, {u"tipo"_s, u"R"_s}, {u"cnpj"_s, u"11444777000161"_s}, {u"saldo"_s, 3}});
    linha(u"contrato_estipulado"_s,
          {{u"contrato_estipuladoid"_s, 1}, {u"id_operadora_ans"_s, u"654321"_s}, {u"total"_s, 9}});
    linha(u"intercambio_eventual"_s, {{u"tipo"_s, u"P"_s},
                                      {u"registrooperadora"_s, u"654321"_s},
                                      {u"datavencimento"_s, QDate(2013, 4, 30)},
                                      {u"saldointercambio"_s, 2}});
    // The tax rows use account 1319, which has a balance of 5 in the trial balance above. Without
    // a positive balance there, the section ans:contaCorrenteCooperado is not written.
    linha(u"tributo_conta"_s, {{u"id_conta"_s, u"1319"_s}, {u"dtcompetencia"_s, QDate(2013, 2, 28)}});
    linha(u"tributo_saldo"_s, {{u"id_conta"_s, u"1319"_s},
                               {u"sequencia"_s, 1},
                               {u"tipoimposto"_s, u"PIS"_s},
                               {u"datacompetencia"_s, QDate(2013, 1, 31)},
                               {u"qtdeparcelas"_s, 0}});
    // clang-format on

    const QStringList leaves = gerar();
    // The list is compared as a whole, so a missing, extra or misplaced section fails. Sections
    // with no rows inserted here, such as ans:fluxoCaixa and ans:coberturaAssistencial, still have
    // their place.
    EXPECT_EQ(secoes(leaves),
              (QStringList{u"ans:identificador"_s,
                           u"ans:balancete"_s,
                           u"ans:ativoVinculado"_s,
                           u"ans:fluxoCaixa"_s,
                           u"ans:idadeSaldo"_s,
                           u"ans:lucrosPrejuizos"_s,
                           u"ans:informacoesSolvencia"_s,
                           u"ans:intercambio"_s,
                           u"ans:segProvEventosSinistrosLiq"_s,
                           u"ans:contratosEstipulados"_s,
                           u"ans:coberturaAssistencial"_s,
                           u"ans:intercambioEventual"_s,
                           u"ans:contaCorrenteCooperado"_s,
                           u"ans:contaTributoPassivo"_s,
                           u"ans:epilogo"_s}))
        << lista(leaves);
    EXPECT_TRUE(leaves.contains(u"ans:identificador/ans:razaoSocial=COOPERATIVA AÇÃO SAÚDE"_s));
    // The period is written as the first day of the quarter: 201301 gives 2013-01-01.
    EXPECT_TRUE(leaves.contains(u"ans:identificador/ans:periodo=2013-01-01"_s));
    EXPECT_TRUE(leaves.contains(u"ans:identificador/ans:transacao=ENVIO_DIOPS_FINANCEIRO"_s));
    // The password handed to the writer in gerar appears only as a hash, computed here over the
    // same text.
    EXPECT_TRUE(leaves.contains(u"ans:identificador/ans:hashPwd="_s + Md5Cp1252(u"senha"_s)));
    // A zero count is not written; the empty adhesion date stays as an empty element.
    const QStringList tributo = WithPrefix(leaves, u"ans:contaCorrenteCooperado/ans:lancContaCorrenteCooperado/"_s);
    // contains on a list matches the whole entry, so this passes only if nothing follows the
    // equals sign, that is, if the element is present and empty.
    EXPECT_TRUE(tributo.contains(u"ans:dataAdesaoRefis="_s)) << lista(tributo);
    // Here the list is joined first, so the search is for a part of the text and finds the element
    // whatever its value.
    EXPECT_FALSE(tributo.join(u'|').contains(u"qtdeParcelas="_s)) << lista(tributo);

    // A CRLF follows the XML declaration and another follows the root tag, but none comes between
    // the root tag and the first element.
    EXPECT_TRUE(m_conteudo.startsWith(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"_s +
                                      TGeraXMLFinanceiro::TagRaiz(kNamespace) + u"\r\n<ans:identificador>"_s));
    EXPECT_TRUE(m_conteudo.endsWith(u"</ans:epilogo></ans:diopsFinanc>\r\n"_s));
    // Stops the test if there is no file, since the checks below all read it.
    ASSERT_TRUE(QFile::exists(m_arquivo));
    EXPECT_TRUE(QFileInfo(m_arquivo).fileName().startsWith(u"X123456_FINANCEIRO_"_s));
    // The mask keeps only the read bits of group and others, and both must be off. Other bits,
    // such as the owner's, are not examined.
    EXPECT_EQ(QFile::permissions(m_arquivo) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    const TToolResult lint = XmlLint(m_arquivo);
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    const QStringList hash = EpilogueHash(m_arquivo);
    // The size has to be asserted before the two entries are indexed.
    ASSERT_EQ(hash.size(), 2);
    EXPECT_EQ(hash[0], hash[1]);
    // The file is read as raw bytes because m_conteudo is already decoded text and would not show
    // which encoding was used on disk.
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n<ans:diopsFinanc xmlns:ans=\""));
    // In ISO-8859-1 the letters Ç, Ã and Ú are the single bytes C7, C3 and DA. The literal is
    // split before DE because a hex escape takes in every hex digit that follows, so D and E would
    // otherwise be read as part of the escape after SA.
    EXPECT_TRUE(bytes.contains("A\xC7\xC3O SA\xDA"
                               "DE"));
}

// Shows how accounts are grouped by their first digit, when a description is written, and how
// amounts are formatted.
TEST_F(LegacyFinancialXml, TrialBalanceLinesAndMoneyValues)
{
    trimestre(u"201004"_s);
    // Ten characters longer than the 80 that the expected description keeps.
    const QString longa(90, u'D');
    // clang-format off
    linha(u"balancete"_s, {{u"id_conta"_s, u"123456789"_s},
                           {u"descricao"_s, u"NOVE"_s},
                           {u"saldo_anterior"_s, 0},
                           {u"credito"_s, u"12.5"_s},
                           {u"saldo_final"_s, 100}});
    // This account has ten digits and its description is written. The nine-digit account above
    // also has one, NOVE, but it does not appear in the expected lines.
    linha(u"balancete"_s, {{u"id_conta"_s, u"1234567890"_s}, {u"descricao"_s, longa}, {u"debito"_s, u"1234.56"_s}});
    linha(u"balancete"_s, {{u"id_conta"_s, u"21"_s}, {u"saldo_final"_s, u"-3.10"_s}});
    // clang-format on
    const QStringList leaves = gerar();
    // WithPrefix keeps the leaves that start with the given path and removes that path, which is
    // why the expected entries below are shorter than the full leaves.
    const QStringList ativo = WithPrefix(leaves, u"ans:balancete/ans:ativo/"_s);
    // An amount that was not inserted is written as 0.0 rather than left out, and whole numbers
    // get one decimal, so 100 becomes 100.0. The count of entries comes after the entries
    // themselves.
    EXPECT_EQ(ativo,
              (QStringList{u"ans:lancamento/ans:conta=123456789"_s,
                           u"ans:lancamento/ans:saldoAnterior=0.0"_s,
                           u"ans:lancamento/ans:debitos=0.0"_s,
                           u"ans:lancamento/ans:creditos=12.5"_s,
                           u"ans:lancamento/ans:saldoFinal=100.0"_s,
                           u"ans:lancamento/ans:conta=1234567890"_s,
                           u"ans:lancamento/ans:saldoAnterior=0.0"_s,
                           u"ans:lancamento/ans:debitos=1234.56"_s,
                           u"ans:lancamento/ans:creditos=0.0"_s,
                           u"ans:lancamento/ans:saldoFinal=0.0"_s,
                           u"ans:lancamento/ans:descricao="_s + longa.left(80),
                           u"ans:numLancamentos=2"_s}))
        << lista(ativo);
    // Account 21 starts with 2 and so falls under ans:passivo. The sign is kept and the trailing
    // zero goes: -3.10 becomes -3.1.
    EXPECT_TRUE(leaves.contains(u"ans:balancete/ans:passivo/ans:lancamento/ans:saldoFinal=-3.1"_s)) << lista(leaves);
    // A group without accounts is still written, with a count of zero.
    EXPECT_TRUE(leaves.contains(u"ans:balancete/ans:receita/ans:numLancamentos=0"_s));
    EXPECT_TRUE(leaves.contains(u"ans:balancete/ans:despesa/ans:numLancamentos=0"_s));
    // Before 2011 none of the later sections but the epilogue.
    EXPECT_EQ(secoes(leaves).mid(7), QStringList{u"ans:epilogo"_s});
}

// 200804 and 200901 are neighbouring quarters that read different pairs of tables. The rows go
// only into the pair named for the case, so reading the other pair would lose them.
TEST_F(LegacyFinancialXml, AgeingTablesByQuarter)
{
    const struct {
        const char16_t *trimestre;
        const char16_t *passivo;
        const char16_t *ativo;
        bool in24;
    } cases[] = {
        {u"200804", u"idade_saldo_passivo", u"idade_saldo_ativo", false},
        {u"200901", u"idade_saldo_passivo_in24", u"idade_saldo_ativo_in24", true},
    };
    // Both cases stay in the same database. Their rows carry different quarters, so the second
    // document must not pick up those of the first.
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.trimestre).toStdString());
        trimestre(QString::fromUtf16(c.trimestre));
        linha(QString::fromUtf16(c.passivo), {{u"dias"_s, 30}, {u"evento_liquidar"_s, 4}});
        // This liability row must not appear: the expected list has only the 30-day entry.
        linha(QString::fromUtf16(c.passivo), {{u"dias"_s, 9999}, {u"evento_liquidar"_s, 4}});
        // The 366-day code is written as 999 in both quarters.
        QVariantMap ativo{{u"dias"_s, 366}, {u"taxa_adm"_s, 2}};
        // This amount is stored only for the newer table. The expected value below is therefore
        // 6.0 for 200901 and 0.0 for 200804.
        if (c.in24)
            ativo.insert(u"individual_pos"_s, 6);
        linha(QString::fromUtf16(c.ativo), ativo);
        const QStringList leaves = gerar();
        const QStringList idade = WithPrefix(leaves, u"ans:idadeSaldo/"_s);
        const QString pos = c.in24 ? u"6.0"_s : u"0.0"_s;
        EXPECT_EQ(idade,
                  (QStringList{
                      u"ans:idadePassivo/ans:dias=30"_s,
                      u"ans:idadePassivo/ans:passivo/ans:eventos=4.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:comercial=0.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:debOper=0.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:outrosDebOper=0.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:depBenConSegRec=0.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:prestServAS=0.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:depAquisCarre=0.0"_s,
                      u"ans:idadePassivo/ans:passivo/ans:outrosDebPagar=0.0"_s,
                      u"ans:idadeAtivo/ans:dias=999"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:individualPre=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:individualPos="_s + pos,
                      u"ans:idadeAtivo/ans:ativo/ans:coletivoPre=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:coletivoPos=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:convReceber=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:taxaAdm=2.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:partBenefES=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:credOper=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:outrosCredComPlano=0.0"_s,
                      u"ans:idadeAtivo/ans:ativo/ans:outrosCredSemPlano=0.0"_s,
                  }))
            << lista(idade);
    }
}

// Runs the day code rules through the whole writer instead of the static helpers. Of the six
// codes, 201204 keeps 801 and 830, written as 200 and 400; 201301 also loses 801 and keeps only
// 400.
TEST_F(LegacyFinancialXml, AssetAgeingRowsOf2012And2013)
{
    const struct {
        const char16_t *trimestre;
        QStringList dias;
    } cases[] = {{u"201204", {u"200"_s, u"400"_s}}, {u"201301", {u"400"_s}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.trimestre).toStdString());
        trimestre(QString::fromUtf16(c.trimestre));
        for (int d : {800, 801, 802, 815, 830, 9999})
            linha(u"idade_saldo_ativo_in24"_s, {{u"dias"_s, d}});
        // The inner call narrows the leaves to the asset entries and the outer one to their day
        // values, leaving bare numbers to compare.
        EXPECT_EQ(WithPrefix(WithPrefix(gerar(), u"ans:idadeSaldo/ans:idadeAtivo/"_s), u"ans:dias="_s), c.dias);
    }
}

// The form depends on both modality and quarter: SGSAU gets the Segur form in 200904 but the Oper
// form in 201001, while MEGRP gets Oper already in 200904.
TEST_F(LegacyFinancialXml, SolvencyFormByModalityAndQuarter)
{
    const struct {
        const char16_t *trimestre;
        const char16_t *modalidade;
        const char16_t *forma;
    } cases[] = {{u"200904", u"SGSAU", u"Segur"}, {u"201001", u"SGSAU", u"Oper"}, {u"200904", u"MEGRP", u"Oper"}};
    for (const auto &c : cases) {
        const QString t = QString::fromUtf16(c.trimestre);
        SCOPED_TRACE(QString(t + QString::fromUtf16(c.modalidade)).toStdString());
        // The first and the last case use the same quarter, so the operator and the solvency rows
        // of earlier cases have to go before new ones are inserted.
        m_db.exec({u"delete from operadora"_s,
                   u"delete from solvencia_patrimonio"_s,
                   u"delete from solvencia_participacao"_s});
        trimestre(t, QString::fromUtf16(c.modalidade));
        linha(u"controlada"_s, {{u"cpf_cnpj"_s, u"11444777000161"_s}});
        // Rows are stored for both company types each time. The writer has to pick one type, and
        // its code, Seg or Ope, shows in the output which one it took.
        for (const QString &tipo : {u"Seguradora"_s, u"Operadora"_s}) {
            linha(u"solvencia_patrimonio"_s,
                  {{u"tipo_empresa"_s, tipo},
                   {u"id_identificador"_s, tipo.left(3)},
                   {u"id_sequencia"_s, u"01"_s},
                   {u"valor"_s, 1}});
            linha(u"solvencia_participacao"_s,
                  {{u"tipo_empresa"_s, tipo}, {u"cpf_cnpj"_s, u"11444777000161"_s}, {u"valor"_s, 2}});
        }
        const QString forma = QString::fromUtf16(c.forma);
        const QString tipo = forma == u"Segur"_s ? u"Seg"_s : u"Ope"_s;
        // Exactly one account entry and one participation entry are expected, so rows of the other
        // company type would make the list too long.
        EXPECT_EQ(
            WithPrefix(gerar(), u"ans:informacoesSolvencia/"_s),
            (QStringList{u"ans:informacoesSolvencia%1/ans:lancInformacoesSolvencia%1/ans:conta=%2"_s.arg(forma, tipo),
                         u"ans:informacoesSolvencia%1/ans:lancInformacoesSolvencia%1/ans:valor=1.0"_s.arg(forma),
                         u"ans:informacoesSolvencia%1/ans:participacaoCongenere/ans:CNPJ=11444777000161"_s.arg(forma),
                         u"ans:informacoesSolvencia%1/ans:participacaoCongenere/ans:valor=2.0"_s.arg(forma)}));
    }
}

// With segment AUTMN the sponsor's assets are written next to the operator's own and each is
// marked S or N. With AUTSM and NPATR only the own asset appears, without that mark.
TEST_F(LegacyFinancialXml, BoundAssetsOfOwnerAndSponsor)
{
    const struct {
        const char16_t *segmentacao;
        QStringList proprio;
        QStringList codigos;
    } cases[] = {
        {u"AUTMN", {u"S"_s, u"N"_s}, {u"PROP"_s, u"MANT"_s}}, {u"AUTSM", {}, {u"PROP"_s}}, {u"NPATR", {}, {u"PROP"_s}}};
    // Counts on across the cases, so no two inserted assets share an id.
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.segmentacao).toStdString());
        m_db.exec({u"delete from operadora"_s});
        trimestre(u"201001"_s, u"AUTOG"_s, QString::fromUtf16(c.segmentacao));
        // The asset code is derived from the type: Próprio is cut to Próp, put in upper case and
        // stripped of its accent to give PROP, and Mantenedor gives MANT. The expected codes can
        // thus tell which asset was written.
        for (const QString &tipo : {u"Próprio"_s, u"Mantenedor"_s})
            linha(u"ativo_investimento"_s,
                  {{u"ativo_investimentoid"_s, ++id},
                   {u"tipo_ativo"_s, tipo},
                   {u"codigo_ativo"_s, tipo.left(4).toUpper().replace(u"Ó"_s, u"O"_s)},
                   {u"id_tipo_custodia"_s, u"SELIC"_s},
                   {u"quantidade"_s, u"1.50"_s},
                   {u"data_emissao"_s, QDate(2009, 3, 1)}});
        const QStringList ativos = WithPrefix(gerar(), u"ans:ativoVinculado/ans:ativoVinc/"_s);
        EXPECT_EQ(WithPrefix(ativos, u"ans:proprio="_s), c.proprio) << lista(ativos);
        EXPECT_EQ(WithPrefix(ativos, u"ans:AtivoInvest/ans:codigo="_s), c.codigos);
        EXPECT_TRUE(ativos.contains(u"ans:AtivoInvest/ans:dataEmissao=2009-03-01"_s));
        // No maturity date was inserted; the element is still written, but empty.
        EXPECT_TRUE(ativos.contains(u"ans:AtivoInvest/ans:dataVencimento="_s));
        EXPECT_TRUE(ativos.contains(u"ans:AtivoInvest/ans:quantidade=1.5"_s));
    }
}

// The number of beneficiaries decides which element is written: the one ending in 60 up to 99999,
// and the one ending in 30 from 100000 on.
TEST_F(LegacyFinancialXml, ClaimProvisionSegregation)
{
    trimestre(u"201301"_s);
    linha(u"balancete"_s, {{u"id_conta"_s, u"21111902"_s}, {u"saldo_final"_s, 10}});
    const struct {
        int beneficiarios;
        const char16_t *filho;
    } cases[] = {{0, u"60"}, {99999, u"60"}, {100000, u"30"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.beneficiarios);
        // Generating the document leaves a row in segregacao, as the count at the end of the loop
        // shows. Both tables are emptied so that each case starts without the rows of the one
        // before.
        m_db.exec({u"delete from segregacao_beneficiario"_s, u"delete from segregacao"_s});
        // Zero stands for no beneficiary row at all, and gives the same element as 99999. The row
        // is stored for 2012, the year before the quarter being generated.
        if (c.beneficiarios > 0)
            m_db.exec({u"insert into segregacao_beneficiario (segregacao_beneficiarioid, id_operadora, id_exercicio, "
                       u"qtd_beneficiario) values (1, '123456', '2012', %1)"_s.arg(c.beneficiarios)});
        const QStringList seg = WithPrefix(gerar(), u"ans:segProvEventosSinistrosLiq/"_s);
        const QString filho = u"ans:ProvEventosSinistrosLiq"_s + QString::fromUtf16(c.filho);
        EXPECT_EQ(seg,
                  (QStringList{filho + u"/ans:EventoSinistrosAte=0.0"_s, filho + u"/ans:EventoSinistrosPos=0.0"_s}));
        // The test itself never inserts into segregacao, so the single row found here, with zero
        // in the first amount, was created by the call to gerar.
        TKVQueryPtr q = KVData::CreateQuery(u"select count(*) from segregacao where valor_ate_30dias = 0"_s);
        q->Open(u"testar"_s);
        EXPECT_EQ(q->FieldValue(0).toInt(), 1);
    }
}

// With a zero balance on the provision account the section is left out by default. Setting the
// option GeraTAGPESL to S brings it back as an empty element.
TEST_F(LegacyFinancialXml, SegregationWithoutProvisionFollowsTheOption)
{
    trimestre(u"201101"_s);
    linha(u"balancete"_s, {{u"id_conta"_s, u"21117"_s}, {u"saldo_final"_s, 0}});
    EXPECT_FALSE(secoes(gerar()).contains(u"ans:segProvEventosSinistrosLiq"_s));
    // An update changes nothing if opcao has no row, and that would leave the option unset. The
    // count that follows detects this case and inserts a row instead.
    m_db.exec({u"update opcao set GeraTAGPESL = 'S'"_s});
    TKVQueryPtr q = KVData::CreateQuery(u"select count(*) from opcao"_s);
    q->Open(u"testar"_s);
    if (q->FieldValue(0).toInt() == 0)
        m_db.exec({u"insert into opcao (opcaoid, GeraTAGPESL) values (1, 'S')"_s});
    EXPECT_TRUE(gerar().contains(u"ans:segProvEventosSinistrosLiq="_s));
}

// ans:corresponsabilidade is written in 201201 and ans:coberturaAssistencial in 201301, though
// rows for both are stored in both quarters. The quarter alone makes the difference; the two
// exchange sections appear in both.
TEST_F(LegacyFinancialXml, ExchangeCoResponsibilityCoverageAndEventual)
{
    const struct {
        const char16_t *trimestre;
        bool corresponsabilidade;
        bool cobertura;
    } cases[] = {{u"201201", true, false}, {u"201301", false, true}};
    for (const auto &c : cases) {
        const QString t = QString::fromUtf16(c.trimestre);
        SCOPED_TRACE(t.toStdString());
        trimestre(t);
        // clang-format off
        linha(u"intercambio"_s, {{u"intercambioid"_s, t.toInt()},
                                 {u"tipo"_s, u"P"_s},
                                 {u"id_operadora_ans"_s, u"  "_s},
                                 {u"cnpj"_s, u"11444777000161"_s},
                                 {u"saldo"_s, 5}});
        linha(u"corresponsabilidade"_s, {{u"tipo"_s, u"T"_s}, {u"id_operadora_ans"_s, u"654321"_s}, {u"saldo"_s, 1}});
        linha(u"cobert_assist"_s, {{u"id_conta"_s, u"A"_s},
                                   {u"tipo"_s, u"H"_s},
                                   {u"cobertura"_s, u"1"_s},
                                   {u"plano"_s, u"IFAL"_s},
                                   {u"totaltt"_s, 8}});
        // This row has a total of zero and is absent from the expected coverage list, even though
        // one of its other amounts is 3.
        linha(u"cobert_assist"_s, {{u"id_conta"_s, u"B"_s},
                                   {u"tipo"_s, u"A"_s},
                                   {u"cobertura"_s, u"2"_s},
                                   {u"plano"_s, u"IFAL"_s},
                                   {u"valorexamere"_s, 3},
                                   {u"totaltt"_s, 0}});
        linha(u"intercambio_eventual"_s, {{u"tipo"_s, u"P"_s},
                                          {u"registrooperadora"_s, u"654321"_s},
                                          {u"datavencimento"_s, QDate(2013, 4, 30)},
                                          {u"saldointercambio"_s, 2},
                                          {u"tipocobertura"_s, u"1"_s}});
        // clang-format on
        const QStringList leaves = gerar();
        EXPECT_EQ(WithPrefix(leaves, u"ans:intercambio/"_s),
                  (QStringList{u"ans:intercambioAPagar/ans:lancIntercambioPagar/ans:cnpjNaoOperadora=11444777000161"_s,
                               u"ans:intercambioAPagar/ans:lancIntercambioPagar/ans:saldoIntercambio=5.0"_s}));
        EXPECT_EQ(secoes(leaves).contains(u"ans:corresponsabilidade"_s), c.corresponsabilidade);
        if (c.corresponsabilidade) {
            EXPECT_TRUE(leaves.contains(u"ans:corresponsabilidade/ans:corresponsabilidadeTransferida/"
                                        u"ans:lancCorresponsabilidadeTransferida/ans:registroOperadora=654321"_s));
        }
        if (c.cobertura) {
            EXPECT_EQ(WithPrefix(leaves, u"ans:coberturaAssistencial/"_s),
                      (QStringList{u"ans:lancCoberturaAssistencial/ans:tipo=H"_s,
                                   u"ans:lancCoberturaAssistencial/ans:cobertura=1"_s,
                                   u"ans:lancCoberturaAssistencial/ans:plano=IFAL"_s}));
        } else {
            EXPECT_FALSE(secoes(leaves).contains(u"ans:coberturaAssistencial"_s));
        }
        // Only a row of type P was stored. The receivable and to-be-invoiced groups are still
        // written, as empty elements ahead of the payable one.
        EXPECT_EQ(
            WithPrefix(leaves, u"ans:intercambioEventual/"_s),
            (QStringList{
                u"ans:intercambioAReceberEventual="_s,
                u"ans:intercambioAFaturar="_s,
                u"ans:intercambioAPagarEventual/ans:lancIntercambioPagarEventual/ans:registroOperadora=654321"_s,
                u"ans:intercambioAPagarEventual/ans:lancIntercambioPagarEventual/ans:saldoIntercambio=2.0"_s,
                u"ans:intercambioAPagarEventual/ans:lancIntercambioPagarEventual/ans:tipoCobertura=1"_s,
                u"ans:intercambioAPagarEventual/ans:lancIntercambioPagarEventual/ans:dataVencimento=2013-04-30"_s}));
    }
}

// Two conditions must hold together: the modality is a cooperative and account 1319 has a balance
// above zero. Each failing case breaks one of them.
TEST_F(LegacyFinancialXml, CooperativeTaxSectionsNeedAPositiveAccount1319)
{
    // An invalid QVariant means that account 1319 gets no row at all, which is a different case
    // from a row with a zero balance.
    const struct {
        const char *name;
        const char16_t *modalidade;
        QVariant saldo1319;
        bool escritas;
    } cases[] = {{"positive", u"COOPM", 5, true},
                 {"zero", u"COOPM", 0, false},
                 {"absent", u"COOPO", QVariant(), false},
                 {"not a cooperative", u"MEGRP", 5, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases use quarter 201301, so rows left from the positive case would otherwise
        // affect the following ones.
        m_db.exec({u"delete from operadora"_s,
                   u"delete from balancete"_s,
                   u"delete from tributo_saldo"_s,
                   u"delete from tributo_conta"_s});
        trimestre(u"201301"_s, QString::fromUtf16(c.modalidade));
        if (c.saldo1319.isValid())
            linha(u"balancete"_s, {{u"id_conta"_s, u"1319"_s}, {u"saldo_final"_s, c.saldo1319}});
        // The tax rows are inserted in every case, so a missing section can only be due to the
        // modality or the balance.
        linha(u"tributo_conta"_s, {{u"id_conta"_s, u"1319"_s}});
        linha(u"tributo_saldo"_s, {{u"id_conta"_s, u"1319"_s}, {u"sequencia"_s, 1}, {u"qtdeparcelas"_s, 3}});
        const QStringList leaves = gerar();
        EXPECT_EQ(secoes(leaves).contains(u"ans:contaCorrenteCooperado"_s), c.escritas) << lista(leaves);
        if (c.escritas) {
            EXPECT_TRUE(
                leaves.contains(u"ans:contaCorrenteCooperado/ans:lancContaCorrenteCooperado/ans:qtdeParcelas=3"_s));
        }
    }
}

// Each table gets one row to be written and one to be skipped: the heading TITULO in the cash flow
// and the line TOTAL in the profit table.
TEST_F(LegacyFinancialXml, CashFlowAndProfitSkipHeadingsAndTotals)
{
    trimestre(u"201004"_s);
    linha(u"fluxo_caixa"_s, {{u"id_identificador"_s, u"TITULO"_s}, {u"id_sequencia"_s, u"100"_s}, {u"valor"_s, 1}});
    // The amount is stored as negative but expected without its sign: -7.25 is written as 7.25.
    linha(u"fluxo_caixa"_s, {{u"id_identificador"_s, u"PAGOS"_s}, {u"id_sequencia"_s, u"101"_s}, {u"valor"_s, -7.25}});
    linha(u"lucro_prejuizo"_s, {{u"id_identificador"_s, u"LUCRO"_s}, {u"id_sequencia"_s, u"01"_s}, {u"valor"_s, 3}});
    linha(u"lucro_prejuizo"_s, {{u"id_identificador"_s, u"TOTAL"_s}, {u"id_sequencia"_s, u"99"_s}, {u"valor"_s, 3}});
    const QStringList leaves = gerar();
    EXPECT_EQ(WithPrefix(leaves, u"ans:fluxoCaixa/"_s),
              (QStringList{u"ans:lancFluxoCaixa/ans:conta=PAGOS"_s, u"ans:lancFluxoCaixa/ans:valor=7.25"_s}));
    EXPECT_EQ(WithPrefix(leaves, u"ans:lucrosPrejuizos/"_s),
              (QStringList{u"ans:lucroPrejuizo/ans:conta=LUCRO"_s, u"ans:lucroPrejuizo/ans:valor=3.0"_s}));
}

// Three ways for GerarXML to return false, each reported through the alert list: no namespace
// setting, a folder that cannot be written to, and a quarter in which the operator is not
// registered.
TEST_F(LegacyFinancialXml, WhatStopsTheBuildIsAnAlert)
{
    trimestre(u"201004"_s);
    {
        qunsetenv(envNamespace().constData());
        TGeraXMLFinanceiro xml(m_trimestre, u"s"_s, m_pasta.path());
        EXPECT_FALSE(xml.GerarXML());
        ASSERT_EQ(xml.GetAlertList().Count(), 1);
        EXPECT_EQ(xml.GetAlertList().At(0).Text, TFOLTRAXMLLib::NamespaceDIOPSAusente());
        EXPECT_TRUE(xml.GetConteudoStr().isEmpty());
        // Put back so that the next two blocks get past the namespace check and reach the failure
        // they are about.
        qputenv(envNamespace().constData(), kNamespace.toUtf8());
    }
    {
        // The folder is named but never created, so saving fails. The file name is still available
        // afterwards, since the alert quotes it, while the content is empty as in the first case.
        const QString pasta = QDir(m_pasta.path()).filePath(u"nao_existe"_s);
        TGeraXMLFinanceiro xml(m_trimestre, u"s"_s, pasta);
        EXPECT_FALSE(xml.GerarXML());
        ASSERT_EQ(xml.GetAlertList().Count(), 1);
        EXPECT_EQ(xml.GetAlertList().At(0).Text,
                  u"Não foi possível salvar o arquivo \"%1\", verifique\r\nse você tem permissão de escrita para a "
                  u"Pasta."_s.arg(xml.ObterNomeArquivoGerado()));
        EXPECT_TRUE(xml.GetConteudoStr().isEmpty());
    }
    {
        // Only 201004 was registered in this test. The current quarter and the one given to the
        // writer are both moved to 201003, so they agree and the missing registration is what
        // stops the build.
        SetCurrent(kOperadora, u"201003"_s);
        TGeraXMLFinanceiro xml(u"201003"_s, u"s"_s, m_pasta.path());
        EXPECT_FALSE(xml.GerarXML());
        EXPECT_TRUE(xml.GetAlertList().ToStringMessage().contains(u"não tem cadastro no trimestre 201003"_s));
    }
}

// This writer saves its file itself: a second filing of the same second, of another
// quarter of the operator, gets its own file and the first one stays whole.
TEST_F(LegacyFinancialXml, TwoFilingsOfTheSameSecondKeepBothFiles)
{
    trimestre(u"201204"_s);
    gerar();
    // Copied now because the next call to gerar overwrites m_arquivo. The bytes are also read
    // before the second run, to have something to compare with afterwards.
    const QString primeiro = m_arquivo;
    const QByteArray conteudo = ReadExistingFile(primeiro);
    trimestre(u"201203"_s);
    gerar();
    EXPECT_NE(m_arquivo, primeiro);
    EXPECT_TRUE(QFileInfo::exists(m_arquivo));
    // A different name alone would not prove that the first file was left alone, so its bytes are
    // compared as well.
    EXPECT_EQ(ReadExistingFile(primeiro), conteudo);
}

} // namespace diops_gerar_xml_financeiro_test
