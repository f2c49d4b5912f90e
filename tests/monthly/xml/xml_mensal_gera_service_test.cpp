// The monthly filing of a small fixture period: the file byte for byte against its
// golden copy, the operator's type, the periods without rows, the fixed file name,
// the declared encoding as a reader takes it, and the ASCII text of the direct route.
#include "monthly/xml/xml_mensal_gera_service.h"

#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace xml_mensal_gera_service_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Adds one cash-flow line. The value goes in as text, and the description is made from the code:
// 101 becomes "LINHA 101".
void fluxo(const QString &id, const char *codigo, const char *valor)
{
    auto q = KVData::CreateQuery(u"insert into fluxo_caixa_mensal (competencia_mensal_id, codigo, descricao, valor) "
                                 u"values (:i, :c, :d, :v)"_s);
    q->SetParam(u"i"_s, id);
    q->SetParam(u"c"_s, QString::fromLatin1(codigo));
    q->SetParam(u"d"_s, QString(u"LINHA "_s + QString::fromLatin1(codigo)));
    q->SetParam(u"v"_s, QString::fromLatin1(valor));
    q->ExecSQL(u"gravar a linha do fluxo de caixa mensal"_s);
}

// Replaces the name of an account already in the trial balance. An update that matches no row
// changes nothing, so the account must be stored first.
void descricao(const QString &id, const QString &conta, const QString &texto)
{
    auto q = KVData::CreateQuery(
        u"update balancete_mensal set descricao = :d where competencia_mensal_id = :i and conta = :c"_s);
    q->SetParam(u"d"_s, texto);
    q->SetParam(u"i"_s, id);
    q->SetParam(u"c"_s, conta);
    q->ExecSQL(u"mudar a descrição da conta"_s);
}

// Gives bare file names without their folder. Comparing the whole list also shows that no other
// file was left there.
QStringList arquivos(const QString &pasta) { return QDir(pasta).entryList(QDir::Files); }

// Gives the tests a service whose surroundings are fixed: a clock that stands still until a test
// moves it, an empty folder and a known regulator site. Without these the file name and the
// namespace addresses would change from run to run.
class XmlMensal : public MensalTest {
protected:
    // Rows out of order, every kind of number, codes of 9, 10 and 13 characters, group 5,
    // cash-flow headings and a negative line.
    void periodoExemplo()
    {
        mensal::InserirPeriodo(kReg, kId.right(6));
        mensal::Gravar(kId, u"461511111"_s, "1234.56", "0", "0", "1234.56");
        mensal::Gravar(kId, u"511111111"_s, "99", "0", "0", "99");
        mensal::Gravar(kId, u"311111111"_s, "-0.5", "0", "12", "-12.5");
        mensal::Gravar(kId, u"2111111110"_s, "12.3", "1.05", "0", "11.25");
        mensal::Gravar(kId, u"121111111"_s, "12", "0.1", "0", "12.1");
        mensal::Gravar(kId, u"1211111110001"_s, "0", "0", "0", "0");
        mensal::Gravar(kId, u"1"_s, "12", "0.1", "0", "12.1");
        // The text up to "ASSISTENCIAIS" is exactly 80 characters long, so the cut falls right
        // after it and drops " - CORRESPONSABILIDADE".
        descricao(kId,
                  u"2111111110"_s,
                  u"PROVISAO DE EVENTOS A LIQUIDAR PARA OUTROS PRESTADORES DE SERVICOS ASSISTENCIAIS - "
                  u"CORRESPONSABILIDADE"_s);
        // 101 is stored before 100, and 100 and 200 are the headings that must not come out. The
        // value -250.5 covers the change of sign, and 201 with zero shows that an empty line is
        // still written.
        fluxo(kId, "101", "-250.5");
        fluxo(kId, "100", "-250.5");
        fluxo(kId, "102", "1000");
        fluxo(kId, "200", "0");
        fluxo(kId, "201", "0");
    }

    QDateTime momento{QDate(2024, 3, 15), QTime(14, 30, 5)};
    // Reads the member at each call and keeps no copy, so a test that changes momento also moves
    // the clock of a service it has already built.
    std::function<QDateTime()> relogio = [this] { return momento; };
    TempFolder pasta;
    // This host shows up in the namespace and schema location of the header, which is why the
    // expected texts below contain ans.exemplo.
    TEnvSetting site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
};

