/*
 * Checks how DIOPS sections become XML in two layers: the pure text rules of FormatoXml, fed from
 * case tables, and TDIOPSGerarXMLQuadro, which reads stored rows and writes one block per call. A
 * database test first fixes the operator and quarter with trimestre, stores rows with linha, then
 * calls bloco, which runs the writer, parses the resulting XML and flattens it to "path=text"
 * lines. Expectations compare those lines whole or, through comPrefixo, the values of one element
 * in document order. The quarter kept in the fixture ties the steps together, so trimestre has to
 * run before rows are stored or blocks are written.
 */
#include "xml/financial/diops_gerar_xml_quadro.h"

#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_system_strings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "xml/financial/formato_xml.h"
#include "xml/writer/u_util_xml.h"

#include <QDomDocument>
#include <QMap>
#include <QSet>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>

namespace diops_gerar_xml_quadro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using Q = TQuadroDIOPS;

namespace {

// The operator that linha puts on each row and leitura names to the writer. Other operator codes
// in the tests are data inside rows, or deliberate outsiders whose rows must not show up.
const QString kOperadora = u"654321"_s;

// Each leaf below the element as "path=text" (attributes as "path@name=value"), in
// document order, the path starting below the element.
void achatar(const QDomElement &element, const QString &path, QStringList &out)
{
    // Attributes come out before the element's text or children, so a block's attribute is its
    // first line, which several tests read with first(). QDomNamedNodeMap promises no order among
    // attributes, so an exact comparison suits elements that carry a single one.
    const QDomNamedNodeMap atributos = element.attributes();
    for (int i = 0; i < atributos.count(); ++i)
        out << path + u'@' + atributos.item(i).nodeName() + u'=' + atributos.item(i).nodeValue();
    // What makes a leaf is having no child element, whether or not there is text. An empty element
    // therefore still gives a line, "fundosComuns=", which tells an empty block apart from no
    // block at all.
    if (element.firstChildElement().isNull()) {
        out << path + u'=' + element.text();
        return;
    }
    // Siblings of the same name get the same path, so repeated entries can be told apart only by
    // their position in the list. Document order must be kept for the comparisons to mean
    // anything.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        achatar(child, path.isEmpty() ? child.tagName() : path + u'/' + child.tagName(), out);
}

// Gives gtest a std::string it can stream, so a failed comparison prints one leaf per line.
std::string lista(const QStringList &linhas) { return linhas.join(u'\n').toStdString(); }

// A monthly block's months in the order written, and each month's movements as
// "code=value", read from its leaves under `lancamento` (the element of one month).
struct TLancamentosPorMes {
    // Kept apart from the map because QMap sorts its keys, while the monthly blocks run from the
    // latest month back and that order is itself checked.
    QStringList meses;
    // Keyed by the month as written, for instance "2017-12", with values such as "33=5.5" in the
    // order of the entries.
    QMap<QString, QStringList> entradas;
};
// Relies on the leaves of a month arriving as month, then code, then value for each movement. A
// code before any month, or a value before any code, would call last() on an empty list.
TLancamentosPorMes lancamentosPorMes(const QStringList &folhas, const QString &lancamento)
{
    // The prefixes end in "=", so each matches one element's text exactly and mid() leaves just
    // the value.
    const QString mesLinha = lancamento + u"/mes="_s;
    const QString codigoLinha = lancamento + u"/prePagamento/movimentacao="_s;
    const QString valorLinha = lancamento + u"/prePagamento/valor="_s;
    TLancamentosPorMes r;
    for (const QString &f : folhas) {
        if (f.startsWith(mesLinha)) {
            r.meses << f.mid(mesLinha.size());
            // Indexing alone creates an empty list, so a month written without movements still has
            // its key.
            r.entradas[r.meses.last()];
        } else if (f.startsWith(codigoLinha)) {
            // The code goes in alone first; the value leaf that follows completes the same string,
            // turning "33" into "33=5.5".
            r.entradas[r.meses.last()] << f.mid(codigoLinha.size());
        } else if (f.startsWith(valorLinha)) {
            r.entradas[r.meses.last()].last() += u'=' + f.mid(valorLinha.size());
        }
    }
    return r;
}

// gtest builds a new fixture object for each test, so the database member and the remembered
// quarter start afresh every time.
class QuadroXml : public ::testing::Test {
protected:
    // Registers the operator for the quarter, makes both current and remembers the quarter for
    // linha and leitura. It may be called again within one test: later rows then belong to the new
    // quarter, while those of the earlier one stay in the database.
    void trimestre(const QString &t, const QString &modalidade = u"MEGRP"_s)
    {
        m_trimestre = t;
        InsertOperadora(kOperadora, t, modalidade, u"MEDHO"_s);
        // The writer is told explicitly what to read through TLeituraQuadro; one test later points
        // this current pair elsewhere to show that the contract sections do not fall back on it.
        SetCurrent(kOperadora, t);
    }

    // Takes the map by value because it adds the two key columns itself. Inserting replaces an
    // entry of the same name, so a row stored this way is bound to kOperadora and the current
    // quarter. Tables with other key names, such as CPReceber, go through InsertRow directly.
    void linha(const QString &table, QVariantMap values)
    {
        values.insert(u"id_operadora"_s, kOperadora);
        values.insert(u"id_trimestre"_s, m_trimestre);
        InsertRow(table, values);
    }

    // One contract of the quarter, with the operator 111111.
    void contrato()
    {
        // The row's operator differs from kOperadora, which is what the section's placeholder
        // would print, so a test can tell a row that was read from a placeholder.
        linha(u"CONTRATO"_s,
              {{u"contrato_id"_s, 1},
               {u"registro_ans"_s, u"111111"_s},
               {u"tipo_contrato"_s, u"CPE"_s},
               {u"quantidade_vida"_s, 25},
               {u"valor"_s, u"99.9"_s}});
    }

    // The block written into a fresh "financeiro" (or into the section under it), as leaves.
    QStringList bloco(Q quadro, const QString &secao = QString(), bool cooperativa = false)
    {
        // Names the same operator and quarter as both the filing's pair and the current pair,
        // which is enough for every test but the one that separates them.
        return blocoLido(quadro, leitura(cooperativa), secao);
    }

