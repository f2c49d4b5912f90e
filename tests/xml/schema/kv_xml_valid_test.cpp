/*
 * Runs TKVXMLValid against a small test schema and checks both the boolean answer and the findings
 * left behind. Most tests build a document with cadastro(), check it as text, from a file or in
 * pieces, and then read Erros, ErrosCount and ObterErro from the same object. The last argument of
 * a validation call picks the mode: false stops at the first finding, true goes on collecting. A
 * bad document returns false with findings, while an unusable schema or an absent document file
 * raises EKVError, which raised() turns into text to compare.
 */
#include "xml/schema/kv_xml_valid.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace kv_xml_valid_test {

using namespace Qt::StringLiterals;

namespace {

// Must equal the xmlns that cadastro() writes and the namespace of the test schema; a different
// value is refused as a schema error.
const QString kNamespace = u"urn:diops:teste:cadastro"_s;

QString esquema() { return diops::test::DataPath(u"esquema_cadastro_teste.xsd"_s); }

// A document of the test schema: one branch per (name, number) pair, one per line.
QString cadastro(const QList<QPair<QString, QString>> &filiais, const QString &declaracao = QString())
{
    QString xml = declaracao + u"<cadastro xmlns=\"urn:diops:teste:cadastro\">\n"_s;
    // Names and numbers go in unescaped, so a caller must not pass characters that are markup in
    // XML.
    for (const auto &[nome, numero] : filiais)
        xml += u"<filial><nome>%1</nome><numero>%2</numero></filial>\n"_s.arg(nome, numero);
    return xml + u"</cadastro>"_s;
}

// Runs the call and returns the message of the EKVError it raises. Any other type of exception
// passes through and fails the test.
QString raised(const std::function<void()> &run)
{
    try {
        run();
    } catch (const EKVError &e) {
        return e.message();
    }
    // A visible marker instead of an empty string, so a failed comparison shows that nothing was
    // raised.
    return u"<nenhum erro>"_s;
}

// Counts notifications and asks to cancel once the count reaches cancelAt. With 0 it never
// cancels; with 2 it answers true from the second update on.
class Observer : public IObserver {
public:
    explicit Observer(int cancelAt) : m_cancelAt(cancelAt) {}
    void Update(TSubject *) override { ++updates; }
    bool UserCanceled() override { return m_cancelAt > 0 && updates >= m_cancelAt; }
    int updates = 0;

private:
    int m_cancelAt;
};

} // namespace

TEST(TKVXMLValid, ValidTextHasNoErrors)
{
    TKVXMLValid valid;
    // The same object serves both modes, so the second run also shows that the first left nothing
    // behind that matters.
    for (bool all : {false, true}) {
        EXPECT_TRUE(valid.ValidFromContentXML(
            cadastro({{u"Filial Sé"_s, u"1"_s}, {u"Outra"_s, u"-2"_s}}), esquema(), kNamespace, all));
        EXPECT_EQ(valid.ObterErro(), QString());
        EXPECT_EQ(valid.ErrosCount(), 0);
    }
}