TEST_F(XmlMensal, TheFileOfTheFixturePeriodIsTheGoldenOne)
{
    periodoExemplo();
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    service.GerarXml();
    EXPECT_TRUE(service.SalvarArquivo());
    // The name is made of the registration, the period and the clock: 123456, 202402 and 15 March
    // 2024 at 14:30:05 give XM123456_202402_20240315_143005.XML.
    const QString nome = pasta.file(u"XM123456_202402_20240315_143005.XML"_s);
    EXPECT_EQ(service.GetNomeArquivoXml(), nome);
    EXPECT_EQ(arquivos(pasta.path()), QStringList{QFileInfo(nome).fileName()});
    const QByteArray bytes = ReadExistingFile(nome);
    // Comparing bytes also catches changes in encoding, line breaks and spacing, which a
    // comparison of parsed elements would let through. The test of the leaves below is easier to
    // read when the content itself differs.
    EXPECT_EQ(bytes, ReadExistingFile(DataPath(u"xml_mensal_periodo_exemplo.XML"_s))) << bytes.toStdString();
    const TToolResult lint = XmlLint(nome);
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
}

TEST_F(XmlMensal, LeavesFollowTheGroupsAndTheNumberRule)
{
    periodoExemplo();
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    service.GerarXml();
    const QStringList folhas = XmlLeaves(service.GetConteudoStr());
    // Leaves are listed in document order, so the list fixes the sequence as well as the values.
    // Accounts sort as text and not as numbers: 1, 121111111, 1211111110001, although the fixture
    // stores them the other way round. The first digit picks the group: 1 ativo, 2 passivo, 3
    // receita, 4 despesa.
    const QStringList esperadas = {
        u"identificacao/registro=123456"_s,
        u"identificacao/cnpj=12345678000190"_s,
        u"identificacao/ano=2024"_s,
        u"identificacao/mes=02"_s,
        // Group 1 in account order: 12 is 12.0 and 0 is 0.0; nine digits carry no name.
        u"financeiro/balancete/ativo/conta=1"_s,
        u"financeiro/balancete/ativo/saldoInicial=12.0"_s,
        u"financeiro/balancete/ativo/debitos=0.1"_s,
        u"financeiro/balancete/ativo/creditos=0.0"_s,
        u"financeiro/balancete/ativo/saldoFinal=12.1"_s,
        u"financeiro/balancete/ativo/conta=121111111"_s,
        u"financeiro/balancete/ativo/saldoInicial=12.0"_s,
        u"financeiro/balancete/ativo/debitos=0.1"_s,
        u"financeiro/balancete/ativo/creditos=0.0"_s,
        u"financeiro/balancete/ativo/saldoFinal=12.1"_s,
        u"financeiro/balancete/ativo/conta=1211111110001"_s,
        u"financeiro/balancete/ativo/saldoInicial=0.0"_s,
        u"financeiro/balancete/ativo/debitos=0.0"_s,
        u"financeiro/balancete/ativo/creditos=0.0"_s,
        u"financeiro/balancete/ativo/saldoFinal=0.0"_s,
        u"financeiro/balancete/ativo/descricao=CONTA DE TESTE 1211111110001"_s,
        // Ten characters: the name, cut at 80.
        u"financeiro/balancete/passivo/conta=2111111110"_s,
        u"financeiro/balancete/passivo/saldoInicial=12.3"_s,
        u"financeiro/balancete/passivo/debitos=1.05"_s,
        u"financeiro/balancete/passivo/creditos=0.0"_s,
        u"financeiro/balancete/passivo/saldoFinal=11.25"_s,
        u"financeiro/balancete/passivo/descricao=PROVISAO DE EVENTOS A LIQUIDAR PARA OUTROS PRESTADORES DE SERVICOS "
        u"ASSISTENCIAIS"_s,
        u"financeiro/balancete/receita/conta=311111111"_s,
        u"financeiro/balancete/receita/saldoInicial=-0.5"_s,
        u"financeiro/balancete/receita/debitos=0.0"_s,
        u"financeiro/balancete/receita/creditos=12.0"_s,
        u"financeiro/balancete/receita/saldoFinal=-12.5"_s,
        u"financeiro/balancete/despesa/conta=461511111"_s,
        u"financeiro/balancete/despesa/saldoInicial=1234.56"_s,
        u"financeiro/balancete/despesa/debitos=0.0"_s,
        u"financeiro/balancete/despesa/creditos=0.0"_s,
        u"financeiro/balancete/despesa/saldoFinal=1234.56"_s,
        // No group 5; no headings; the negative line positive.
        u"financeiro/fluxoCaixa/lancamento/conta=101"_s,
        u"financeiro/fluxoCaixa/lancamento/valor=250.5"_s,
        u"financeiro/fluxoCaixa/lancamento/conta=102"_s,
        u"financeiro/fluxoCaixa/lancamento/valor=1000.0"_s,
        u"financeiro/fluxoCaixa/lancamento/conta=201"_s,
        u"financeiro/fluxoCaixa/lancamento/valor=0.0"_s,
    };
    EXPECT_EQ(folhas, esperadas) << folhas.join(u'\n').toStdString();
}