    // The same, the rows read as lido names them.
    QStringList blocoLido(Q quadro, const TLeituraQuadro &lido, const QString &secao = QString())
    {
        // Builds the smallest document around one block: a root, "financeiro" and, for blocks that
        // expect to be written inside a section, that section opened beforehand.
        TXMLGenerator xml(u"diops"_s, QString(), QString());
        xml.AddNode(u"financeiro"_s);
        if (!secao.isEmpty())
            xml.AddNode(secao);
        TDIOPSGerarXMLQuadro writer(lido);
        writer.Execute(quadro, xml);
        QDomDocument doc;
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns a list. After a failed parse the list comes back empty,
        // but the test is already marked as failed, so an "is empty" expectation cannot hide it.
        EXPECT_TRUE(doc.setContent(xml.XML())) << xml.XML().toStdString();
        QStringList out;
        // The root's first child is "financeiro". Paths start below it, so they begin with the
        // block's or section's own name, and a quadro that writes nothing yields an empty list.
        const QDomElement financeiro = doc.documentElement().firstChildElement();
        for (QDomElement child = financeiro.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            achatar(child, child.tagName(), out);
        return out;
    }

    // The quarter's operator, which is the current one too.
    TLeituraQuadro leitura(bool cooperativa = false) const
    {
        // Positional: the filing's operator and quarter, then the current operator and quarter,
        // then whether the operator is a cooperative. The last is a plain flag here, independent
        // of the modality given to trimestre.
        return {kOperadora, m_trimestre, kOperadora, m_trimestre, cooperativa};
    }

    // Keeps the matching lines in order and cuts the prefix off. Ending the prefix in "=" matters:
    // "credOper=" does not match "credOperPre=3.0", while "credOper" would. A prefix ending in "/"
    // leaves "element=value" instead.
    static QStringList comPrefixo(const QStringList &linhas, const QString &prefixo)
    {
        QStringList out;
        for (const QString &l : linhas)
            if (l.startsWith(prefixo))
                out << l.mid(prefixo.size());
        return out;
    }

    // The template content has to bring the catalogue rows that tests look up but do not insert,
    // such as those of MovimentacaoDIOPS.
    TestDatabase m_db{TDatabaseContent::Template};
    // Empty until trimestre sets it.
    QString m_trimestre;
};

} // namespace

// Follows an amount through its two steps: FormatarValor turns the stored text into a canonical
// one, and AddNumber writes that into the element. "-150.00" becomes "-150" and is written as
// "-150.0"; "0" becomes an empty text and is written as "0.0".
TEST(FormatoXml, AmountRule)
{
    const struct {
        // The stored text may use a comma or a point and may have blanks around it: "  7,10 " is
        // read as 7.1.
        const char16_t *guardado;
        // Rounded to at most two decimals, ties going to the even digit: "0.015" and "0.025" both
        // give "0.02", and "0.005" gives zero. The table also shows a limit of fifteen significant
        // digits, so "12345678901234.56" loses a decimal and "-99999999999999.95" carries over to
        // "-100000000000000". Zero, negative zero and whatever rounds to them become an empty
        // text.
        const char16_t *formatado;
        // The written number has at least one decimal, so ".0" is added to a whole one, and the
        // empty text for zero turns into "0.0".
        const char16_t *escrito;
    } cases[] = {
        {u"1234,5", u"1234.5", u"1234.5"},
        {u"1234", u"1234", u"1234.0"},
        {u"1234,567", u"1234.57", u"1234.57"},
        {u"0", u"", u"0.0"},
        {u"-12,3", u"-12.3", u"-12.3"},
        {u"-150.00", u"-150", u"-150.0"},
        {u"0,004", u"", u"0.0"},
        {u"0.005", u"", u"0.0"},
        {u"0.015", u"0.02", u"0.02"},
        {u"0.025", u"0.02", u"0.02"},
        {u"-0,004", u"", u"0.0"},
        {u"", u"", u"0.0"},
        {u"  7,10 ", u"7.1", u"7.1"},
        {u"12345678901234.56", u"12345678901234.6", u"12345678901234.6"},
        // Texts already in the rounded form, as the query gives amounts, and ones nearly so.
        {u"12.5", u"12.5", u"12.5"},
        {u"-0.5", u"-0.5", u"-0.5"},
        {u"1234.25", u"1234.25", u"1234.25"},
        {u"9999999999999.99", u"9999999999999.99", u"9999999999999.99"},
        {u"99999999999999.5", u"99999999999999.5", u"99999999999999.5"},
        {u"-99999999999999.95", u"-100000000000000", u"-100000000000000.0"},
        {u"-0", u"", u"0.0"},
        {u"012", u"12", u"12.0"},
        {u"1.50", u"1.5", u"1.5"},
        {u"0.10", u"0.1", u"0.1"},
        {u"7.", u"7", u"7.0"},
    };
    for (const auto &c : cases) {
        const QString formatado = FormatoXml::FormatarValor(QString::fromUtf16(c.guardado));
        EXPECT_EQ(formatado, QString::fromUtf16(c.formatado)) << QString::fromUtf16(c.guardado).toStdString();
        TXMLGenerator xml(u"r"_s, QString(), QString());
        // Passes on the text FormatarValor really returned, not the expected one, so the pair is
        // checked as it is used together.
        xml.AddNumber(u"valor"_s, formatado);
        EXPECT_EQ(xml.XML(), u"<r><valor>"_s + QString::fromUtf16(c.escrito) + u"</valor></r>"_s);
    }
    // A text that is no number is refused with a message quoting it, rather than being written as
    // zero.
    EXPECT_EQ(ErrorMessage([] { FormatoXml::FormatarValor(u"12a"_s); }),
              u"O valor \"12a\" não é um número válido, verifique na planilha."_s);
}

// Covers the smaller formatters: integers, months and due dates in days. A null variant counts as
// zero, and "12.50" gives "12", so a half is not rounded up.
TEST(FormatoXml, IntegerMonthAndDays)
{
    EXPECT_EQ(FormatoXml::FormatarInteiro(QVariant()), u"0"_s);
    EXPECT_EQ(FormatoXml::FormatarInteiro(0), u"0"_s);
    EXPECT_EQ(FormatoXml::FormatarInteiro(u"116"_s), u"116"_s);
    EXPECT_EQ(FormatoXml::FormatarInteiro(u"12.50"_s), u"12"_s);
    EXPECT_EQ(FormatoXml::FormatarMes(u"201607"_s), u"2016-07"_s);
    // Days have at least two digits, hence "00" for zero. 365 is the last value written as it is;
    // 366 already falls into the open-ended "999".
    const std::pair<int, const char16_t *> dias[] = {
        {0, u"00"}, {30, u"30"}, {120, u"120"}, {365, u"365"}, {366, u"999"}};
    for (const auto &[d, v] : dias)
        EXPECT_EQ(FormatoXml::Vencimento(d), QString::fromUtf16(v)) << d;
}

// Three questions are asked of one column name: whether it gives an entry at all, which procedure
// code it stands for and which origin code. They are answered independently, so a column that is
// left out may still have codes.
TEST(FormatoXml, CoverageColumns)
{
    // In these cases the origin goes with the last two letters, RP giving 0 and CC giving 6, and
    // the procedure with the part between VALOR and those letters. TOTALRP has an origin but no
    // procedure, VALORCONSULTATT a procedure but no origin, and neither is an entry.
    const struct {
        const char16_t *coluna;
        // A known procedure and origin are not enough: VALORCONSULTAOU has both, 0 and 4, and is
        // still left out. The coverage section's test depends on this, with a nonzero amount in
        // that very column.
        bool entra;
        const char16_t *procedimento;
        const char16_t *origem;
    } cases[] = {
        {u"VALORCONSULTARP", true, u"0", u"0"},
        {u"VALOREXAMERC", true, u"1", u"1"},
        {u"VALORTERAPIARE", true, u"2", u"2"},
        {u"VALORINTERNIE", true, u"3", u"3"},
        {u"VALORATENDIMENTOAC", true, u"4", u"5"},
        {u"VALORDESPESASCC", true, u"5", u"6"},
        {u"VALORCONSULTAOU", false, u"0", u"4"},
        {u"VALORCONSULTAEI", false, u"0", u""},
        {u"VALORCONSULTATT", false, u"0", u""},
        {u"TOTALRP", false, u"", u"0"},
        {u"VALORODONTOLOGICORP", false, u"", u"0"},
        {u"PLANO", false, u"", u""},
        {u"ID_OPERADORA", false, u"", u""},
    };
    for (const auto &c : cases) {
        const QString coluna = QString::fromUtf16(c.coluna);
        EXPECT_EQ(FormatoXml::ColunaDeCobertura(coluna), c.entra) << coluna.toStdString();
        EXPECT_EQ(FormatoXml::ProcedimentoCobertura(coluna), QString::fromUtf16(c.procedimento))
            << coluna.toStdString();
        EXPECT_EQ(FormatoXml::OrigemCobertura(coluna), QString::fromUtf16(c.origem)) << coluna.toStdString();
    }
}

// Checks the two coded fields of the market risk section. A term is padded to three digits, "7" to
// "007", and a longer one such as "1200" is kept whole. An empty, negative or non-numeric term
// becomes "000" instead of stopping the export.
TEST(FormatoXml, MarketRiskTerm)
{
    const std::pair<const char16_t *, const char16_t *> prazos[] = {{u"7", u"007"},
                                                                    {u"45", u"045"},
                                                                    {u"360", u"360"},
                                                                    {u"1200", u"1200"},
                                                                    {u"", u"000"},
                                                                    {u"-5", u"000"},
                                                                    {u"7a", u"000"}};
    for (const auto &[p, v] : prazos)
        EXPECT_EQ(FormatoXml::PrazoRiscoMercado(QString::fromUtf16(p)), QString::fromUtf16(v));
    // Matching ignores case, for the accented letter too, but not the accent itself: "PRE-FIXADO"
    // is not recognised and comes back unchanged. An index without a special code, such as "ipca",
    // is just put in capitals.
    const std::pair<const char16_t *, const char16_t *> indexadores[] = {{u"pr\u00E9-fixado", u"PRE"},
                                                                         {u"PR\u00C9-FIXADO", u"PRE"},
                                                                         {u"P\u00F3s-Fixado", u"POS"},
                                                                         {u"ipca", u"IPCA"},
                                                                         {u"PRE-FIXADO", u"PRE-FIXADO"}};
    for (const auto &[i, v] : indexadores)
        EXPECT_EQ(FormatoXml::IndexadorRiscoMercado(QString::fromUtf16(i)), QString::fromUtf16(v));
}

// Accented letters lose their accent and keep their base letter, whichever kind of accent it is.
TEST(FormatoXml, TextBecomesAscii)
{
    EXPECT_EQ(FormatoXml::TextoASCII(u"Provisão técnica ç"_s), u"Provisao tecnica c"_s);
    EXPECT_EQ(FormatoXml::TextoASCII(u"Crèche, Niño, Zoë"_s), u"Creche, Nino, Zoe"_s);
    // The ordinal sign becomes a point. Canonical decomposition leaves that sign as it is, so the
    // result must come from a direct replacement and not from dropping marks.
    EXPECT_EQ(FormatoXml::TextoASCII(u"n\u00BA 5"_s), u"n. 5"_s);
    EXPECT_EQ(FormatoXml::TextoASCII(u"Stra\u00DFe"_s), u"Stra\u00DFe"_s); // left for the caller to refuse
}

// The text made plain a run of non-ASCII characters at a time is what the whole text
// gives: the known accents replaced, then decomposed with the marks dropped. Marks after
// an ASCII letter, marks of different classes in a row (which the decomposition
// reorders), characters that decompose into several, ones that do not, Hangul, and
// characters beyond the 16-bit range.
TEST(FormatoXml, TextBecomesAsciiAsTheWholeTextWould)
{
    // The reference result, worked out on the whole text at once: replace the known accents, then
    // decompose and drop the marks. FormatoXml::TextoASCII has to agree with it for every text
    // below.
    const auto inteiro = [](const QString &value) {
        const QString semAcentos = KVString::RemoveAccents(value);
        // Once the known accents are replaced, a text that is all ASCII is finished. Decomposition
        // could not change it.
        if (std::all_of(semAcentos.begin(), semAcentos.end(), [](QChar c) { return c.unicode() <= 0x7F; }))
            return semAcentos;
        QString result;
        // Goes through UTF-16 units, not characters. The two halves of a surrogate pair are not of
        // the nonspacing mark category, so a character beyond 16 bits survives whole.
        for (QChar c : semAcentos.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                result += c;
        return result;
    };
    // Every Latin-1 character in one run, and each alone between letters.
    QString latin1;
    // Covers 0x80 to 0xFF, which makes 128 consecutive non-ASCII characters and so one long run.
    for (char16_t c = 0x80; c < 0x100; ++c)
        latin1 += QChar(c);
    // Here each run is a single character with ASCII on both sides, the opposite extreme of the
    // long run, so the joins before and after it are tested for every value.
    for (char16_t c = 0x80; c < 0x100; ++c) {
        const QString sozinho = u"a"_s + QChar(c) + u"b"_s;
        EXPECT_EQ(FormatoXml::TextoASCII(sozinho), inteiro(sozinho)) << int(c);
    }
    // Besides the mixed texts, there are ones that start or end with a mark, where a run touches
    // the edge of the text, and an empty one.
    for (const QString &texto : {u"Conta de teste número 12 \u2013 provisão"_s,
                                 u"e\u0301 a\u0323\u0302 a\u0302\u0323 o\u031B\u0323"_s,
                                 u"\u1EC7\u1EA0\u01D5x\u0958\u2126\u212B"_s,
                                 u"\u00BD \u00AA\u00BA \u00C7\u0327"_s,
                                 u"\uD55C\uAE00 \u3131"_s,
                                 u"\U0001F600 \U0001D15E\U0001D165"_s,
                                 u"\u0301\u0302inicio"_s,
                                 u"fim\u0300"_s,
                                 u"\u20AC x \u03A9 y \u0308 z \u0141 \u00BD \u2013"_s,
                                 u"ÁÉÍÓÚáéíóúÂÊÔâêôÃÕãõÇçÜü àÀ"_s,
                                 u"Stra\u00DFe \u00E6 \u0152"_s,
                                 u"\u00E7\u00E3o \u00E3\u00E7\u00BA\u00DF \u00E0\u0327 \u00EA\u2013\u00E1"_s,
                                 latin1,
                                 QString()}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(FormatoXml::TextoASCII(texto), inteiro(texto));
    }
}

// The accounts come out grouped and, inside a group, in code order: "1" and "1211100001" both
// belong to the first group although they were inserted first and last. Amounts keep their sign
// here, so the stored -3.333 is written as -3.33.
TEST_F(QuadroXml, TrialBalanceGroupsAndDescriptions)
{
    trimestre(u"201604"_s);
    // Ninety characters, ten more than the description may have in the XML, so the cut is visible.
    const QString longa = QString(u"D"_s).repeated(90);
    for (const auto &[conta, descricao] : std::initializer_list<std::pair<QString, QString>>{
             {u"1"_s, u"ATIVO"_s}, {u"2111"_s, u"PASSIVO"_s}, {u"3111"_s, u"RECEITA"_s}, {u"1211100001"_s, longa}})
        linha(u"balancete"_s,
              {{u"id_conta"_s, conta},
               {u"descricao"_s, descricao},
               {u"saldo_anterior"_s, u"10.5"_s},
               {u"debito"_s, u"0"_s},
               {u"credito"_s, u"-3.333"_s},
               {u"saldo_final"_s, u"7.17"_s}});
    const QStringList folhas = bloco(Q::qdoBalancete);
    // All four rows have a description, but only the ten-digit account writes one, cut to 80
    // characters. The other three end at the final balance.
    EXPECT_EQ(folhas,
              (QStringList{u"balancete/ativo/conta=1"_s,
                           u"balancete/ativo/saldoInicial=10.5"_s,
                           u"balancete/ativo/debitos=0.0"_s,
                           u"balancete/ativo/creditos=-3.33"_s,
                           u"balancete/ativo/saldoFinal=7.17"_s,
                           u"balancete/ativo/conta=1211100001"_s,
                           u"balancete/ativo/saldoInicial=10.5"_s,
                           u"balancete/ativo/debitos=0.0"_s,
                           u"balancete/ativo/creditos=-3.33"_s,
                           u"balancete/ativo/saldoFinal=7.17"_s,
                           u"balancete/ativo/descricao="_s + longa.left(80),
                           u"balancete/passivo/conta=2111"_s,
                           u"balancete/passivo/saldoInicial=10.5"_s,
                           u"balancete/passivo/debitos=0.0"_s,
                           u"balancete/passivo/creditos=-3.33"_s,
                           u"balancete/passivo/saldoFinal=7.17"_s,
                           u"balancete/receita/conta=3111"_s,
                           u"balancete/receita/saldoInicial=10.5"_s,
                           u"balancete/receita/debitos=0.0"_s,
                           u"balancete/receita/creditos=-3.33"_s,
                           u"balancete/receita/saldoFinal=7.17"_s}))
        << lista(folhas);
}

// A group holds the codes whose first character is in it, and only those: a code that
// compares below its first character once padded ("1" then a tab), the characters either
// side of each group, codes just above the range's lower bound and just below its upper
// one, and one that starts beyond the 16-bit range.
TEST_F(QuadroXml, TrialBalanceGroupsKeepExactlyTheirFirstCharacters)
{
    trimestre(u"201604"_s);
    // The first character alone decides: 1 for "ativo", 2 for "passivo", 3 for "receita" and 4 to
    // 7 for "despesa". Codes starting with 0, 8 or 9 belong to no group and must be absent from
    // the block, not placed in a neighbouring one.
    for (const QString &conta : {u"0999"_s,
                                 u"0\uFFFF"_s,
                                 u"0\uFFFD1"_s,
                                 u"0\U0001F600"_s,
                                 u"1"_s,
                                 u"1\t5"_s,
                                 u"2"_s,
                                 u"3999"_s,
                                 u"4"_s,
                                 u"5"_s,
                                 u"6"_s,
                                 u"7999"_s,
                                 u"8"_s,
                                 u"8\t1"_s,
                                 u"9"_s,
                                 u"\U0001F600"_s})
        linha(u"balancete"_s, {{u"id_conta"_s, conta}, {u"saldo_final"_s, u"1"_s}});
    QStringList contas;
    // Keeps the whole path of each account leaf, so the comparison shows which group a code landed
    // in and not just that it was written.
    for (const QString &folha : bloco(Q::qdoBalancete))
        if (folha.contains(u"/conta="_s))
            contas << folha;
    EXPECT_EQ(contas,
              (QStringList{u"balancete/ativo/conta=1"_s,
                           u"balancete/ativo/conta=1\t5"_s,
                           u"balancete/passivo/conta=2"_s,
                           u"balancete/receita/conta=3999"_s,
                           u"balancete/despesa/conta=4"_s,
                           u"balancete/despesa/conta=5"_s,
                           u"balancete/despesa/conta=6"_s,
                           u"balancete/despesa/conta=7999"_s}))
        << lista(contas);
}

// Four lines are stored and two come out: the group line, whose sequence ends in 00, and the
// closing line C are skipped even though they have values. The stored -150.00 is written as 150.0,
// without its sign.
TEST_F(QuadroXml, CashFlowSkipsGroupLinesAndWritesOutflowsPositive)
{
    trimestre(u"201604"_s);
    // Lines of the 2016 catalogue: a group line (A00), two lines and the closing line C.
    const auto fluxo = [&](const QString &identificador, const QString &sequencia, const QString &valor) {
        linha(u"Fluxo_Caixa"_s,
              {{u"id_identificador"_s, identificador}, {u"id_sequencia"_s, sequencia}, {u"valor"_s, valor}});
    };
    // The element "conta" takes the catalogue's CODIGO, 901 for TESTE_SAIDA, not the stored
    // identifier. The year matches that of the quarter under test.
    m_db.exec({u"insert into TB_FLUXOCAIXA (TB_FLUXOCAIXAID, ANO, ID_IDENTIFICADOR, ID_SEQUENCIA, CODIGO) values "
               u"(90001, '2016', 'TESTE_GRUPO', 'A00', 900)"_s,
               u"insert into TB_FLUXOCAIXA (TB_FLUXOCAIXAID, ANO, ID_IDENTIFICADOR, ID_SEQUENCIA, CODIGO) values "
               u"(90002, '2016', 'TESTE_SAIDA', 'A01', 901)"_s,
               u"insert into TB_FLUXOCAIXA (TB_FLUXOCAIXAID, ANO, ID_IDENTIFICADOR, ID_SEQUENCIA, CODIGO) values "
               u"(90003, '2016', 'TESTE_ENTRADA', 'A02', 902)"_s,
               u"insert into TB_FLUXOCAIXA (TB_FLUXOCAIXAID, ANO, ID_IDENTIFICADOR, ID_SEQUENCIA, CODIGO) values "
               u"(90004, '2016', 'TESTE_FINAL', 'C', 903)"_s});
    fluxo(u"TESTE_GRUPO"_s, u"A00"_s, u"1"_s);
    fluxo(u"TESTE_SAIDA"_s, u"A01"_s, u"-150.00"_s);
    // Rounds to zero at two decimals, and the line is still written, as 0.0. Being zero is no
    // reason for a cash flow line to be left out.
    fluxo(u"TESTE_ENTRADA"_s, u"A02"_s, u"0.004"_s);
    fluxo(u"TESTE_FINAL"_s, u"C"_s, u"5"_s);
    const QStringList folhas = bloco(Q::qdoFluxoCaixaTrimestral, u"fluxoCaixa"_s);
    EXPECT_EQ(folhas,
              (QStringList{u"fluxoCaixa/lancamento/conta=901"_s,
                           u"fluxoCaixa/lancamento/valor=150.0"_s,
                           u"fluxoCaixa/lancamento/conta=902"_s,
                           u"fluxoCaixa/lancamento/valor=0.0"_s}))
        << lista(folhas);
}

// Checks which day ranges of the ageing tables are written, and that the operators' credit is one
// column up to 2017 and two from 2018.
TEST_F(QuadroXml, AgeingDaysAndCreditColumnsByQuarter)
{
    // The last quarter of the old columns and the first of the new. The first pass's rows are
    // still there during the second, so the second also shows that the writer takes only the
    // quarter it is given.
    for (const QString &t : {u"201704"_s, u"201801"_s}) {
        trimestre(t);
        // Nine rows on the asset side, of which only four are written. Each has all three credit
        // amounts, so which of them appears depends on the quarter and not on what is stored.
        for (int dias : {9999, 830, 815, 802, 801, 800, 366, 30, 0})
            linha(u"Idade_Saldo_Ativo_IN24"_s,
                  {{u"dias"_s, dias},
                   {u"individual_pre"_s, u"1"_s},
                   {u"credito_operadoras"_s, u"2"_s},
                   {u"credito_operadoras_pre"_s, u"3"_s},
                   {u"credito_operadoras_pos"_s, u"4"_s}});
        // The liability row with 9999 days must not be written; only the one with 60 days and 8.5
        // is expected.
        linha(u"Idade_Saldo_Passivo_IN24"_s, {{u"dias"_s, 9999}, {u"evento_liquidar"_s, u"9"_s}});
        linha(u"Idade_Saldo_Passivo_IN24"_s, {{u"dias"_s, 60}, {u"evento_liquidar"_s, u"8.5"_s}});
        const QStringList folhas = bloco(Q::qdoidadeSaldo);
        EXPECT_EQ(comPrefixo(folhas, u"idadeSaldo/passivo/vencimento="_s), QStringList{u"60"_s});
        EXPECT_EQ(comPrefixo(folhas, u"idadeSaldo/passivo/eventos="_s), QStringList{u"8.5"_s});
        // "999" stands before "400", so the entries do not follow the order of the printed texts.
        EXPECT_EQ(comPrefixo(folhas, u"idadeSaldo/ativo/vencimento="_s),
                  (QStringList{u"00"_s, u"30"_s, u"999"_s, u"400"_s}))
            << lista(folhas);
        // The passive entries come first.
        EXPECT_TRUE(folhas.first().startsWith(u"idadeSaldo/passivo/"_s));
        if (t == u"201704"_s) {
            // One for each of the four entries written.
            EXPECT_EQ(comPrefixo(folhas, u"idadeSaldo/ativo/credOper="_s).size(), 4);
            EXPECT_TRUE(comPrefixo(folhas, u"idadeSaldo/ativo/credOperPre="_s).isEmpty());
        } else {
            EXPECT_TRUE(comPrefixo(folhas, u"idadeSaldo/ativo/credOper="_s).isEmpty());
            // From 2018 the stored 2 of the single column is ignored, and the 3 and 4 of the split
            // columns are written in its place.
            EXPECT_EQ(comPrefixo(folhas, u"idadeSaldo/ativo/credOperPre="_s).first(), u"3.0"_s);
            EXPECT_EQ(comPrefixo(folhas, u"idadeSaldo/ativo/credOperPos="_s).first(), u"4.0"_s);
        }
    }
}

// A line with sequence 99 is the total and is left out, while an ordinary one keeps its sign: the
// stored -10 is written as -10.0. The account number 1 comes from the template's catalogue, since
// the row itself stores only the identifier LUCROS_DISTRIBUIDOS.
TEST_F(QuadroXml, ProfitAndLossSkipsTheTotal)
{
    trimestre(u"201604"_s);
    linha(u"LUCRO_PREJUIZO"_s,
          {{u"id_identificador"_s, u"LUCROS_DISTRIBUIDOS"_s}, {u"id_sequencia"_s, u"01"_s}, {u"valor"_s, u"-10"_s}});
    // The total gets a catalogue entry of its own, so its absence from the block cannot be put
    // down to an identifier the catalogue does not know.
    m_db.exec(
        {u"insert into TB_LUCRO_PREJUIZO (TB_LUCRO_PREJUIZOID, ID_IDENTIFICADOR, ANO, ID_SEQUENCIA, CODIGO) values "
         u"(90001, 'TESTE_TOTAL', '2016', '99', 99)"_s});
    linha(u"LUCRO_PREJUIZO"_s,
          {{u"id_identificador"_s, u"TESTE_TOTAL"_s}, {u"id_sequencia"_s, u"99"_s}, {u"valor"_s, u"5"_s}});
    const QStringList folhas = bloco(Q::qdoLucroPrejuizo, u"lucrosPrejuizos"_s);
    EXPECT_EQ(folhas,
              (QStringList{u"lucrosPrejuizos/movimentacao/conta=1"_s, u"lucrosPrejuizos/movimentacao/valor=-10.0"_s}))
        << lista(folhas);
}

// Property is written in both quarters, investments only in the 2017 one, although each quarter
// stores one of each.
TEST_F(QuadroXml, GuaranteeAssetsByQuarter)
{
    for (const QString &t : {u"201704"_s, u"201801"_s}) {
        trimestre(t);
        // The two flags differ only in case. Just the capital S counts as yes, so "s" is written
        // as 0 and "S" as 1.
        linha(u"ativo_imobiliario"_s,
              {{u"id_rgi"_s, u"RGI-1"_s},
               {u"rede_propria"_s, u"s"_s},
               {u"assistencial"_s, u"S"_s},
               {u"valor_contabil"_s, u"1000.56"_s}});
        // The quarter serves as the key, which gives the two passes different ones, 201704 and
        // 201801.
        linha(u"ativo_investimento"_s,
              {{u"ativo_investimentoid"_s, t.toInt()},
               {u"codigo_ativo"_s, u"CDB1"_s},
               {u"id_tipo_custodia"_s, u"OUTROS"_s},
               {u"data_emissao"_s, QDate(2017, 1, 2)},
               {u"data_vencimento"_s, QDate(2019, 12, 31)},
               {u"tipo"_s, u"cdb"_s},
               {u"quantidade"_s, u"3"_s},
               {u"preco_unitario"_s, u"1.5"_s},
               {u"valor_contabil"_s, u"4.5"_s},
               {u"cnpjemissor"_s, u"11444777000161"_s}});
        const QStringList folhas = bloco(Q::qdoAtivoVinculado, u"ativoGarantidor"_s);
        QStringList esperado = {u"ativoGarantidor/ativoImobiliario/rgi=RGI-1"_s,
                                u"ativoGarantidor/ativoImobiliario/redePropria=0"_s,
                                u"ativoGarantidor/ativoImobiliario/assistencial=1"_s,
                                u"ativoGarantidor/ativoImobiliario/valorContabil=1000.56"_s};
        // The type attribute of the expected entry ends in Outros, in line with the custody
        // OUTROS. The asset type is put in capitals, "cdb" to "CDB", and dates are written year
        // first.
        if (t == u"201704"_s)
            esperado << u"ativoGarantidor/ativoInvestimento@xsi:type=ativoInvestimentoOutros"_s
                     << u"ativoGarantidor/ativoInvestimento/codigo=CDB1"_s
                     << u"ativoGarantidor/ativoInvestimento/dataEmissao=2017-01-02"_s
                     << u"ativoGarantidor/ativoInvestimento/dataVencimento=2019-12-31"_s
                     << u"ativoGarantidor/ativoInvestimento/quantidade=3.0"_s
                     << u"ativoGarantidor/ativoInvestimento/precoUnitario=1.5"_s
                     << u"ativoGarantidor/ativoInvestimento/valorContabil=4.5"_s
                     << u"ativoGarantidor/ativoInvestimento/emissor=11444777000161"_s
                     << u"ativoGarantidor/ativoInvestimento/custodia=OUTROS"_s
                     << u"ativoGarantidor/ativoInvestimento/tipo=CDB"_s;
        EXPECT_EQ(folhas, esperado) << lista(folhas);
    }
}

// An investment without a due date stops the whole generation by exception instead of leaving the
// element out. The message must name the asset, so the user can find the row.
TEST_F(QuadroXml, InvestmentWithoutADateStopsNamingTheAsset)
{
    trimestre(u"201704"_s);
    linha(u"ativo_investimento"_s,
          {{u"ativo_investimentoid"_s, 1},
           {u"codigo_ativo"_s, u"LFT2025"_s},
           {u"id_tipo_custodia"_s, u"SELIC"_s},
           {u"data_emissao"_s, QDate(2017, 1, 2)}});
    // FAIL inside the try catches the case where nothing is thrown. An exception of another type
    // would not be caught here, and gtest would report it as a failure.
    try {
        bloco(Q::qdoAtivoVinculado, u"ativoGarantidor"_s);
        FAIL() << "no stop";
    } catch (const EGeracaoXMLInterrompida &e) {
        // The field is the XML element's name, while the message for the user speaks of it in
        // words.
        EXPECT_EQ(e.Campo, u"dataVencimento"_s);
        EXPECT_TRUE(e.message().contains(u"\"LFT2025\""_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"data de vencimento"_s)) << e.message().toStdString();
    }
}

// Shows the section without rows and then with one: an entry is written for each eligible column
// whose amount is not zero, so a single row may give several entries.
TEST_F(QuadroXml, CoverageWritesNonZeroColumnsOrThePlaceholder)
{
    trimestre(u"201604"_s);
    // The block is never left empty: without rows one entry with zero codes and a zero amount
    // stands in.
    EXPECT_EQ(bloco(Q::qdoCoberturaAssistencial),
              (QStringList{u"coberturaAssistencial/lancCoberturaAssistencial/plano=IFAL"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/procedimento=0"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/origem=0"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/valor=0.0"_s}));
    // Of this row's columns two survive. The consultation amount of 10 gives codes 0 and 0, and
    // the expenses of 2.5 give 5 and 6. The exam amount is zero, the columns ending in OU and EI
    // do not qualify even with 5 and 6 in them, and the totals are not entries. The grand total of
    // 23.5 is the sum of the four nonzero amounts.
    linha(u"Cobert_Assist"_s,
          {{u"id_conta"_s, u"4111"_s},
           {u"tipo"_s, u"A"_s},
           {u"cobertura"_s, u"X"_s},
           {u"plano"_s, u"IFAL"_s},
           {u"valorconsultarp"_s, u"10.00"_s},
           {u"valorexamerc"_s, u"0"_s},
           {u"valorconsultaou"_s, u"5"_s},
           {u"valorinternei"_s, u"6"_s},
           {u"valordespesascc"_s, u"2.5"_s},
           {u"totaltt"_s, u"23.5"_s},
           {u"totalrp"_s, u"10"_s}});
    // A row whose total is zero is not selected.
    linha(u"Cobert_Assist"_s,
          {{u"id_conta"_s, u"4112"_s},
           {u"tipo"_s, u"B"_s},
           {u"cobertura"_s, u"X"_s},
           {u"plano"_s, u"PCE"_s},
           {u"valorconsultarp"_s, u"7"_s},
           {u"totaltt"_s, u"0"_s}});
    const QStringList folhas = bloco(Q::qdoCoberturaAssistencial);
    EXPECT_EQ(folhas,
              (QStringList{u"coberturaAssistencial/lancCoberturaAssistencial/plano=IFAL"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/procedimento=0"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/origem=0"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/valor=10.0"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/plano=IFAL"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/procedimento=5"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/origem=6"_s,
                           u"coberturaAssistencial/lancCoberturaAssistencial/valor=2.5"_s}))
        << lista(folhas);
}

// Each of the two contract sections has its own placeholder: one names a fixed operator, the other
// the operator being read, with zero lives and a zero amount.
TEST_F(QuadroXml, ContractsWithoutRowsWriteTheirPlaceholders)
{
    trimestre(u"202201"_s, u"ADMIN"_s);
    EXPECT_EQ(bloco(Q::qdoContratoEstipulado),
              (QStringList{u"contratosEstipulados/contrato/operadora=326305"_s,
                           u"contratosEstipulados/contrato/valor=0.0"_s}));
    EXPECT_EQ(bloco(Q::qdoContrato),
              (QStringList{u"contratosEstipulados/contrato/tipoContrato=CES"_s,
                           u"contratosEstipulados/contrato/operadora="_s + kOperadora,
                           u"contratosEstipulados/contrato/quantidadeVidas=0"_s,
                           u"contratosEstipulados/contrato/valor=0.0"_s}));
    contrato();
    // With one row stored the placeholder disappears; it is not written next to real contracts.
    EXPECT_EQ(bloco(Q::qdoContrato),
              (QStringList{u"contratosEstipulados/contrato/tipoContrato=CPE"_s,
                           u"contratosEstipulados/contrato/operadora=111111"_s,
                           u"contratosEstipulados/contrato/quantidadeVidas=25"_s,
                           u"contratosEstipulados/contrato/valor=99.9"_s}));
}

// The sections read what the caller names, never the program's current operator and
// quarter: the filing's ones, and for the sections that have always read the current
// ones (the contracts) those the caller gives; a section without rows names in its
// placeholder the operator it read.
TEST_F(QuadroXml, SectionsReadTheOperatorAndQuarterTheCallerNames)
{
    trimestre(u"202302"_s, u"ADMIN"_s);
    contrato();
    linha(u"CONTRATO_ESTIPULADO"_s,
          {{u"contrato_estipuladoid"_s, 1}, {u"id_operadora_ans"_s, u"222222"_s}, {u"total"_s, u"5"_s}});
    // Points the program at an operator and quarter with no rows. A section that looked there
    // would give its placeholder, or name 999999, and fail the comparison.
    SetCurrent(u"999999"_s, u"201001"_s);
    const QString outra = u"888888"_s;
    const struct {
        // The two pairs are varied separately. When only the current operator is another one,
        // qdoContrato finds nothing and names 888888, while qdoContratoEstipulado still finds
        // 222222. When only the filing's operator is another one, it is the second section that
        // falls back on its fixed 326305.
        TLeituraQuadro lido;
        const char16_t *contrato;
        const char16_t *estipulado;
    } casos[] = {
        {{kOperadora, m_trimestre, kOperadora, m_trimestre}, u"111111", u"222222"},
        {{kOperadora, m_trimestre, outra, m_trimestre}, u"888888", u"222222"},
        {{outra, m_trimestre, kOperadora, m_trimestre}, u"111111", u"326305"},
    };
    for (const auto &c : casos) {
        // The conversion to QString is explicit because the sum may be a string builder
        // expression, which has no toStdString of its own.
        SCOPED_TRACE(QString(c.lido.Operadora + u' ' + c.lido.OperadoraAtual).toStdString());
        EXPECT_EQ(comPrefixo(blocoLido(Q::qdoContrato, c.lido), u"contratosEstipulados/contrato/operadora="_s),
                  QStringList{QString::fromUtf16(c.contrato)});
        EXPECT_EQ(
            comPrefixo(blocoLido(Q::qdoContratoEstipulado, c.lido), u"contratosEstipulados/contrato/operadora="_s),
            QStringList{QString::fromUtf16(c.estipulado)});
    }
}

// Within each plan the first row is written as movement 80 and every later one as 81; the
// numbering starts again at 80 for the second plan.
TEST_F(QuadroXml, GroupingFirstRow80LaterRows81)
{
    trimestre(u"201904"_s);
    // With no rows the section still writes one 80 and one 81 for each plan, four entries in all.
    const QStringList vazio = bloco(Q::qdoAgrupamentoContrato);
    EXPECT_EQ(comPrefixo(vazio, u"agrupamentoContratos/lancAgrupamentoContratos/movimentacao="_s),
              (QStringList{u"80"_s, u"81"_s, u"80"_s, u"81"_s}));
    EXPECT_EQ(comPrefixo(vazio, u"agrupamentoContratos/lancAgrupamentoContratos/plano="_s),
              (QStringList{u"PLA"_s, u"PLA"_s, u"PCE"_s, u"PCE"_s}));
    EXPECT_EQ(comPrefixo(vazio, u"agrupamentoContratos/lancAgrupamentoContratos/contraEmitida="_s).size(), 4);
    for (int i = 1; i <= 3; ++i)
        linha(u"QuadroAnalitico"_s,
              {{u"quadroanaliticoid"_s, i},
               {u"codigo"_s, i},
               {u"vladesaocontraprestacao"_s, i},
               {u"vladesaoccedida"_s, u"0.5"_s},
               {u"vlempresarialevento"_s, u"2"_s}});
    // The row with code -1 must not be written. Were it taken, there would be eight entries
    // instead of the six counted below.
    linha(u"QuadroAnalitico"_s, {{u"quadroanaliticoid"_s, 9}, {u"codigo"_s, -1}, {u"vladesaocontraprestacao"_s, 99}});
    const QStringList folhas = bloco(Q::qdoAgrupamentoContrato);
    EXPECT_EQ(comPrefixo(folhas, u"agrupamentoContratos/lancAgrupamentoContratos/movimentacao="_s),
              (QStringList{u"80"_s, u"81"_s, u"81"_s, u"80"_s, u"81"_s, u"81"_s}));
    EXPECT_EQ(comPrefixo(folhas, u"agrupamentoContratos/lancAgrupamentoContratos/correspCedida="_s).size(), 6);
    // Only the business plans' events were stored. The first three entries, of the membership
    // plans, therefore give zero and the last three give 2.0, which also shows that the plans are
    // written one after the other.
    EXPECT_EQ(comPrefixo(folhas, u"agrupamentoContratos/lancAgrupamentoContratos/eventosConhecidos="_s),
              (QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s, u"2.0"_s, u"2.0"_s, u"2.0"_s}));
}

// Both plans write the same rows, read once: the business plans' values follow the rows
// in the order the membership plans' did.
TEST_F(QuadroXml, GroupingBothPlansFollowOneOrderOfRows)
{
    trimestre(u"201904"_s);
    // Keys run against the codes, 9 down to 5 for codes 1 to 5, so ordering by key and ordering by
    // code give opposite results. Each amount contains the number i, which lets any written value
    // be traced to its row.
    for (int i = 1; i <= 5; ++i)
        linha(u"QuadroAnalitico"_s,
              {{u"quadroanaliticoid"_s, 10 - i},
               {u"codigo"_s, i},
               {u"vladesaocontraprestacao"_s, i},
               {u"vladesaoccedida"_s, QString(QString::number(i) + u".5"_s)},
               {u"vladesaoevento"_s, 100 + i},
               {u"vlempresarialcontraprestacao"_s, 10 * i},
               {u"vlempresarialccedida"_s, QString(QString::number(i) + u".25"_s)},
               {u"vlempresarialevento"_s, 200 + i}});
    const QStringList folhas = bloco(Q::qdoAgrupamentoContrato);
    const QString e = u"agrupamentoContratos/lancAgrupamentoContratos/"_s;
    const QStringList planos = comPrefixo(folhas, e + u"plano="_s);
    const QStringList emitidas = comPrefixo(folhas, e + u"contraEmitida="_s);
    const QStringList cedidas = comPrefixo(folhas, e + u"correspCedida="_s);
    const QStringList eventos = comPrefixo(folhas, e + u"eventosConhecidos="_s);
    // ASSERT here and on the sizes below, because the loop indexes the lists up to position 9 and
    // must not run on shorter ones.
    ASSERT_EQ(planos,
              (QStringList{
                  u"PLA"_s, u"PLA"_s, u"PLA"_s, u"PLA"_s, u"PLA"_s, u"PCE"_s, u"PCE"_s, u"PCE"_s, u"PCE"_s, u"PCE"_s}));
    ASSERT_EQ(emitidas.size(), 10);
    ASSERT_EQ(cedidas.size(), 10);
    ASSERT_EQ(eventos.size(), 10);
    QSet<QString> linhas;
    // The order of the rows is not prescribed, only that both halves share it. If position r holds
    // 3.0, the same place must show 3.5 and 103.0, and five places on 30.0, 3.25 and 203.0.
    for (int r = 0; r < 5; ++r) {
        // The row's number, from its membership value.
        const int i = int(emitidas[r].toDouble());
        // Collecting the values proves that five different rows were written; one row repeated
        // five times would pass the checks inside the loop.
        linhas.insert(emitidas[r]);
        EXPECT_EQ(cedidas[r], QString::number(i) + u".5"_s);
        EXPECT_EQ(eventos[r], QString::number(100 + i) + u".0"_s);
        EXPECT_EQ(emitidas[5 + r], QString::number(10 * i) + u".0"_s) << lista(folhas);
        EXPECT_EQ(cedidas[5 + r], QString::number(i) + u".25"_s);
        EXPECT_EQ(eventos[5 + r], QString::number(200 + i) + u".0"_s);
    }
    EXPECT_EQ(linhas.size(), 5);
    EXPECT_EQ(comPrefixo(folhas, e + u"movimentacao="_s),
              (QStringList{u"80"_s, u"81"_s, u"81"_s, u"81"_s, u"81"_s, u"80"_s, u"81"_s, u"81"_s, u"81"_s, u"81"_s}));
}

// The ceded amount is stored, and yet its element is missing in a 2018 quarter, so what decides is
// the layout of the quarter and not the data.
TEST_F(QuadroXml, GroupingBefore2019HasNoCededColumn)
{
    trimestre(u"201804"_s);
    linha(u"QuadroAnalitico"_s, {{u"quadroanaliticoid"_s, 1}, {u"codigo"_s, 1}, {u"vladesaoccedida"_s, u"0.5"_s}});
    EXPECT_TRUE(
        comPrefixo(bloco(Q::qdoAgrupamentoContrato), u"agrupamentoContratos/lancAgrupamentoContratos/correspCedida="_s)
            .isEmpty());
}

TEST_F(QuadroXml, EventualIntercambioInThreePasses)
{
    trimestre(u"201704"_s);
    // Inserted in the reverse of the expected order: the passes go by type, R, then P, then F,
    // whatever the order of storing.
    for (const auto &[tipo, registro, id] : std::initializer_list<std::tuple<QString, QString, int>>{
             {u"F"_s, u"333333"_s, 1}, {u"P"_s, u"222222"_s, 2}, {u"R"_s, u"111111"_s, 3}})
        linha(u"Intercambio_Eventual"_s,
              {{u"id"_s, id},
               {u"tipo"_s, tipo},
               {u"registrooperadora"_s, registro},
               {u"datavencimento"_s, QDate(2017, 12, 5)},
               {u"saldointercambio"_s, u"1.25"_s},
               {u"tipocobertura"_s, u"M"_s}});
    const QStringList folhas = bloco(Q::qdoIntercambioEventual, u"intercambioEventual"_s);
    // Entries still to be invoiced have only the balance and the kind of assistance. Their
    // operator and due date are stored like the others' but not written.
    EXPECT_EQ(folhas,
              (QStringList{u"intercambioEventual/aReceber/saldo=1.25"_s,
                           u"intercambioEventual/aReceber/assistencia=M"_s,
                           u"intercambioEventual/aReceber/operadora=111111"_s,
                           u"intercambioEventual/aReceber/dataVencimento=2017-12-05"_s,
                           u"intercambioEventual/aPagar/saldo=1.25"_s,
                           u"intercambioEventual/aPagar/assistencia=M"_s,
                           u"intercambioEventual/aPagar/operadora=222222"_s,
                           u"intercambioEventual/aPagar/dataVencimento=2017-12-05"_s,
                           u"intercambioEventual/aFaturar/saldo=1.25"_s,
                           u"intercambioEventual/aFaturar/assistencia=M"_s}))
        << lista(folhas);
}

// Goes from no header to a header with uneven months: quarter 201603 covers July to September
// 2016, with five rows in the first month, four in the second and none in the third.
TEST_F(QuadroXml, ReceivablesFiveProvisionsThenEveryRowAgain)
{
    trimestre(u"201603"_s);
    const QStringList semCabecalho = bloco(Q::qdoContraprestacaoReceber);
    // Without a header row the block still has its attribute, as false, and the three months of
    // the quarter with nothing under them.
    EXPECT_EQ(semCabecalho,
              (QStringList{u"contraprestacaoReceber@receitaProRata=false"_s,
                           u"contraprestacaoReceber/movContraprestacaoReceber/mes=2016-07"_s,
                           u"contraprestacaoReceber/movContraprestacaoReceber/mes=2016-08"_s,
                           u"contraprestacaoReceber/movContraprestacaoReceber/mes=2016-09"_s}))
        << lista(semCabecalho);

    // Stored with InsertRow because this table names its keys operadoraid and trimestreid, which
    // linha would not fill. The S becomes the attribute's "true".
    InsertRow(u"CPReceber"_s,
              {{u"cpreceberid"_s, 7},
               {u"operadoraid"_s, kOperadora},
               {u"trimestreid"_s, m_trimestre},
               {u"receitaprorata"_s, u"S"_s}});
    // The movement rows refer to the catalogue by identifier. Reading real ones for the quarter's
    // year, in code order, keeps the test free of fixed identifiers.
    TKVQueryPtr ids = KVData::CreateQuery(
        u"select first 6 identificador from MovimentacaoDIOPS where ano = '2016' order by codigo"_s,
        true,
        u"ler o catálogo"_s);
    QStringList identificadores;
    for (; !ids->Eof(); ids->Next())
        identificadores << ids->FieldValue(0).toString();
    ASSERT_EQ(identificadores.size(), 6);
    // One counter runs through both loops, so the August rows do not repeat July's keys.
    qint64 chave = 1;
    // July: five movement rows; August: four.
    for (int i = 0; i < 5; ++i)
        InsertRow(u"CPReceberLancamento"_s,
                  {{u"cpreceberlancamentoid"_s, chave++},
                   {u"cpreceberid"_s, 7},
                   {u"anomes"_s, u"201607"_s},
                   {u"identificador"_s, identificadores[i]},
                   {u"provisionadoindividual"_s, u"1"_s},
                   {u"contraprestacaoindividual"_s, u"2"_s}});
    // One row fewer than July and no amounts. These four give only provisions, at zero, with no
    // second pass.
    for (int i = 0; i < 4; ++i)
        InsertRow(u"CPReceberLancamento"_s,
                  {{u"cpreceberlancamentoid"_s, chave++},
                   {u"cpreceberid"_s, 7},
                   {u"anomes"_s, u"201608"_s},
                   {u"identificador"_s, identificadores[i]}});
    const QStringList folhas = bloco(Q::qdoContraprestacaoReceber);
    EXPECT_EQ(folhas.first(), u"contraprestacaoReceber@receitaProRata=true"_s);
    QStringList entradas;
    // Reduces the block to the sequence of months and individual plan amounts. From a path ending
    // in "provisionado/planosIndividuais=1.0", the third part and the text after "=" give
    // "provisionado=1.0".
    for (const QString &f : folhas)
        if (f.endsWith(u"/mes=2016-07"_s) || f.endsWith(u"/mes=2016-08"_s) || f.endsWith(u"/mes=2016-09"_s))
            entradas << f.right(7);
        else if (f.contains(u"/planosIndividuais="_s))
            entradas << f.section(u'/', 2, 2) + u'=' + f.section(u'=', 1);
    // July's five rows appear first as provisions and then all five again as considerations.
    // August stops after its four provisions, and September is a bare month.
    EXPECT_EQ(entradas,
              (QStringList{u"2016-07"_s,
                           u"provisionado=1.0"_s,
                           u"provisionado=1.0"_s,
                           u"provisionado=1.0"_s,
                           u"provisionado=1.0"_s,
                           u"provisionado=1.0"_s,
                           u"contraprestacao=2.0"_s,
                           u"contraprestacao=2.0"_s,
                           u"contraprestacao=2.0"_s,
                           u"contraprestacao=2.0"_s,
                           u"contraprestacao=2.0"_s,
                           u"2016-08"_s,
                           u"provisionado=0.0"_s,
                           u"provisionado=0.0"_s,
                           u"provisionado=0.0"_s,
                           u"provisionado=0.0"_s,
                           u"2016-09"_s}))
        << lista(folhas);
}

// The months of the quarter are written even when there is nothing to pass on, so the block is
// three months without movements.
TEST_F(QuadroXml, RepassarMonthsOfTheQuarter)
{
    trimestre(u"201603"_s, u"ADMIN"_s);
    const QStringList folhas = bloco(Q::qdoContraprestacaoRepassar);
    EXPECT_EQ(folhas,
              (QStringList{u"contraprestacaoRepassar/segContraprestacaoRepassar/mes=2016-07"_s,
                           u"contraprestacaoRepassar/segContraprestacaoRepassar/mes=2016-08"_s,
                           u"contraprestacaoRepassar/segContraprestacaoRepassar/mes=2016-09"_s}))
        << lista(folhas);
}

// Rows 115 and 116 store the same amounts and differ only in the item. For 116 the net and
// received amounts are written as zero in both plans, while the overdue and falling due ones are
// kept.
TEST_F(QuadroXml, CoveragePeriodItem116WritesNoNetOrReceived)
{
    trimestre(u"201904"_s);
    for (const auto &[id, identificador] : std::initializer_list<std::pair<int, QString>>{{1, u"115"_s}, {2, u"116"_s}})
        linha(u"CPPERIODOCOBERTURA"_s,
              {{u"cpperiodocoberturaid"_s, id},
               {u"identificador"_s, identificador},
               {u"mvaloremitido"_s, u"10"_s},
               {u"mvalorrecebido"_s, u"9"_s},
               {u"mvalorvencido"_s, u"1"_s},
               {u"fvaloremitido"_s, u"20"_s},
               {u"fvalorvencer"_s, u"3"_s}});
    const QStringList folhas = bloco(Q::qdoContraPrestacaoPecuniaria);
    const QString e = u"contraprestacoesPecuniarias/lancContraprestacoesPecuniarias/"_s;
    // Both rows are written for one plan before the other starts, so two rows give four entries.
    // PIF takes the columns starting with m and PCJ those starting with f.
    EXPECT_EQ(comPrefixo(folhas, e + u"plano="_s), (QStringList{u"PIF"_s, u"PIF"_s, u"PCJ"_s, u"PCJ"_s}));
    EXPECT_EQ(comPrefixo(folhas, e + u"cobertura="_s), (QStringList{u"115"_s, u"116"_s, u"115"_s, u"116"_s}));
    EXPECT_EQ(comPrefixo(folhas, e + u"valorLiquido="_s), (QStringList{u"10.0"_s, u"0.0"_s, u"20.0"_s, u"0.0"_s}));
    // The received amount of the second plan is zero for item 115 as well, simply because no such
    // value was stored.
    EXPECT_EQ(comPrefixo(folhas, e + u"valorRecebido="_s), (QStringList{u"9.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s}));
    EXPECT_EQ(comPrefixo(folhas, e + u"valorVencido="_s), (QStringList{u"1.0"_s, u"1.0"_s, u"0.0"_s, u"0.0"_s}));
    EXPECT_EQ(comPrefixo(folhas, e + u"valorVencer="_s), (QStringList{u"0.0"_s, u"0.0"_s, u"3.0"_s, u"3.0"_s}));
}

// Without rows the block is an empty element, not a placeholder entry and not a missing block.
TEST_F(QuadroXml, CommonFundsEmptyLeafOrTypedEntries)
{
    trimestre(u"201904"_s);
    EXPECT_EQ(bloco(Q::qdoFundosComuns), QStringList{u"fundosComuns="_s});
    linha(u"COMPOSICAOPFCDA"_s,
          {{u"composicaopfcdaid"_s, 1},
           {u"partfundo"_s, u"FCA"_s},
           {u"programafundo"_s, u"P1"_s},
           {u"saldocredor"_s, u"1"_s},
           {u"identificador"_s, u"111111"_s}});
    linha(u"COMPOSICAOPFCDA"_s,
          {{u"composicaopfcdaid"_s, 2},
           {u"partfundo"_s, u"FCP"_s},
           {u"programafundo"_s, u"P2"_s},
           {u"saldodevedor"_s, u"2"_s},
           {u"identificador"_s, u"11444777000161"_s}});
    const QStringList folhas = bloco(Q::qdoFundosComuns);
    // The kind of participation selects the entry's type: FCA gives the administrator's and FCP
    // the participant's. The type in turn decides which element takes the identifier, as the two
    // expectations below show.
    EXPECT_EQ(comPrefixo(folhas, u"fundosComuns/lancFundosComuns@xsi:type="_s),
              (QStringList{u"lancFundosComunsAdmOperadora"_s, u"lancFundosComunsPartOperadora"_s}));
    EXPECT_EQ(comPrefixo(folhas, u"fundosComuns/lancFundosComuns/registroAns="_s), QStringList{u"111111"_s});
    EXPECT_EQ(comPrefixo(folhas, u"fundosComuns/lancFundosComuns/regANSCnpj="_s), QStringList{u"11444777000161"_s});
}

// Writing this section can change the database: when the accounts hold a positive balance and no
// segregation row exists, one is stored. The XML is all zeros either way, so only the row count
// tells the two cases apart.
TEST_F(QuadroXml, SegregationStoresAZeroRowWhenTheAccountsHoldABalance)
{
    trimestre(u"201904"_s);
    // Without a positive balance on the accounts: zeros, not large.
    linha(u"balancete"_s, {{u"id_conta"_s, u"21111102"_s}, {u"saldo_final"_s, u"0"_s}});
    EXPECT_EQ(bloco(Q::qdoSegregacaoPESL),
              (QStringList{u"saldoProvEventosSinistrosLiq@grandePorte=false"_s,
                           u"saldoProvEventosSinistrosLiq/eventosSinistrosAte=0.0"_s,
                           u"saldoProvEventosSinistrosLiq/eventosSinistrosPos=0.0"_s,
                           u"saldoProvEventosSinistrosLiq/eventosSinistrosCorrespAte=0.0"_s,
                           u"saldoProvEventosSinistrosLiq/eventosSinistrosCorrespPos=0.0"_s}));
    // A zero balance on the account is not enough for a row to be created.
    EXPECT_EQ(m_db.rowCount(u"Segregacao"_s), 0);

    m_db.exec({u"update balancete set saldo_final = 1 where id_conta = '21111102'"_s});
    const QStringList folhas = bloco(Q::qdoSegregacaoPESL);
    EXPECT_EQ(m_db.rowCount(u"Segregacao"_s), 1);
    EXPECT_EQ(comPrefixo(folhas, u"saldoProvEventosSinistrosLiq/"_s),
              (QStringList{u"eventosSinistrosAte=0.0"_s,
                           u"eventosSinistrosPos=0.0"_s,
                           u"eventosSinistrosCorrespAte=0.0"_s,
                           u"eventosSinistrosCorrespPos=0.0"_s}));
}

// The size flag turns true at exactly 100000 beneficiaries; 99999 is still false.
TEST_F(QuadroXml, SegregationLargeFromOneHundredThousand)
{
    trimestre(u"201804"_s);
    linha(u"balancete"_s, {{u"id_conta"_s, u"21111902"_s}, {u"saldo_final"_s, u"5"_s}});
    // With a row already stored the amounts come from it, so the 3 appears in the XML as 3.0.
    linha(u"Segregacao"_s, {{u"valor_ate_30dias"_s, u"3"_s}, {u"valor_mais_30dias"_s, u"2"_s}});
    for (const auto &[quantidade, grande] :
         std::initializer_list<std::pair<int, QString>>{{99999, u"false"_s}, {100000, u"true"_s}}) {
        // Cleared on each round, since both rounds insert under the same key. The count belongs to
        // exercise 2017 while the quarter is in 2018, so the size is judged by the year before.
        m_db.exec({u"delete from Segregacao_Beneficiario"_s,
                   u"insert into Segregacao_Beneficiario (segregacao_beneficiarioid, id_operadora, id_exercicio, "
                   u"qtd_beneficiario) values (1, '%1', '2017', %2)"_s.arg(kOperadora)
                       .arg(quantidade)});
        const QStringList folhas = bloco(Q::qdoSegregacaoPESL);
        EXPECT_EQ(folhas.first(), u"saldoProvEventosSinistrosLiq@grandePorte="_s + grande) << quantidade;
        EXPECT_EQ(comPrefixo(folhas, u"saldoProvEventosSinistrosLiq/eventosSinistrosAte="_s), QStringList{u"3.0"_s});
    }
}

// One stored row is spread over three entries, one for each kind of attendance, in the fixed order
// PSUS, PCPO, PCAO.
TEST_F(QuadroXml, PeslBalanceThreeEntriesPerRow)
{
    trimestre(u"202201"_s);
    linha(u"SALDO_PESL"_s,
          {{u"saldo_pesl_id"_s, 1},
           {u"contrato"_s, u"PCE"_s},
           {u"aviso"_s, u"A30"_s},
           {u"valor_psus"_s, u"1"_s},
           {u"valor_pcpo"_s, u"2"_s},
           {u"valor_pcao"_s, u"3"_s}});
    const QStringList folhas = bloco(Q::qdoSaldoPESL);
    EXPECT_EQ(comPrefixo(folhas, u"saldoProvEventosSinistrosLiq/lancSaldoProvEventosSinistrosLiq/atendimento="_s),
              (QStringList{u"PSUS"_s, u"PCPO"_s, u"PCAO"_s}));
    EXPECT_EQ(comPrefixo(folhas, u"saldoProvEventosSinistrosLiq/lancSaldoProvEventosSinistrosLiq/valor="_s),
              (QStringList{u"1.0"_s, u"2.0"_s, u"3.0"_s}));
}

// The same quadro uses other element names from one layout year to the next, both for the block
// and for its months, while the part below the month stays the same.
TEST_F(QuadroXml, PeslMovementElementsByLayoutYear)
{
    // The trailing underscore keeps the variable from hiding the fixture's method of the same
    // name, which is called inside the loop.
    for (const auto &[t, bloco_, mes] : std::initializer_list<std::tuple<QString, QString, QString>>{
             {u"201604"_s, u"movProvEventosSinistrosLiq"_s, u"provEventosSinistrosLiq"_s},
             {u"201704"_s, u"eventosIndenizaveis"_s, u"lancEventosIndenizaveis"_s}}) {
        trimestre(t);
        const QStringList folhas = bloco(Q::qdoMovimentacaoPESL);
        ASSERT_FALSE(folhas.isEmpty()) << t.toStdString();
        EXPECT_TRUE(folhas.first().startsWith(bloco_ + u'/' + mes + u"/mes="_s)) << lista(folhas);
        // Without stored movement every month lists the year's codes with 0.0.
        EXPECT_TRUE(comPrefixo(folhas, bloco_ + u'/' + mes + u"/prePagamento/valor="_s).size() > 0);
        const QStringList valores = comPrefixo(folhas, bloco_ + u'/' + mes + u"/prePagamento/valor="_s);
        // As a set the values collapse to one, which shows that every listed code is zero without
        // fixing how many codes the year has.
        EXPECT_EQ(QSet<QString>(valores.begin(), valores.end()), QSet<QString>{u"0.0"_s});
    }
}

// The months are read by one run of one statement: each month gets its own rows, a month
// without any gets every code at zero, also between two that have rows.
TEST_F(QuadroXml, PeslMovementEachMonthWritesItsOwnRows)
{
    trimestre(u"201704"_s);
    // The registration date sets how far back the months go: the list expected below runs from
    // December back to July 2017, the month of this date.
    m_db.exec({u"update operadora set DTRegistro = '2017-07-01'"_s});
    int chave = 1;
    for (const auto &[mes, codigo, valor] : std::initializer_list<std::tuple<QString, int, QString>>{
             {u"201712"_s, 33, u"5.5"_s}, {u"201712"_s, 34, u"1"_s}, {u"201710"_s, 33, u"6.25"_s}})
        m_db.exec({u"insert into MovEventoIndenizavel (MovEventoIndenizavelID, ID_Operadora, AnoMes, Valor, "
                   u"Identificador) select %1, '%2', '%3', %4, identificador from MovimentacaoDIOPS where ano = "
                   u"'2017' and codigo = %5"_s.arg(chave++)
                       .arg(kOperadora, mes, valor)
                       .arg(codigo)});
    const QStringList folhas = bloco(Q::qdoMovimentacaoPESL);
    const auto [meses, entradas] = lancamentosPorMes(folhas, u"eventosIndenizaveis/lancEventosIndenizaveis"_s);
    EXPECT_EQ(meses, (QStringList{u"2017-12"_s, u"2017-11"_s, u"2017-10"_s, u"2017-09"_s, u"2017-08"_s, u"2017-07"_s}))
        << lista(folhas);
    // A month with rows lists just those, without filling the remaining codes with zeros.
    EXPECT_EQ(entradas.value(u"2017-12"_s), (QStringList{u"33=5.5"_s, u"34=1.0"_s}));
    EXPECT_EQ(entradas.value(u"2017-10"_s), QStringList{u"33=6.25"_s});
    for (const QString &semLinhas : {u"2017-11"_s, u"2017-09"_s, u"2017-07"_s}) {
        const QStringList zerados = entradas.value(semLinhas);
        // The zero list comes from the catalogue. Asking for more than two entries guards the
        // check that follows, since all_of is true for an empty list.
        EXPECT_GT(zerados.size(), 2) << semLinhas.toStdString();
        EXPECT_TRUE(std::all_of(zerados.begin(), zerados.end(), [](const QString &e) { return e.endsWith(u"=0.0"_s); }))
            << semLinhas.toStdString() << ": " << lista(zerados);
    }
}

// With no stored rate the section declares no methodology and a rate of zero; it does not
// disappear.
TEST_F(QuadroXml, DefaultRateWithoutRow)
{
    trimestre(u"202201"_s, u"ADMIN"_s);
    EXPECT_EQ(bloco(Q::qdoInadimplenciaAdmbn),
              (QStringList{u"inadimplenciaADMBN/lancInadimplenciaADMBN/possuiMetodologia=0"_s,
                           u"inadimplenciaADMBN/lancInadimplenciaADMBN/percentualApurado=0.0"_s}));
}

TEST_F(QuadroXml, CrcCreditsNineFieldsFundsFive)
{
    trimestre(u"202101"_s, u"ADMIN"_s);
    // Unlike the sections with placeholders, these two write nothing at all when there are no
    // rows.
    EXPECT_TRUE(bloco(Q::qdoCreditosDebitosCRC).isEmpty());
    EXPECT_TRUE(bloco(Q::qdoFundosInvestimentosCRC).isEmpty());
    // Only the first and last of the amounts are stored. All nine entries are expected anyway, so
    // a missing amount does not drop its entry.
    linha(u"CREDITOS_DEBITOS_CRC"_s,
          {{u"creditos_debitos_crc_id"_s, 1},
           {u"registro_ans"_s, u"111111"_s},
           {u"vl_campo2"_s, u"2"_s},
           {u"vl_campo10"_s, u"10"_s}});
    linha(u"FUNDOS_INVESTIMENTOS_CRC"_s, {{u"fundos_investimentos_crc_id"_s, 1}, {u"vl_campo1"_s, u"1"_s}});
    const QStringList creditos = bloco(Q::qdoCreditosDebitosCRC);
    const QString e = u"creditosDebitosCRC/lancOperadoraCreditosDebitosCRC/"_s;
    EXPECT_EQ(comPrefixo(creditos, e + u"operadora="_s), QStringList{u"111111"_s});
    // Numeric order of the columns: CAMPO10 comes last, where ordering by text would put it first.
    EXPECT_EQ(comPrefixo(creditos, e + u"lancCreditosDebitosCRC/movimentacao="_s),
              (QStringList{u"CAMPO2"_s,
                           u"CAMPO3"_s,
                           u"CAMPO4"_s,
                           u"CAMPO5"_s,
                           u"CAMPO6"_s,
                           u"CAMPO7"_s,
                           u"CAMPO8"_s,
                           u"CAMPO9"_s,
                           u"CAMPO10"_s}));
    EXPECT_EQ(comPrefixo(creditos, e + u"lancCreditosDebitosCRC/valor="_s).first(), u"2.0"_s);
    EXPECT_EQ(comPrefixo(creditos, e + u"lancCreditosDebitosCRC/valor="_s).last(), u"10.0"_s);
    EXPECT_EQ(comPrefixo(bloco(Q::qdoFundosInvestimentosCRC),
                         u"fundosInvestimentosCRC/lancFundosInvestimentosCRC/movimentacao="_s),
              (QStringList{u"CAMPO1"_s, u"CAMPO2"_s, u"CAMPO3"_s, u"CAMPO4"_s, u"CAMPO5"_s}));
}

// Follows one row through the section's conversions, after checking that no row means no block.
TEST_F(QuadroXml, MarketRiskRow)
{
    trimestre(u"202302"_s, u"ADMIN"_s);
    EXPECT_TRUE(bloco(Q::qdoRiscoMercado).isEmpty());
    m_db.exec({u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('121110001', 'CONTA DE TESTE')"_s});
    linha(u"RISCO_MERCADO"_s,
          {{u"risco_mercado_id"_s, 1},
           {u"conta_contabil"_s, u"121110001"_s},
           {u"valor"_s, u"12.345"_s},
           {u"sinal"_s, u"-"_s},
           {u"prazo_medio"_s, 7},
           {u"indexador"_s, u"pr\u00E9-fixado"_s}});
    // The quarter 202302 is split into the year 2023 and the quarter 2. The stored minus sign
    // becomes N, the term 7 becomes 007, and the amount 12.345 comes out as 12.35.
    EXPECT_EQ(bloco(Q::qdoRiscoMercado),
              (QStringList{u"quadroRiscoMercado/lancQuadroRiscoMercado/nrAnoReferencia=2023"_s,
                           u"quadroRiscoMercado/lancQuadroRiscoMercado/tpTrimestreReferencia=2"_s,
                           u"quadroRiscoMercado/lancQuadroRiscoMercado/cdContaContabil=121110001"_s,
                           u"quadroRiscoMercado/lancQuadroRiscoMercado/vlValor=12.35"_s,
                           u"quadroRiscoMercado/lancQuadroRiscoMercado/tpSinal=N"_s,
                           u"quadroRiscoMercado/lancQuadroRiscoMercado/vlPrazoPonderadoFluxo=007"_s,
                           u"quadroRiscoMercado/lancQuadroRiscoMercado/tpIndexador=PRE"_s}));
}

// Flags stored as S and N are written as 1 and 0.
TEST_F(QuadroXml, LiabilityAdequacyFlags)
{
    trimestre(u"201904"_s);
    linha(u"TAP"_s,
          {{u"tapid"_s, 1},
           {u"sequencial"_s, 1},
           {u"tipoagregacaocontrato"_s, u"IND"_s},
           {u"ajustebiometrico"_s, u"N"_s},
           {u"utilizafaixaetaria"_s, u"S"_s},
           {u"metodointerpolacao"_s, u"Linear – cúbica"_s},
           {u"taxacancelamento"_s, u"1.5"_s}});
    const QStringList folhas = bloco(Q::qdoTAP);
    const QString e = u"testeAdequacaoPassivo/lancTesteAdequacaoPassivo/"_s;
    EXPECT_EQ(comPrefixo(folhas, e + u"ajusteTabuaBiometrica="_s), QStringList{u"0"_s});
    EXPECT_EQ(comPrefixo(folhas, e + u"utilizacaoFaixaEtaria="_s), QStringList{u"1"_s});
    EXPECT_EQ(comPrefixo(folhas, e + u"percentTxCancContratos="_s), QStringList{u"1.5"_s});
    // Free text is made plain before it is written: the dash becomes a hyphen and the accent is
    // dropped.
    EXPECT_EQ(comPrefixo(folhas, e + u"metodoInterpolacao="_s), QStringList{u"Linear - cubica"_s});
}

// Two conditions must hold at once, the cooperative flag and an account 1319 in the trial balance.
// The tax row is stored from the beginning, so the empty results come from the conditions and not
// from a lack of data.
TEST_F(QuadroXml, In20OnlyForCooperativesWithAccount1319)
{
    trimestre(u"201904"_s, u"COOPM"_s);
    linha(u"Tributo_Conta"_s,
          {{u"id_conta"_s, u"131911"_s}, {u"dtcompetencia"_s, QDate(2019, 12, 31)}, {u"valorinicialtrim"_s, u"1"_s}});
    // Without account 1319 nothing is written.
    EXPECT_TRUE(bloco(Q::qdoIN20, QString(), true).isEmpty());
    // The balance is zero on purpose: it is enough that the account exists.
    linha(u"balancete"_s, {{u"id_conta"_s, u"1319"_s}, {u"saldo_final"_s, u"0"_s}});
    // Not a cooperative: nothing either.
    EXPECT_TRUE(bloco(Q::qdoIN20, QString(), false).isEmpty());
    // No current-account rows: only the tax liabilities.
    EXPECT_EQ(bloco(Q::qdoIN20, QString(), true),
              (QStringList{u"tributoPassivo/lancTributoPassivo/codigo=131911"_s,
                           u"tributoPassivo/lancTributoPassivo/dataCompetencia=2019-12-31"_s,
                           u"tributoPassivo/lancTributoPassivo/valorInicial=1.0"_s,
                           u"tributoPassivo/lancTributoPassivo/valorPago=0.0"_s,
                           u"tributoPassivo/lancTributoPassivo/valorAtualMone=0.0"_s,
                           u"tributoPassivo/lancTributoPassivo/valorSaldoFinal=0.0"_s}));
    linha(u"Tributo_Saldo"_s,
          {{u"id_conta"_s, u"131911"_s},
           {u"sequencia"_s, 1},
           {u"tipoimposto"_s, u"IR"_s},
           {u"nomeimposto"_s, u"Imposto"_s},
           {u"datacompetencia"_s, QDate(2019, 10, 1)},
           // The engine's zero date, which older imports stored for no date.
           {u"dataadesaorefis"_s, QDate(1899, 12, 30)},
           {u"qtdeparcelas"_s, 0},
           {u"qtdeparcelasdevidas"_s, 3}});
    const QStringList folhas = bloco(Q::qdoIN20, QString(), true);
    const QStringList conta = comPrefixo(folhas, u"contaCorrenteCooperado/lancContaCorrenteCooperado/"_s);
    // Neither the zero date nor the instalment count of zero gives an element, while the amounts
    // that were not stored are written as 0.0. The three instalments due are written as a whole
    // number.
    EXPECT_EQ(conta,
              (QStringList{u"tipoImposto=IR"_s,
                           u"nomeImposto=Imposto"_s,
                           u"dataCompetencia=2019-10-01"_s,
                           u"valorTotalFinanciado=0.0"_s,
                           u"valorTotalPago=0.0"_s,
                           u"valorSaldoTrim=0.0"_s,
                           u"qtdeParcelasDevidas=3"_s,
                           u"valorPagoTrim=0.0"_s,
                           u"valorAtualMone=0.0"_s,
                           u"valorSaldoFinalTrim=0.0"_s}))
        << lista(folhas);
    // The tax liabilities are still written when there are current-account rows; one part does not
    // replace the other.
    EXPECT_EQ(comPrefixo(folhas, u"tributoPassivo/lancTributoPassivo/codigo="_s), QStringList{u"131911"_s});
}

// The row with code -1 has an amount of 9 that must not reach the XML. The other row's two amounts
// go to separate elements, 4 to the events and 5 to the other expenses.
TEST_F(QuadroXml, CoResponsibilitySegregationSkipsTheTemplateRow)
{
    trimestre(u"201804"_s);
    linha(u"SEGREGACAOCORRESP"_s, {{u"segregacaocorrespid"_s, 1}, {u"codigo"_s, -1}, {u"peona"_s, u"9"_s}});
    linha(u"SEGREGACAOCORRESP"_s,
          {{u"segregacaocorrespid"_s, 2}, {u"codigo"_s, 3}, {u"despesaesavisado"_s, u"4"_s}, {u"peona"_s, u"5"_s}});
    EXPECT_EQ(bloco(Q::qdoSegregacaoCorresp),
              (QStringList{u"eventoCorresponsabilidade/lancEventoCorresponsabilidade/movimentacao=3"_s,
                           u"eventoCorresponsabilidade/lancEventoCorresponsabilidade/despesasEventos=4.0"_s,
                           u"eventoCorresponsabilidade/lancEventoCorresponsabilidade/despesasOutros=5.0"_s}));
}

// Another section whose writing stores data: the missing row is created, and later runs must find
// it and not add a second one.
TEST_F(QuadroXml, CapitalModelRowCreatedWhenMissing)
{
    trimestre(u"201904"_s);
    // Amounts have a decimal, "0.0", while the two beneficiary counts are written as integers,
    // "0".
    EXPECT_EQ(bloco(Q::qdoModeloPadraoCapital),
              (QStringList{u"modeloPadraoCapital/lancModeloPadraoCapital/contrapBenefRemissaoTemp=0.0"_s,
                           u"modeloPadraoCapital/lancModeloPadraoCapital/contrapBenefRemissaoVital=0.0"_s,
                           u"modeloPadraoCapital/lancModeloPadraoCapital/benefRemissaoTemp=0"_s,
                           u"modeloPadraoCapital/lancModeloPadraoCapital/benefRemissaoVital=0"_s,
                           u"modeloPadraoCapital/lancModeloPadraoCapital/despBenefRemissaoTemp=0.0"_s,
                           u"modeloPadraoCapital/lancModeloPadraoCapital/despBenefRemissaoVital=0.0"_s}));
    EXPECT_EQ(m_db.rowCount(u"ModeloPadraoCapital"_s), 1);
    // Changes the row the first run created, so the second run proves that it reads the stored row
    // back instead of starting again from zeros.
    m_db.exec({u"update ModeloPadraoCapital set benefRemissaoTemp = 12, contrapBenefRemissaoVital = 1234.567"_s});
    const QStringList folhas = bloco(Q::qdoModeloPadraoCapital);
    EXPECT_EQ(comPrefixo(folhas, u"modeloPadraoCapital/lancModeloPadraoCapital/benefRemissaoTemp="_s),
              QStringList{u"12"_s});
    EXPECT_EQ(comPrefixo(folhas, u"modeloPadraoCapital/lancModeloPadraoCapital/contrapBenefRemissaoVital="_s),
              QStringList{u"1234.57"_s});
    EXPECT_EQ(m_db.rowCount(u"ModeloPadraoCapital"_s), 1);
}

// Compares a quarter on each side of a change in the codes: code 50 is listed before 202201 and no
// longer from then on, while 79 is left out in both.
TEST_F(QuadroXml, CededCoResponsibilityMonthsAndCodes)
{
    for (const QString &t : {u"201904"_s, u"202201"_s}) {
        SCOPED_TRACE(t.toStdString());
        trimestre(t);
        // The last month of the quarter, 201912 for 201904. The block starts at it and goes
        // backwards.
        const QString ultimo = TCompetenciaTrimestral::ConverterParaMensal(t);
        // The month rows are created on the way; then two of them get values.
        bloco(Q::qdoCorresponsabilidadeCedida);
        // An UPDATE that matches no row raises no error, so these depend on the rows created by
        // the run just before. Values are given to the codes that may be left out as well, to show
        // that even a nonzero amount does not bring them back.
        for (const auto &[codigo, valor] :
             std::initializer_list<std::pair<int, const char *>>{{33, "5.5"}, {50, "6"}, {79, "7"}})
            m_db.exec(
                {u"update CORRESPCEDIDA set valor = %1 where id_operadora = '%2' and anomes = '%3' and identificador = "
                 u"(select identificador from MovimentacaoDIOPS where ano = '%4' and codigo = %5)"_s
                     .arg(QString::fromLatin1(valor), kOperadora, ultimo, t.left(4))
                     .arg(codigo)});
        const QStringList folhas = bloco(Q::qdoCorresponsabilidadeCedida);
        const QStringList meses = comPrefixo(folhas, u"corresponsabilidadeCedida/lancCorresponsabilidadeCedida/mes="_s);
        ASSERT_FALSE(meses.isEmpty());
        EXPECT_EQ(meses.first(), FormatoXml::FormatarMes(ultimo));
        QStringList codigos = comPrefixo(
            folhas, u"corresponsabilidadeCedida/lancCorresponsabilidadeCedida/prePagamento/movimentacao="_s);
        EXPECT_FALSE(codigos.contains(u"79"_s));
        // Comparing as text works because quarters have a fixed width of year and quarter, so text
        // order is also time order.
        EXPECT_EQ(codigos.contains(u"50"_s), t < u"202201"_s);
        EXPECT_TRUE(codigos.contains(u"33"_s));
        EXPECT_TRUE(comPrefixo(folhas, u"corresponsabilidadeCedida/lancCorresponsabilidadeCedida/prePagamento/valor="_s)
                        .contains(u"5.5"_s));
    }
}

// The months of the quadro are read in one run and each takes only its own rows: rows of a
// month before the quadro's start or after the quarter, and rows of another operator, reach
// none of them; a month whose only row is the code left out is written without entries.
TEST_F(QuadroXml, CededCoResponsibilityMonthsTakeOnlyTheirOwnRows)
{
    trimestre(u"201904"_s);
    InsertOperadora(u"111111"_s, u"201904"_s, u"MEGRP"_s, u"MEDHO"_s);
    // Makes sure that kOperadora is the current operator after a second one was registered.
    SetCurrent(kOperadora, u"201904"_s);
    // The first pass creates every month's rows, all at zero.
    bloco(Q::qdoCorresponsabilidadeCedida);
    // Overwrites the zero of one month and code for kOperadora. It can only change rows that the
    // first pass has already created.
    const auto valor = [&](const QString &mes, int codigo, const QString &v) {
        m_db.exec({u"update CORRESPCEDIDA set valor = %1 where id_operadora = '%2' and anomes = '%3' and identificador "
                   u"= (select identificador from MovimentacaoDIOPS where ano = '2019' and codigo = %4)"_s
                       .arg(v, kOperadora, mes)
                       .arg(codigo)});
    };
    valor(u"201912"_s, 33, u"5.5"_s);
    valor(u"201912"_s, 34, u"1"_s);
    valor(u"201910"_s, 33, u"6.25"_s);
    // Leaves November with its code 79 row alone. That month then has a row, so it is not filled
    // in again, but has nothing to write.
    m_db.exec({u"delete from CORRESPCEDIDA where id_operadora = '%1' and anomes = '201911' and identificador <> "
               u"(select identificador from MovimentacaoDIOPS where ano = '2019' and codigo = 79)"_s.arg(kOperadora)});
    int chave = 900000;
    // Rows that must stay out, each with the value 99: one month before the range, one after the
    // quarter, and two of the other operator. One of those two falls in November, where a leak
    // would turn the empty month into one with an entry.
    for (const auto &[operadora, mes] : std::initializer_list<std::pair<QString, QString>>{{kOperadora, u"201812"_s},
                                                                                           {kOperadora, u"202001"_s},
                                                                                           {u"111111"_s, u"201912"_s},
                                                                                           {u"111111"_s, u"201911"_s}})
        m_db.exec({u"insert into CORRESPCEDIDA (CorrespCedidaID, ID_Operadora, AnoMes, Identificador, Valor) select "
                   u"%1, '%2', '%3', identificador, 99 from MovimentacaoDIOPS where ano = '2019' and codigo = 35"_s
                       .arg(chave++)
                       .arg(operadora, mes)});
    const QStringList folhas = bloco(Q::qdoCorresponsabilidadeCedida);
    const auto [meses, entradas] = lancamentosPorMes(folhas,
                                                     u"corresponsabilidadeCedida/lancCorresponsabilidadeCedida"_s);
    QStringList esperados;
    // Twelve months from December 2019 back to January. Text comparison orders them correctly,
    // since year and month have a fixed width.
    for (QString mes = u"201912"_s; mes >= u"201901"_s; mes = TCompetenciaMensal::GetAnterior(mes))
        esperados << FormatoXml::FormatarMes(mes);
    EXPECT_EQ(meses, esperados) << lista(folhas);
    EXPECT_TRUE(entradas.value(u"2019-11"_s).isEmpty()) << lista(entradas.value(u"2019-11"_s));
    const QStringList dezembro = entradas.value(u"2019-12"_s);
    EXPECT_TRUE(dezembro.contains(u"33=5.5"_s)) << lista(dezembro);
    EXPECT_TRUE(dezembro.contains(u"34=1.0"_s)) << lista(dezembro);
    // Code 35 is the one the outsiders use, so in December, where the other operator stored 99, it
    // must still be zero.
    EXPECT_TRUE(dezembro.contains(u"35=0.0"_s)) << lista(dezembro);
    EXPECT_TRUE(entradas.value(u"2019-10"_s).contains(u"33=6.25"_s)) << lista(entradas.value(u"2019-10"_s));
    // Every other month lists the same codes, in code order, all at zero.
    QStringList codigos;
    // December's codes become the yardstick for the other months. It still has its full set,
    // because only values were changed in it.
    for (const QString &e : dezembro)
        codigos << e.section(u'=', 0, 0);
    QStringList ordenados = codigos;
    // Sorted as numbers, since as text "100" would come before "33".
    std::sort(
        ordenados.begin(), ordenados.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(codigos, ordenados);
    EXPECT_FALSE(codigos.contains(u"79"_s));
    for (const QString &mes : esperados) {
        // November is the one month without entries, checked above, and so it has no codes to
        // compare.
        if (mes == u"2019-11"_s)
            continue;
        QStringList deste;
        for (const QString &e : entradas.value(mes)) {
            deste << e.section(u'=', 0, 0);
            // December and October were given amounts of their own, so only their codes are
            // compared here.
            if (mes != u"2019-12"_s && mes != u"2019-10"_s) {
                EXPECT_TRUE(e.endsWith(u"=0.0"_s)) << mes.toStdString() << ": " << e.toStdString();
            }
        }
        EXPECT_EQ(deste, codigos) << mes.toStdString();
    }
    // A last sweep over all leaves: an outsider's 99 showing up anywhere in the block fails the
    // test, whatever month or code it is under.
    EXPECT_FALSE(lista(folhas).find("=99.0") != std::string::npos) << lista(folhas);
}

// A start date after the end of the quarter leaves no month to write, and the generation stops
// with an exception instead of writing an empty block.
TEST_F(QuadroXml, CededCoResponsibilityStartingAfterTheQuarterStops)
{
    trimestre(u"201904"_s);
    m_db.exec({u"update operadora set DTRegistroCorrespCedida = '2020-02-01'"_s});
    try {
        bloco(Q::qdoCorresponsabilidadeCedida);
        FAIL() << "no stop";
    } catch (const EGeracaoXMLInterrompida &e) {
        // No single element is to blame, so the field names the whole block. The message shows the
        // date with the day first.
        EXPECT_EQ(e.Campo, u"corresponsabilidadeCedida"_s);
        EXPECT_TRUE(e.message().contains(u"(01/02/2020) é posterior ao trimestre"_s)) << e.message().toStdString();
    }
}

// Writes the section twice: the first run fills the tables from the template, and the second is
// read after two amounts have been changed. The second document is inspected as a tree, because an
// entry's type, plan and origin must be seen together and flattened leaves would separate them.
TEST_F(QuadroXml, Considerations2018TemplateEntriesAndTotals)
{
    trimestre(u"201904"_s);
    const QStringList folhas = bloco(Q::qdoContrapEventos2018);
    EXPECT_GT(m_db.rowCount(u"CONTRAPCORRESP2018"_s), 0);
    // Per line of disallowances (movement 2) two entries, both of post-established considerations.
    QDomDocument doc;
    TXMLGenerator xml(u"diops"_s, QString(), QString());
    xml.AddNode(u"financeiro"_s);
    // Touches one consideration column and one event column, in all rows of account 8. The totals
    // at the end are expected to follow: 10 in the post-established revenue and 2.5 in the
    // pre-established expense.
    m_db.exec({u"update CONTRAPCORRESP2018 set VLPOSCCPOS = 10 where conta = '8'"_s,
               u"update CONTRAPEVENTO2018 set VLPRECRASS = 2.5 where conta = '8'"_s});
    TDIOPSGerarXMLQuadro(leitura()).Execute(Q::qdoContrapEventos2018, xml);
    ASSERT_TRUE(doc.setContent(xml.XML()));
    // Movement to "coverage origin" pairs, collected for one plan only so that the expected lists
    // stay short; the counters take in all plans.
    QMap<QString, QStringList> origensPorMovimentacao;
    int contraprestacoes = 0;
    int eventos = 0;
    const QDomNodeList lancs = doc.elementsByTagName(u"lancContraprestacaoEventoCorresp2018"_s);
    for (int i = 0; i < lancs.count(); ++i) {
        const QDomElement e = lancs.at(i).toElement();
        // Considerations and events share one element name, and only this attribute tells them
        // apart.
        const QString tipo = e.attribute(u"xsi:type"_s);
        if (tipo == u"lancContrapCorrespCedida"_s) {
            ++contraprestacoes;
            if (e.firstChildElement(u"plano"_s).text() == u"IFAL"_s)
                origensPorMovimentacao[e.firstChildElement(u"movimentacao"_s).text()]
                    << e.firstChildElement(u"cobertura"_s).text() + u' ' + e.firstChildElement(u"origem"_s).text();
        } else {
            EXPECT_EQ(tipo, u"lancEventoSinistroConhecido"_s);
            ++eventos;
        }
    }
    // Movement 0 crosses both coverages with both origins, in this order.
    EXPECT_EQ(origensPorMovimentacao.value(u"0"_s),
              (QStringList{u"PRE CCPRE"_s, u"PRE CCPOS"_s, u"POS CCPRE"_s, u"POS CCPOS"_s}));
    EXPECT_EQ(origensPorMovimentacao.value(u"2"_s), (QStringList{u"PRE CCPOS"_s, u"POS CCPOS"_s}));
    // Six plans of three lines: two of four entries and one of two.
    EXPECT_EQ(contraprestacoes, 6 * (4 + 4 + 2));
    // Events come in groups of four. The number of groups is left open, but there must be at least
    // one, because zero would also divide evenly.
    EXPECT_EQ(eventos % 4, 0);
    EXPECT_GT(eventos, 0);
    // If the element were missing, this would be a null element with empty texts, and the
    // comparisons below would fail without a crash.
    const QDomElement total = doc.elementsByTagName(u"lancTotalContabilizado2018"_s).at(0).toElement();
    // The totals have no type attribute, unlike the entries before them.
    EXPECT_FALSE(total.hasAttribute(u"xsi:type"_s));
    EXPECT_EQ(total.firstChildElement(u"valorTotalReceitaCobAssistPOS"_s).text(), u"10.0"_s);
    EXPECT_EQ(total.firstChildElement(u"valorTotalDespesaCobAssistPRE"_s).text(), u"2.5"_s);
    // The two changed amounts must not spill over: the pre-established revenue stays at zero.
    EXPECT_EQ(total.firstChildElement(u"valorTotalReceitaCobAssistPRE"_s).text(), u"0.0"_s);
    EXPECT_TRUE(
        comPrefixo(folhas,
                   u"contraprestacaoEventoCorresp2018/lancTotalContabilizado2018/valorTotalDespesaCobAssistPOS="_s)
            .contains(u"0.0"_s));
}

} // namespace diops_gerar_xml_quadro_test