TEST(TKVXMLValid, TextsAreReadAsTextAndFilesByTheirDeclaration)
{
    const QString declarado = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"_s;
    const QString texto = cadastro({{u"Conceição"_s, u"7"_s}}, declarado);
    TKVXMLValid valid;
    // The string is already decoded, so the ISO-8859-1 in its declaration must not cause it to be
    // decoded again.
    EXPECT_TRUE(valid.ValidFromContentXML(texto, esquema(), kNamespace, false)) << valid.ObterErro().toStdString();

    const diops::test::TempFolder folder;
    const QString file = folder.file(u"cadastro.xml"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The bytes written must agree with the declared encoding. "Conceição" is nine characters read
    // that way, but its UTF-8 form has eleven bytes, a length the schema refuses below.
    out.write(KVAnsi::Encode(texto));
    // Closing flushes the bytes before the validator opens the file by its path.
    out.close();
    EXPECT_TRUE(valid.ValidFromFileXML(file, esquema(), kNamespace, false)) << valid.ObterErro().toStdString();
    // Eleven characters once read as ISO-8859-1; the UTF-8 bytes of the same name would be more.
    out.open(QIODevice::WriteOnly);
    out.write(KVAnsi::Encode(cadastro({{u"Conceiçãooo"_s, u"7"_s}}, declarado)));
    out.close();
    EXPECT_FALSE(valid.ValidFromFileXML(file, esquema(), kNamespace, false));
}

TEST(TKVXMLValid, FirstErrorModeStopsAtTheFirstFinding)
{
    TKVXMLValid valid;
    // Branches two and three are both wrong, and the third has two faults, yet only the "x" of the
    // second may be reported.
    EXPECT_FALSE(valid.ValidFromContentXML(
        cadastro({{u"A"_s, u"1"_s}, {u"B"_s, u"x"_s}, {u"NomeLongoDemais"_s, u"y"_s}}), esquema(), kNamespace, false));
    ASSERT_EQ(valid.Erros().size(), 1);
    EXPECT_EQ(valid.ErrosCount(), 1);
    const QString erro = valid.Erros().first();
    EXPECT_TRUE(erro.contains(u"numero"_s) && erro.contains(u"'x'"_s)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(u"\r\nLinha:3\r\nPosição:"_s)) << erro.toStdString();
    // ObterErro ends each finding with a line break, the last one included.
    EXPECT_EQ(valid.ObterErro(), erro + u"\r\n"_s);
}

TEST(TKVXMLValid, MalformedTextGivesTheParsersReasonLineAndPosition)
{
    TKVXMLValid valid;
    for (bool all : {false, true}) {
        EXPECT_FALSE(valid.ValidFromContentXML(u"<cadastro xmlns=\"urn:diops:teste:cadastro\">\n"
                                               u"<filial><nome>A</nome>\n"
                                               u"  <numero>1</numero></cadastro>"_s,
                                               esquema(),
                                               kNamespace,
                                               all));
        // A document that is not well formed gives one finding in both modes, even when all errors
        // are asked for.
        ASSERT_EQ(valid.Erros().size(), 1) << valid.ObterErro().toStdString();
        const QString erro = valid.Erros().first();
        EXPECT_TRUE(erro.startsWith(u"Opening and ending tag mismatch: filial line 2 and cadastro\r\n"_s))
            << erro.toStdString();
        // The third line has 31 characters: 2 spaces, 8 for the opening tag, 1 digit, 9 for its
        // closing tag and 11 for the closing root tag. Position 32 is therefore just past the end
        // of the mismatched tag.
        EXPECT_TRUE(erro.endsWith(u"\r\nLinha:3\r\nPosição:32"_s)) << erro.toStdString();
    }
}

TEST(TKVXMLValid, AllErrorsModeListsUpToErrosMaxAndARepeatedReasonOnce)
{
    const QList<QPair<QString, QString>> cincoErros = {
        {u"A"_s, u"a"_s}, {u"B"_s, u"b"_s}, {u"C"_s, u"c"_s}, {u"D"_s, u"d"_s}, {u"NomeLongoDemais"_s, u"1"_s}};
    const struct {
        // Zero and negative values mean no limit, so the five errors are then listed in full.
        int max;
        QList<QPair<QString, QString>> filiais;
        // Three branches with "x" list one finding although their lines differ, so the reason
        // alone is compared. The run x, y, x lists three, so only a repeat of the reason just
        // before is dropped. With a maximum of 2, the run x, x, y, z still reaches y: the dropped
        // repeat does not use up a place.
        int listed;
    } cases[] = {
        {3, cincoErros, 3},
        {0, cincoErros, 5},
        {-1, cincoErros, 5},
        {0, {{u"A"_s, u"x"_s}, {u"B"_s, u"x"_s}, {u"C"_s, u"x"_s}}, 1},
        {0, {{u"A"_s, u"x"_s}, {u"B"_s, u"y"_s}, {u"C"_s, u"x"_s}}, 3},
        {2, {{u"A"_s, u"x"_s}, {u"B"_s, u"x"_s}, {u"C"_s, u"y"_s}, {u"D"_s, u"z"_s}}, 2},
    };
    for (const auto &c : cases) {
        // A new object for each case keeps one case's maximum and findings out of the next.
        TKVXMLValid valid;
        valid.SetErrosMax(c.max);
        EXPECT_FALSE(valid.ValidFromContentXML(cadastro(c.filiais), esquema(), kNamespace, true));
        EXPECT_EQ(valid.Erros().size(), c.listed) << c.max << "\n" << valid.ObterErro().toStdString();
        EXPECT_EQ(valid.ErrosCount(), c.listed);
    }
}

TEST(TKVXMLValid, AllErrorsModeNotifiesEachElementAndStopsWhenCancelled)
{
    const QString texto = cadastro({{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}, {u"C"_s, u"3"_s}});
    TKVXMLValid valid;
    Observer todos(0);
    valid.AddObserver(&todos);
    EXPECT_TRUE(valid.ValidFromContentXML(texto, esquema(), kNamespace, true));
    // One update per element: the root, plus three branches of three elements each (filial, nome,
    // numero), gives 1 + 9 = 10.
    EXPECT_EQ(todos.updates, 10);
    // Removed so that the next run notifies only the cancelling observer.
    valid.DeleteObserver(&todos);

    Observer cancela(2);
    valid.AddObserver(&cancela);
    EXPECT_FALSE(valid.ValidFromContentXML(texto, esquema(), kNamespace, true));
    EXPECT_EQ(cancela.updates, 2);
    // The document itself is valid, so the single entry is the cancellation, and that alone makes
    // the answer false.
    ASSERT_EQ(valid.Erros().size(), 1);
    EXPECT_TRUE(valid.Erros().first().startsWith(u"A validação foi cancelada pelo usuário.\r\nLinha:2"_s));
}

TEST(TKVXMLValid, ExternalEntityAndDoctypeReadNoFile)
{
    const diops::test::TempFolder folder;
    // Writes a file and returns its file URL. The QFile closes when the lambda returns, so the
    // content is on disk before any validation. EXPECT is used because ASSERT cannot return from a
    // function that gives back a value.
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile f(folder.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QUrl::fromLocalFile(folder.file(name)).toString();
    };
    // Were either file read, the name would be "SEGREDO" and the document valid.
    const QString segredo = put(u"segredo.txt"_s, "SEGREDO");
    const QString dtd = put(u"nomes.dtd"_s, "<!ENTITY nome \"SEGREDO\">");
    // Two routes to the same entity: declared in the document with its content in a file, or
    // declared inside an external DTD.
    const QString comEntidade = u"<?xml version=\"1.0\"?>\n<!DOCTYPE cadastro [<!ENTITY nome SYSTEM \"%1\">]>\n"_s.arg(
        segredo);
    const QString comDtd = u"<?xml version=\"1.0\"?>\n<!DOCTYPE cadastro SYSTEM \"%1\">\n"_s.arg(dtd);
    for (const QString &prologo : {comEntidade, comDtd}) {
        const QString texto = prologo + u"<cadastro xmlns=\"urn:diops:teste:cadastro\">"
                                        u"<filial><nome>&nome;</nome><numero>1</numero></filial></cadastro>"_s;
        for (bool all : {false, true}) {
            TKVXMLValid valid;
            EXPECT_FALSE(valid.ValidFromContentXML(texto, esquema(), kNamespace, all)) << prologo.toStdString();
            // The content must not leak through the error text either.
            EXPECT_FALSE(valid.ObterErro().contains(u"SEGREDO"_s)) << valid.ObterErro().toStdString();
        }
    }
    TKVXMLValid valid;
    valid.ValidFromContentXML(comEntidade + u"<cadastro xmlns=\"urn:diops:teste:cadastro\"><filial><nome>&nome;</nome>"
                                            u"<numero>1</numero></filial></cadastro>"_s,
                              esquema(),
                              kNamespace,
                              false);
    // Beyond being refused, the document must be refused for the right reason, with the entity
    // named.
    EXPECT_TRUE(valid.ObterErro().startsWith(u"A entidade externa \"nome\" não é lida"_s))
        << valid.ObterErro().toStdString();
}

TEST(TKVXMLValid, SchemaThatCannotBeUsedIsAnErrorNeverValid)
{
    const QString texto = cadastro({{u"A"_s, u"1"_s}});
    const QString prefixo = u"Erro ao tentar validar a estrutura do xml: \r\n\r\n"_s;
    const diops::test::TempFolder folder;
    const struct {
        const char *name;
        QString location;
        QString ns;
        const char16_t *cause;
    } cases[] = {
        // clang-format off
        {"http location", u"http://127.0.0.1:9/esquema_cadastro_teste.xsd"_s, kNamespace, u"deve ser um arquivo local"},
        {"file URL", QUrl::fromLocalFile(esquema()).toString(), kNamespace, u"deve ser um arquivo local"},
        {"missing file", folder.file(u"Diops2024.xsd"_s), kNamespace, u"não foi encontrado"},
        {"blank", u"  "_s, kNamespace, u"não foi informado"},
        {"remote include", diops::test::DataPath(u"esquema_inclui_endereco_remoto.xsd"_s), kNamespace,
         u"O endereço \"http://127.0.0.1:9/esquema_cadastro_teste_tipos.xsd\" não é um arquivo da pasta do esquema"},
        {"not a schema", diops::test::DataPath(u"plano_contas_utf8_com_cabecalho.csv"_s), kNamespace,
         u"não pôde ser compilado"},
        {"other namespace", esquema(), u"urn:outro"_s,
         u"é do namespace \"urn:diops:teste:cadastro\", e não de \"urn:outro\""},
        // clang-format on
    };
    for (const auto &c : cases) {
        for (bool all : {false, true}) {
            TKVXMLValid valid;
            // The document is valid in itself, so whatever is raised comes from the schema. It
            // must be an exception in both modes, not a false answer with findings.
            const QString message = raised([&] { valid.ValidFromContentXML(texto, c.location, c.ns, all); });
            EXPECT_TRUE(message.startsWith(prefixo)) << c.name << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf16(c.cause))) << c.name << ": " << message.toStdString();
        }
    }
    TKVXMLValid valid;
    // A document file that does not exist raises with the same prefix, unlike a file with bad
    // content, which returns false.
    const QString missing = raised(
        [&] { valid.ValidFromFileXML(folder.file(u"nao_existe.xml"_s), esquema(), kNamespace, false); });
    EXPECT_TRUE(missing.startsWith(prefixo + u"O arquivo "_s)) << missing.toStdString();
}