TEST_F(XmlMensal, TheOperatorsModalityGivesTheFinancialType)
{
    // ADMIN and the two cooperative codes have types of their own, and the other codes tried here
    // fall back to padrao. The lower-case "coopo" shows that case does not matter.
    const struct {
        const char *modalidade;
        const char *tipo;
    } casos[] = {{"ADMIN", "administradora"},
                 {"COOPM", "cooperativa"},
                 {"COOPO", "cooperativa"},
                 {"coopo", "cooperativa"},
                 {"MEDGR", "padrao"},
                 {"ODONT", "padrao"}};
    int mes = 1;
    for (const auto &c : casos) {
        // Each case takes its own month, 202401 to 202406, so that the periods of the same
        // operator do not collide. The number is padded to two digits with a zero.
        const QString competencia = u"2024%1"_s.arg(mes++, 2, 10, QLatin1Char('0'));
        mensal::InserirPeriodo(kReg, competencia, QString::fromLatin1(c.modalidade));
        TXmlMensalGeraService service(kReg + competencia, pasta.path(), relogio);
        service.GerarXml();
        EXPECT_TRUE(
            service.GetConteudoStr().contains(u"<financeiro xsi:type=\"%1\">"_s.arg(QString::fromLatin1(c.tipo))))
            << c.modalidade << "\n"
            << service.GetConteudoStr().toStdString();
    }
}

TEST_F(XmlMensal, APeriodWithoutRowsHasEmptyGroupsAndTheSchemaHeader)
{
    mensal::InserirPeriodo(kReg, kId.right(6));
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    service.GerarXml();
    const QString texto = service.GetConteudoStr();
    // The whole text is compared, so line breaks count too. Without rows the balancete and
    // fluxoCaixa elements remain but are empty, and no ativo or passivo element is written. This
    // text declares UTF-8, while the saved file declares ISO-8859-1.
    EXPECT_EQ(texto,
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              u"<diops xmlns=\"http://ans.exemplo/ws/diops/financeiro/schema\" "
              u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              u"xsi:schemaLocation=\"http://ans.exemplo/padroes/diops/2024_Mensal/schemas "
              u"Diops2024_Mensal.xsd\">\r\n"
              u"<identificacao><registro>123456</registro><cnpj>12345678000190</cnpj><ano>2024</ano>"
              u"<mes>02</mes></identificacao><financeiro xsi:type=\"padrao\"><balancete/><fluxoCaixa/>"
              u"</financeiro></diops>\r\n"_s);
}

TEST_F(XmlMensal, AMissingPeriodOrSiteStopsWithItsMessageAndWritesNothing)
{
    // The service can be built before its period exists, because the period is looked for in
    // GerarXml. The same object is used again below once the period has been inserted.
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    EXPECT_EQ(ErrorMessage([&] { service.GerarXml(); }), u"A Competência solicitada, não existe: 123456202402"_s);
    // After a failed GerarXml there is no content, so saving and asking for the text both stop
    // with an error instead of giving an empty document.
    EXPECT_FALSE(ErrorMessage([&] { service.SalvarArquivo(); }).isEmpty());
    EXPECT_FALSE(ErrorMessage([&] { service.GetConteudoStr(); }).isEmpty());
    EXPECT_TRUE(arquivos(pasta.path()).isEmpty());

    mensal::InserirPeriodo(kReg, kId.right(6));
    // Replaces the site of the fixture with an empty one. The period exists by now, so the missing
    // site is the only thing left to stop the generation.
    TEnvSetting semSite(KVNetSettings::RegulatorSite, QString());
    EXPECT_TRUE(ErrorMessage([&] { service.GerarXml(); }).contains(u"site da ANS não está configurado"_s));
    // The second failure must not leave a document that could be saved either, and the folder
    // stays empty.
    EXPECT_FALSE(ErrorMessage([&] { service.SalvarArquivo(); }).isEmpty());
    EXPECT_TRUE(arquivos(pasta.path()).isEmpty());
}

