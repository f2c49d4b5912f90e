// Each reader of filed XML given a file of another kind refuses it from its head: the
// message is what the file's identification says of it, and the body is never read,
// so a body that is malformed, or far larger, changes nothing.
#include "xml/reading/kv_xml_reader_base.h"

#include "xml/reading/kv_xml_source.h"

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/reading/zq_le_diops_cadastral.h"
#include "xml/reading/zq_le_diops_financeiro.h"
#include "xml/reading/zq_le_diops_financeiro2016.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace kv_xml_reader_base_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// A reader opened on the file, asked for the identification, then for a section.
using TLeitura = std::function<void(const QString &arquivo)>;

QString identificacao(const TLeitura &ler, const QString &arquivo)
{
    return ErrorMessage([&] { ler(arquivo); });
}

// The fixture with its body after the first element of its root replaced by text
// that no parser takes: a cut element, an undeclared entity, a wrong end tag, an
// element far past the attribute and depth limits, then enough of it to pass several
// of the pieces a reader reads at a time.
QString comCorpoQuebrado(const TempFolder &dir, const QString &fixture, const QByteArray &fimIdentificacao)
{
    QByteArray bytes = ReadExistingFile(FiledXml(fixture));
    const qsizetype fim = bytes.indexOf(fimIdentificacao);
    EXPECT_GE(fim, 0) << fimIdentificacao.constData();
    bytes.truncate(fim + fimIdentificacao.size());
    bytes += "<quebrado><sem fim>&nao_declarada;</quebrado>" + QByteArray("<x a='1' a='2'/>").repeated(20000) + "<y" +
             QByteArray(" b='1'").repeated(1000) + ">" + QByteArray("<z>").repeated(1000);
    return WriteFile(dir.file(u"quebrado_"_s + fixture), bytes);
}

TEST(TKVXMLReaderBase, EachReaderRefusesAFileOfAnotherKindFromItsHead)
{
    TempFolder dir;
    const TLeitura cadastral = [](const QString &arquivo) {
        TZQLeDIOPSCadastral r;
        r.AbrirArquivo(arquivo);
        r.LerIdentificador();
    };
    const TLeitura anterior = [](const QString &arquivo) {
        TZQLeDIOPSFinanceiro r;
        r.AbrirArquivo(arquivo);
        r.LerIdentificador();
    };
    const TLeitura de2016 = [](const QString &arquivo) {
        TZQLeDIOPSFinanceiro2016 r;
        r.AbrirArquivo(arquivo);
        r.LerIdentificador();
    };
    const QString ausente2016 = u"A TAG de identificação do xml não foi encontrada.\r\n"
                                u"Verifique se o xml que está sendo importado corresponde ao Trimestre selecionado"
                                u"\r\n\r\nTAG: identificacao"_s;
    const struct {
        const char *leitor;
        const TLeitura &ler;
        QString fixture;
        QByteArray fimIdentificacao;
        QString mensagem; // %1: the file
    } casos[] = {
        // clang-format off
        {"cadastral", cadastral, u"financeiro_ate2015_ans.xml"_s, "</ans:identificador>",
         u"O arquivo %1 não é um arquivo XML Cadastral do DIOPS"_s},
        {"cadastral", cadastral, u"financeiro_2016_sem_prefixo.xml"_s, "</identificacao>",
         u"Ocorreu um erro ao localizar a TAG identificador"_s},
        {"anterior", anterior, u"cadastral_atual.xml"_s, "</ans:identificador>",
         u"O arquivo %1 não é um arquivo XML Financeiro do DIOPS"_s},
        {"anterior", anterior, u"financeiro_2016_ans.xml"_s, "</ans:identificacao>",
         u"A TAG de identificação do xml não foi encontrada.\r\n"
         u"Verifique se o xml que está sendo importado corresponde ao Trimestre selecionado\r\n\r\n"
         u"TAG: identificador"_s},
        {"2016", de2016, u"financeiro_ate2015_ans.xml"_s, "</ans:identificador>", ausente2016},
        {"2016", de2016, u"cadastral_atual.xml"_s, "</ans:identificador>", ausente2016},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.leitor) + " / " + c.fixture.toStdString());
        const QString inteiro = FiledXml(c.fixture);
        EXPECT_EQ(identificacao(c.ler, inteiro), c.mensagem.contains(u"%1"_s) ? c.mensagem.arg(inteiro) : c.mensagem);
        const QString quebrado = comCorpoQuebrado(dir, c.fixture, c.fimIdentificacao);
        EXPECT_EQ(identificacao(c.ler, quebrado), c.mensagem.contains(u"%1"_s) ? c.mensagem.arg(quebrado) : c.mensagem)
            << "the body was read";
    }
}

// Once refused, every reading of the file raises the refusal and reads nothing.
TEST(TKVXMLReaderBase, EveryReadingOfARefusedFileRaisesTheRefusal)
{
    TempFolder dir;
    const QString quebrado = comCorpoQuebrado(dir, u"financeiro_ate2015_ans.xml"_s, "</ans:identificador>");
    const QString mensagem = u"O arquivo "_s + quebrado + u" não é um arquivo XML Cadastral do DIOPS"_s;
    TZQLeDIOPSCadastral cadastral;
    cadastral.AbrirArquivo(quebrado);
    EXPECT_EQ(ErrorMessage([&] { cadastral.LerModalidade(); }), mensagem);
    EXPECT_EQ(ErrorMessage([&] { cadastral.LerDependente(); }), mensagem);
    EXPECT_EQ(ErrorMessage([&] { cadastral.IsValidXMLCadastral(); }), mensagem);

    const QString outro = comCorpoQuebrado(dir, u"cadastral_atual.xml"_s, "</ans:identificador>");
    TZQLeDIOPSFinanceiro2016 de2016;
    de2016.AbrirArquivo(outro);
    EXPECT_EQ(de2016.GetPrefixo(), QString());
    EXPECT_TRUE(ErrorMessage([&] { de2016.LerBalancete(); }).endsWith(u"TAG: identificacao"_s));
    EXPECT_TRUE(de2016.ListBalancete.empty());
    TZQLeDIOPSFinanceiro anterior;
    anterior.AbrirArquivo(outro);
    EXPECT_EQ(anterior.GetPrefixo(), u"ans:"_s);
    EXPECT_EQ(ErrorMessage([&] { anterior.LerBalancete(); }),
              u"O arquivo "_s + outro + u" não é um arquivo XML Financeiro do DIOPS"_s);
}

// A file of the reader's own kind is read whole, and a malformed body of it is refused
// when it is opened.
TEST(TKVXMLReaderBase, AFileOfTheReadersKindIsReadWhole)
{
    TempFolder dir;
    const QString quebrado = comCorpoQuebrado(dir, u"financeiro_2016_ans.xml"_s, "</ans:identificacao>");
    EXPECT_TRUE(ErrorMessage([&] {
                    TZQLeDIOPSFinanceiro2016().AbrirArquivo(quebrado);
                }).contains(u"com mais de %1 atributos"_s.arg(KVXMLSource::MaximoAtributos)));
    TZQLeDIOPSFinanceiro2016 r;
    r.AbrirArquivo(FiledXml(u"financeiro_2016_ans.xml"_s));
    EXPECT_TRUE(r.IsValidXMLFinanceiro());
}

} // namespace kv_xml_reader_base_test