TEST(TKVXMLValid, ARunStartsWithAnEmptyList)
{
    TKVXMLValid valid;
    EXPECT_FALSE(valid.ValidFromContentXML(cadastro({{u"A"_s, u"x"_s}}), esquema(), kNamespace, false));
    // The second run on the same object must clear the finding of the first, or the count below
    // would be 1.
    EXPECT_TRUE(valid.ValidFromContentXML(cadastro({{u"A"_s, u"1"_s}}), esquema(), kNamespace, false));
    EXPECT_EQ(valid.ErrosCount(), 0);
}

// A document given in pieces as it is written gives what its file gives, whatever the
// size of the pieces: the findings with their lines and positions, in both modes; one
// that ends early is never valid. A schema that cannot be used is refused when the
// check is made.
TEST(TKVXMLValid, ADocumentGivenInPiecesGivesWhatItsFileGives)
{
    const diops::test::TempFolder folder;
    const QString declarado = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"_s;
    // One valid document, one with several wrong branches, one with a name that is too long and
    // one that is not well formed.
    const QString textos[] = {
        cadastro({{u"Conceição"_s, u"7"_s}, {u"Outra"_s, u"-2"_s}}, declarado),
        cadastro({{u"A"_s, u"1"_s}, {u"B"_s, u"x"_s}, {u"NomeLongoDemais"_s, u"y"_s}, {u"C"_s, u"z"_s}}),
        cadastro({{u"Conceiçãooo"_s, u"7"_s}}, declarado),
        u"<cadastro xmlns=\"urn:diops:teste:cadastro\">\n<filial><nome>A</nome>\n  <numero>1</numero></cadastro>"_s,
    };
    for (const QString &texto : textos) {
        // The texts without a declaration hold only ASCII, so these bytes also read correctly as
        // UTF-8, the XML default.
        const QByteArray bytes = KVAnsi::Encode(texto);
        const QString file = folder.file(u"doc.xml"_s);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        for (bool all : {false, true}) {
            TKVXMLValid doArquivo;
            const bool esperado = doArquivo.ValidFromFileXML(file, esquema(), kNamespace, all);
            // Size 1 splits every tag, 7 cuts at changing places, and a size above the total gives
            // the whole document in one piece.
            for (qsizetype pedaco : {qsizetype(1), qsizetype(7), bytes.size() + 1}) {
                SCOPED_TRACE(texto.left(60).toStdString() + " / " + std::to_string(pedaco) + (all ? " / todos" : ""));
                TKVXMLValid valid;
                // The stream reports into valid, so the findings are read from that object once
                // Concluir has run.
                TKVXMLValid::TFluxo fluxo(valid, esquema(), kNamespace, all);
                for (qsizetype i = 0; i < bytes.size(); i += pedaco)
                    fluxo.Acrescentar(QByteArrayView(bytes).sliced(i, qMin(pedaco, bytes.size() - i)));
                EXPECT_EQ(fluxo.Concluir(), esperado);
                EXPECT_EQ(valid.ObterErro(), doArquivo.ObterErro());
            }
        }
    }
    // Cut short or empty: the parser says so in its words for the end of the pieces.
    for (const QString &curto : {u"<cadastro xmlns=\"urn:diops:teste:cadastro\"><filial><nome>A</nome>"_s, QString()}) {
        TKVXMLValid valid;
        TKVXMLValid::TFluxo fluxo(valid, esquema(), kNamespace, false);
        fluxo.Acrescentar(curto.toUtf8());
        EXPECT_FALSE(fluxo.Concluir());
        // An empty document also counts: a single empty piece still ends in one finding.
        EXPECT_EQ(valid.Erros().size(), 1) << valid.ObterErro().toStdString();
    }
    TKVXMLValid valid;
    // Nothing is appended or concluded here, so the exception has to come from the construction
    // itself.
    const QString message = raised([&] { TKVXMLValid::TFluxo(valid, esquema(), u"urn:outro"_s, false); });
    EXPECT_TRUE(message.startsWith(u"Erro ao tentar validar a estrutura do xml: \r\n\r\n"_s)) << message.toStdString();
}

} // namespace kv_xml_valid_test