TEST_F(XmlMensal, TheNameIsFixedByTheSaveAcrossAClockTick)
{
    mensal::InserirPeriodo(kReg, kId.right(6));
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    service.GerarXml();
    // This name is provisional: it is worked out from the clock when asked for. Keeping it for use
    // after the save would point to a file that does not exist.
    const QString antes = service.GetNomeArquivoXml();
    momento = momento.addSecs(1);
    // Before a save the name follows the clock.
    EXPECT_NE(service.GetNomeArquivoXml(), antes);
    service.SalvarArquivo();
    const QString salvo = service.GetNomeArquivoXml();
    // The seconds are 06, the time of the save, and not 05, the time of GerarXml. From the save
    // on, the name no longer moves: the clock goes to 07 and the name stays.
    EXPECT_EQ(QFileInfo(salvo).fileName(), u"XM123456_202402_20240315_143006.XML"_s);
    momento = momento.addSecs(1);
    EXPECT_EQ(service.GetNomeArquivoXml(), salvo);
    EXPECT_TRUE(QFileInfo::exists(salvo));
    // A second save keeps the name.
    service.SalvarArquivo();
    // The clock stood at 07 during the second save, so a name made anew would have left two files
    // here.
    EXPECT_EQ(arquivos(pasta.path()), QStringList{QFileInfo(salvo).fileName()});
}

TEST_F(XmlMensal, AnAccentedNameIsWellFormedInTheFileAndPlainInTheText)
{
    mensal::InserirPeriodo(kReg, kId.right(6));
    mensal::Gravar(kId, u"1211111110001"_s, "1", "0", "0", "1");
    // The account has 13 digits because a nine-digit one carries no name, and then the accents
    // would never reach the document.
    descricao(kId, u"1211111110001"_s, u"CONTRAPRESTAÇÕES – AÇÃO Nº 1"_s);
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    service.GerarXml();
    service.SalvarArquivo();
    const QByteArray bytes = ReadExistingFile(service.GetNomeArquivoXml());
    // The saved file declares ISO-8859-1 and has an empty line after the declaration, unlike the
    // text of the direct route. In the bytes expected below, the E after \xD5 is written as \x45
    // because a hexadecimal escape takes every hexadecimal digit that follows it, and E is one.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<diops xmlns="))
        << bytes.left(120).toStdString();
    // Windows-1252 bytes that ISO-8859-1 reads the same; the dash made plain.
    EXPECT_TRUE(bytes.contains("<descricao>CONTRAPRESTA\xC7\xD5\x45S - A\xC7\xC3O N\xBA 1</descricao>"))
        << bytes.toStdString();
    const TToolResult lint = XmlLint(service.GetNomeArquivoXml());
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();

    // The text for the direct route comes from the same generated document but is reduced to
    // ASCII: Ç becomes C, Õ becomes O, the dash a hyphen and "Nº" turns into "N.". The saved file
    // keeps the accented letters.
    const QString texto = service.GetConteudoStr();
    EXPECT_TRUE(texto.contains(u"<descricao>CONTRAPRESTACOES - ACAO N. 1</descricao>"_s)) << texto.toStdString();
    EXPECT_TRUE(std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; }));
}

TEST_F(XmlMensal, ACharacterWithoutPlainFormIsRefusedForTheTextNamingItsElement)
{
    mensal::InserirPeriodo(kReg, kId.right(6));
    mensal::Gravar(kId, u"1211111110001"_s, "1", "0", "0", "1");
    // The section sign fits in ISO-8859-1 but has no ASCII form. GerarXml accepts it, and the
    // refusal comes only when the text is asked for.
    descricao(kId, u"1211111110001"_s, u"ARTIGO § 2"_s);
    TXmlMensalGeraService service(kId, pasta.path(), relogio);
    service.GerarXml();
    // The exception is caught by its own type because the test needs the element name it carries,
    // not just the message. FAIL covers the case in which the text is given after all.
    try {
        service.GetConteudoStr();
        FAIL() << "the text was given";
    } catch (const ECaractereNaoPermitido &e) {
        EXPECT_EQ(e.Elemento, u"descricao"_s);
        EXPECT_TRUE(e.message().contains(u"ARTIGO § 2"_s)) << e.message().toStdString();
    }
}

TEST_F(XmlMensal, WithoutAFolderTheFileGoesToTheUsersDataFolder)
{
    mensal::InserirPeriodo(kReg, kId.right(6));
    TempFolder dados;
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restore below relies on this to choose between removing the variable and
    // writing it back.
    const QByteArray anterior = qgetenv("XDG_DATA_HOME");
    // On Linux, Qt takes the user's data folder from XDG_DATA_HOME. Pointing it to a temporary
    // folder keeps the test out of the real one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    TXmlMensalGeraService service(kId, u"  "_s, relogio);
    service.GerarXml();
    service.SalvarArquivo();
    // The variable is put back before the name is checked. That does no harm, because the save has
    // already fixed the name and it is not worked out again from the environment.
    if (anterior.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", anterior);
    EXPECT_TRUE(service.GetNomeArquivoXml().startsWith(dados.path() + u"/"_s))
        << service.GetNomeArquivoXml().toStdString();
    EXPECT_TRUE(QFileInfo::exists(service.GetNomeArquivoXml()));
}

} // namespace

} // namespace xml_mensal_gera_service_test
