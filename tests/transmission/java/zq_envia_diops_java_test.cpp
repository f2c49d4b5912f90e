// The Java route inside this test program, against stand-in clients compiled at
// build time (they record what they receive). The virtual machine is created once
// per process, so the installed client and the class folder are the process's too.
#include "transmission/java/zq_envia_diops_java.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_java_client.h"
#include "transmission/java/zq_java_cliente.h"
#include "transmission/java/zq_jvm_registry.h"
#include "transmission/receipt/zq_envia_diops_lib.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace zq_envia_diops_java_test {

namespace {

// Overrides a setting for a scope and puts back the process's value.
class TEnvSetting {
public:
    // The initialisers run in the order the members are declared: the variable's name first, then
    // its old value and whether it existed. Both are read before the body overwrites the variable,
    // and the destructor relies on that.
    TEnvSetting(const char *name, const QString &value)
        : m_env(KVNetSettings::EnvironmentName(name).toLatin1()), m_old(qgetenv(m_env.constData())),
          m_had(qEnvironmentVariableIsSet(m_env.constData()))
    {
        qputenv(m_env.constData(), value.toUtf8());
    }
    ~TEnvSetting()
    {
        // An unset variable and an empty one both give an empty array from qgetenv, so m_had
        // decides between putting a value back and removing the variable. Without it, a variable
        // that was unset would come back as set but empty.
        if (m_had)
            qputenv(m_env.constData(), m_old);
        else
            qunsetenv(m_env.constData());
    }

private:
    QByteArray m_env, m_old;
    bool m_had;
};

// Gives the digest as lowercase hex, the form that the lines of a client list start with. A file
// that can't be opened is reported as a failure, but the caller still gets a string and goes on.
QByteArray sha256Of(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Replaces whatever the file held, and closes it on return, so the code under test sees the full
// content. The ASSERT leaves just this helper: the calling test is marked as failed but continues.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

using diops::test::InstallJavaClient;

diops::test::TJavaClientProcess &process() { return diops::test::JavaClientProcess(); }

class JavaRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorded calls outlive a single test, because the virtual machine does. Reading them
        // here and dropping the result lets each test index its own calls from 0 and expect exact
        // counts.
        process();
        process().calls();
        ASSERT_TRUE(m_tmp.isValid());
    }

    // A request of that kind and quarter whose XML file exists in folder (under the temporary one).
    TZQEnviaDIOPSRequest request(TTipoXML tipo,
                                 const QString &trimestre,
                                 const QString &usuario,
                                 const QString &folder = QStringLiteral("envio"))
    {
        // The XML and the receipts share one folder. Two requests with the same folder name also
        // share DIOPS.xml, so the second must be built after the first was sent, as a send
        // normally deletes the file. Tests that compare several requests at the end give each its
        // own folder.
        TZQEnviaDIOPSRequest r;
        r.TipoXML = tipo;
        r.Trimestre = trimestre;
        r.UsuarioANS = usuario;
        r.SenhaANS = QStringLiteral("Senha1");
        r.PastaRecibo = m_tmp.filePath(folder);
        QDir().mkpath(r.PastaRecibo);
        r.ArquivoXML = QDir(r.PastaRecibo).filePath(QStringLiteral("DIOPS.xml"));
        writeFile(r.ArquivoXML, "<?xml version=\"1.0\"?><diops/>");
        return r;
    }

    // Made anew for each test and deleted with its content afterwards, so no receipt or XML passes
    // from one test to the next.
    QTemporaryDir m_tmp;
};

// Sends through the current client, then twice through the older one, on one TZQEnviaDIOPSJava.
// The responses are checked after each send and the recorded calls at the end, so the order of the
// sends fixes the indexes used there.
TEST_F(JavaRoute, BothClientKindsSendInOneProcessWithoutRunningAConstructor)
{
    TZQEnviaDIOPSJava java;
    QString why;
    ASSERT_TRUE(java.Disponivel(&why)) << why.toStdString();

    TZQEnviaDIOPSRequest atual = request(XMLFinanceiro2016, QStringLiteral("201601"), QStringLiteral("11222333"));
    const TZQEnviaDIOPSResponse r1 = java.EnviarDIOPS(atual);
    EXPECT_TRUE(r1.Enviado) << r1.Retorno.toStdString();
    EXPECT_TRUE(r1.Protocolo.contains(QLatin1String("20240001"))) << r1.Protocolo.toStdString();
    // request() leaves Protocolo unset, so an equal value here shows that the send also wrote the
    // protocol into the caller's request.
    EXPECT_EQ(atual.Protocolo, r1.Protocolo);
    EXPECT_TRUE(QFileInfo::exists(r1.ArquivoRecibo)) << r1.ArquivoRecibo.toStdString();
    // ManterArquivoXML has not been touched yet, and by default the XML is removed once it has
    // been sent.
    EXPECT_FALSE(QFileInfo::exists(atual.ArquivoXML));

    TZQEnviaDIOPSRequest cadastral = request(
        XMLCadastral, QStringLiteral("201702"), QStringLiteral("11222333"), QStringLiteral("cadastral"));
    const TZQEnviaDIOPSResponse r2 = java.EnviarDIOPS(cadastral);
    EXPECT_TRUE(r2.Enviado) << r2.Retorno.toStdString();
    EXPECT_TRUE(r2.Retorno.startsWith(QLatin1String("O DIOPS Cadastral foi recebido com sucesso em ")))
        << r2.Retorno.toStdString();
    EXPECT_TRUE(r2.ArquivoRecibo.endsWith(QLatin1String("/Recibo/RECIBO_ANS_CADASTRAL_777.HTML")))
        << r2.ArquivoRecibo.toStdString();
    // The accented letters check that the receipt's text is decoded correctly on its way back from
    // Java; the same number 777 appears in the file name.
    EXPECT_EQ(r2.TextoRecibo, QStringLiteral("<html><body>Recibo 777 de operação</body></html>"));

    // A financial quarter before 2016 goes by the older client as "Financeiro".
    TZQEnviaDIOPSRequest antigo = request(
        XMLFinanceiroAte2015, QStringLiteral("201504"), QStringLiteral("11222333"), QStringLiteral("antigo"));
    // This belongs to the sender, not to the request, so it would apply to later sends on the same
    // object too. It is set after the first two sends so that their files are still removed.
    java.ManterArquivoXML = true;
    const TZQEnviaDIOPSResponse r3 = java.EnviarDIOPS(antigo);
    EXPECT_TRUE(r3.Retorno.startsWith(QLatin1String("O DIOPS Financeiro foi recebido"))) << r3.Retorno.toStdString();
    EXPECT_TRUE(QFileInfo::exists(antigo.ArquivoXML));

    const QList<QStringList> calls = process().calls();
    // One call for the current client (enviar), plus two for each of the two sends by the older
    // one (SendXML, then sendObject): 1 + 2 × 2 = 5.
    ASSERT_EQ(calls.size(), 5);
    EXPECT_EQ(calls[0],
              (QStringList{QStringLiteral("enviar"),
                           atual.ArquivoXML,
                           QStringLiteral("11222333"),
                           QStringLiteral("Senha1"),
                           QStringLiteral("construido=false"),
                           QStringLiteral("existe=true")}));
    // filePath gives no trailing separator, and the older client receives the folder with one, so
    // it is added by hand for the comparison.
    const QString reciboCad = QDir(cadastral.PastaRecibo).filePath(QStringLiteral("Recibo")) + QLatin1Char('/');
    EXPECT_EQ(calls[1], (QStringList{QStringLiteral("SendXML"), reciboCad, QStringLiteral("Senha1")}));
    EXPECT_EQ(calls[2],
              (QStringList{QStringLiteral("sendObject"),
                           reciboCad,
                           QStringLiteral("Cadastral:") + cadastral.ArquivoXML,
                           QStringLiteral("Cadastral"),
                           QStringLiteral("Senha1")}));
    // The same JNIMain instance kind is new for every send: a new SendXML each time.
    EXPECT_EQ(calls[3][0], QStringLiteral("SendXML"));
    // Calls 3 and 4 belong to the third send. Index 3 of a sendObject record is the kind, here
    // "Financeiro" where the second send had "Cadastral".
    EXPECT_EQ(calls[4][3], QStringLiteral("Financeiro"));
}

TEST_F(JavaRoute, TheProxyReachesEachClientKind)
{
    TZQEnviaDIOPSJava java;
    // Both rounds use the default folder. This works because the first send removes DIOPS.xml and
    // request() writes it again for the second.
    for (const TTipoXML tipo : {XMLFinanceiro2017, XMLCadastral}) {
        TZQEnviaDIOPSRequest r = request(tipo, QStringLiteral("201702"), QStringLiteral("11222333"));
        r.Proxy.UsarProxy = true;
        r.Proxy.Servidor = QStringLiteral("proxy.local");
        r.Proxy.Porta = 3128;
        r.Proxy.Usuario = QStringLiteral("João");
        r.Proxy.Senha = QStringLiteral("pr0xy");
        EXPECT_TRUE(java.EnviarDIOPS(r).Enviado);
    }
    const QList<QStringList> calls = process().calls();
    ASSERT_GE(calls.size(), 3);
    // The proxy has to be set before enviar, on the same unconstructed client. The record holds
    // text only, so port 3128 is compared as a string.
    EXPECT_EQ(calls[0],
              (QStringList{QStringLiteral("ativarProxy"),
                           QStringLiteral("proxy.local"),
                           QStringLiteral("3128"),
                           QStringLiteral("João"),
                           QStringLiteral("pr0xy"),
                           QStringLiteral("construido=false")}));
    EXPECT_EQ(calls[1][0], QStringLiteral("enviar"));
    // The older client gets a SendXML made for the proxy, with "Empresa" as its password.
    EXPECT_EQ(calls[2], (QStringList{QStringLiteral("SendXML"), QStringLiteral("null"), QStringLiteral("Empresa")}));
    // For the older client the proxy goes in through a separate ConfigProxy call after SendXML,
    // and that call repeats "Empresa" as its last argument.
    EXPECT_EQ(calls[3],
              (QStringList{QStringLiteral("ConfigProxy"),
                           QStringLiteral("proxy.local"),
                           QStringLiteral("3128"),
                           QStringLiteral("João"),
                           QStringLiteral("pr0xy"),
                           QStringLiteral("Empresa")}));
}

TEST_F(JavaRoute, FailuresOfTheClientComeBackInTheResponse)
{
    struct Case {
        const char *usuario;
        TTipoXML tipo;
        const char *senha;
        QString retornoInicio;
    };
    const Case cases[] = {
        // clang-format off
        {"excecao", XMLFinanceiro2016, "Senha1",
         QStringLiteral("Ocorreu um erro na comunicação com o WebService da ANS.")},
        {"semprotocolo", XMLFinanceiro2016, "Senha1", QStringLiteral("Arquivo rejeitado: layout inválido")},
        {"nulo", XMLFinanceiro2016, "Senha1", QString()},
        {"11222333", XMLCadastral, "recusar", QStringLiteral("Senha inválida")},
        // clang-format on
    };
    // One sender serves all the cases, so this also shows that a Java exception in the first case
    // does not spoil the sends after it.
    TZQEnviaDIOPSJava java;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.usuario);
        TZQEnviaDIOPSRequest r = request(c.tipo, QStringLiteral("201601"), QString::fromLatin1(c.usuario));
        r.SenhaANS = QString::fromLatin1(c.senha);
        const TZQEnviaDIOPSResponse response = java.EnviarDIOPS(r);
        EXPECT_FALSE(response.Enviado);
        EXPECT_TRUE(response.Retorno.startsWith(c.retornoInicio)) << response.Retorno.toStdString();
        EXPECT_TRUE(response.Protocolo.isEmpty());
        // The XML is removed after a failure as well, not just after a successful send.
        EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
    }
    // A reply without protocol comes with its probable causes.
    TZQEnviaDIOPSRequest r = request(XMLFinanceiro2016, QStringLiteral("201601"), QStringLiteral("semprotocolo"));
    // The table above compares just the start of Retorno. Here the whole text must match,
    // including what ObterCausaErroANS adds to the client's reply.
    EXPECT_EQ(java.EnviarDIOPS(r).Retorno,
              TZQEnviaDiopsLib::ObterCausaErroANS(QStringLiteral("Arquivo rejeitado: layout inválido")));
}

TEST_F(JavaRoute, AccentedPasswordAndFolderReachJavaUnchanged)
{
    TZQEnviaDIOPSJava java;
    // Chosen to break narrow conversions: € is outside Latin-1, and 𝄞 lies beyond U+FFFF, so it
    // takes two UTF-16 units. JNI's modified UTF-8 encodes such a character differently from
    // standard UTF-8, so passing plain UTF-8 bytes to JNI would garble it.
    const QString senha = QStringLiteral("Çãé€ 𝄞 ñ");
    const QString pasta = QStringLiteral("Recibos Conceição ação");
    TZQEnviaDIOPSRequest atual = request(
        XMLFinanceiro2019, QStringLiteral("201904"), QStringLiteral("11222333"), pasta);
    atual.SenhaANS = senha;
    EXPECT_TRUE(java.EnviarDIOPS(atual).Enviado);
    TZQEnviaDIOPSRequest cad = request(XMLCadastral, QStringLiteral("201904"), QStringLiteral("11222333"), pasta);
    cad.SenhaANS = senha;
    const TZQEnviaDIOPSResponse r = java.EnviarDIOPS(cad);
    EXPECT_TRUE(r.Enviado) << r.Retorno.toStdString();
    EXPECT_TRUE(QFileInfo::exists(r.ArquivoRecibo)) << r.ArquivoRecibo.toStdString();

    const QList<QStringList> calls = process().calls();
    // One enviar from the current client, then SendXML and sendObject from the older one. That
    // puts the receipt folder at calls[2][1] and the password at calls[2][4].
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0][1], atual.ArquivoXML);
    EXPECT_EQ(calls[0][3], senha);
    EXPECT_EQ(calls[0][5], QStringLiteral("existe=true")); // Java opened the accented path
    EXPECT_EQ(calls[2][1], QDir(cad.PastaRecibo).filePath(QStringLiteral("Recibo")) + QLatin1Char('/'));
    EXPECT_EQ(calls[2][4], senha);
}

TEST_F(JavaRoute, AnArchiveWhoseDigestDiffersIsRefused)
{
    const QString folder = m_tmp.filePath(QStringLiteral("outro"));
    const QString list = m_tmp.filePath(QStringLiteral("outro.sha256"));
    InstallJavaClient(folder, list);
    // One extra byte leaves the archive present under its listed name but changes its digest.
    // Closing the file flushes the byte before the client is checked.
    QFile jar(QDir(folder).filePath(TZQJavaCliente::ArquivoClienteAnterior()));
    ASSERT_TRUE(jar.open(QIODevice::Append));
    jar.write("x");
    jar.close();
    // These come after the installation and before the sender is made, so the sender looks at the
    // altered copy. At the end of the test they put back the settings that the other tests depend
    // on.
    const TEnvSetting f(ZQTransmissaoSettings::JavaClienteFolder, folder);
    const TEnvSetting l(ZQTransmissaoSettings::JavaClienteSHA256, list);

    TZQEnviaDIOPSJava java;
    QString why;
    EXPECT_FALSE(java.Disponivel(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("não confere"))) << why.toStdString();
    TZQEnviaDIOPSRequest r = request(XMLFinanceiro2016, QStringLiteral("201601"), QStringLiteral("11222333"));
    // Unlike a failure inside the client, a refused client throws. The checks after it show that
    // nothing was called in Java and that the XML was still removed.
    EXPECT_THROW(java.EnviarDIOPS(r), EKVError);
    EXPECT_TRUE(process().calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
}

TEST_F(JavaRoute, ClientListsThatCannotBeTrustedAreRefused)
{
    const QString folder = m_tmp.filePath(QStringLiteral("lista"));
    const QString list = m_tmp.filePath(QStringLiteral("lista.sha256"));
    InstallJavaClient(folder, list);
    QFile in(list);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray good = in.readAll();
    in.close();
    const QByteArray digest = sha256Of(QDir(folder).filePath(QStringLiteral("cacerts")));
    // The first case takes the cacerts line out of a good list. The others keep the good list
    // whole and append one bad line, so a refusal can come from that line alone. A line is the hex
    // digest, two spaces and the file name; the removal depends on that exact form.
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"key store not listed", QByteArray(good).replace(QByteArray(digest + "  cacerts\n"), QByteArray())},
        {"name with a folder", good + digest + "  ../cacerts\n"},
        {"listed file missing", good + digest + "  jaxws-api.jar\n"},
        {"not a digest", good + "abc  http.jar\n"},
    };
    const TEnvSetting f(ZQTransmissaoSettings::JavaClienteFolder, folder);
    const TEnvSetting l(ZQTransmissaoSettings::JavaClienteSHA256, list);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(list, c.text);
        EXPECT_FALSE(TZQJavaCliente().Valido());
    }
    // The same folder with its original list must be accepted again, which shows that the refusals
    // came from the altered texts and not from the installation.
    writeFile(list, good);
    EXPECT_TRUE(TZQJavaCliente().Valido()) << TZQJavaCliente().Erro().toStdString();
}

TEST_F(JavaRoute, JNIMainChangedOnDiskIsRewrittenForUserOnly)
{
    TZQEnviaDIOPSJava java;
    // A registration request goes by the older client, the route that uses JNIMain.
    TZQEnviaDIOPSRequest r = request(XMLCadastral, QStringLiteral("201601"), QStringLiteral("11222333"));
    EXPECT_TRUE(java.EnviarDIOPS(r).Enviado);
    const QString file = QDir(TZQEnviaDIOPSJava::PastaClasses()).filePath(QStringLiteral("JNIMain.class"));
    // These bytes are no valid class. The next send must succeed all the same and leave the file
    // equal to ClasseJNIMain(), so existing content on disk is not simply kept.
    writeFile(file, "class alterada");
    TZQEnviaDIOPSRequest r2 = request(
        XMLCadastral, QStringLiteral("201601"), QStringLiteral("11222333"), QStringLiteral("segundo"));
    EXPECT_TRUE(java.EnviarDIOPS(r2).Enviado);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), TZQEnviaDIOPSJava::ClasseJNIMain());
    // Covers every group and other bit. The test requires none of them on the class file or on its
    // folder, and leaves the owner's bits unchecked.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(file).permissions() & others);
    EXPECT_FALSE(QFileInfo(TZQEnviaDIOPSJava::PastaClasses()).permissions() & others);
    // The current folder is left alone.
    EXPECT_NE(QDir::currentPath(), TZQEnviaDIOPSJava::PastaClasses());
}

// Builds a fake Java 7 folder and points the runtime setting at an empty place, at that folder and
// at the library inside it. In each case the sender must be unavailable and give a reason.
TEST(JavaRuntime, NoRuntimeOrAnOldOneIsNotOffered)
{
    QTemporaryDir tmp;
    const QString old = tmp.filePath(QStringLiteral("jdk7"));
    QDir().mkpath(old + QStringLiteral("/jre/lib/amd64/server"));
    // The library is an empty file that could never be loaded, so finding it and reading the
    // version must work from the files alone. The version stands in the release file at the top of
    // the folder.
    writeFile(old + QStringLiteral("/jre/lib/amd64/server/libjvm.so"), "");
    writeFile(old + QStringLiteral("/release"), "JAVA_VERSION=\"1.7.0_80\"\n");
    const struct {
        QString setting;
        bool installed;
    } cases[] = {{tmp.filePath(QStringLiteral("vazio")), false},
                 {old, true},
                 {old + QStringLiteral("/jre/lib/amd64/server/libjvm.so"), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // Set before the sender is made, and undone at the end of each round. In the third round
        // the setting names the library itself, and the version must still be found in the release
        // file, four levels above the server folder.
        const TEnvSetting runtime(ZQTransmissaoSettings::JavaRuntime, c.setting);
        TZQEnviaDIOPSJava java;
        EXPECT_EQ(java.JVM().IsInstalled(), c.installed);
        EXPECT_FALSE(java.JVM().VersaoSuportada());
        QString why;
        EXPECT_FALSE(java.Disponivel(&why));
        EXPECT_FALSE(why.isEmpty());
        if (c.installed) {
            EXPECT_EQ(java.JVM().Version(), QStringLiteral("1.7.0_80"));
        }
    }
    // The counterpart with the real Java of the build: it must be accepted, and the description
    // must begin with the library's path and the version label.
    const TEnvSetting runtime(ZQTransmissaoSettings::JavaRuntime, QStringLiteral(DIOPS_TEST_JAVA_HOME));
    const TZQJVMRegistry current;
    EXPECT_TRUE(current.VersaoSuportada()) << current.Version().toStdString();
    EXPECT_TRUE(
        current.Descricao().startsWith(QStringLiteral("[JVM: ") + current.DLL() + QStringLiteral("  Versão: ")));
}

TEST(JavaRuntime, VersionsCompareAsNumbers)
{
    // Compared as text, "1.10" would sort before "1.9" and "17.0.2" would be decided character by
    // character. Missing parts count as zero, so "1.8" equals "1.8.0", while the update number
    // makes "1.8.0_392" greater than "1.8". An empty version is lower than a real one.
    const struct {
        const char *a, *b;
        int sign;
    } cases[] = {{"17.0.2", "1.8", 1},
                 {"1.8.0_392", "1.8", 1},
                 {"1.7.0_80", "1.8", -1},
                 {"1.10", "1.9", 1},
                 {"1.8", "1.8.0", 0},
                 {"", "1.8", -1}};
    for (const auto &c : cases) {
        const int r = TZQJVMRegistry::CompararVersao(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Reduces the result to -1, 0 or 1, so CompararVersao is held to the sign and not to a
        // particular number: 5 would give 1 - 0 = 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(JavaClientKind, FollowsKindAndQuarter)
{
    // The registration row has a 2023 quarter and still expects the older client, so a recent
    // quarter alone doesn't select the current one. The financial rows sit on both sides of the
    // change, 201504 and 201601.
    const struct {
        TTipoXML tipo;
        const char *trimestre;
        TVersaoClienteJAVA versao;
    } cases[] = {{XMLFinanceiroAte2015, "201504", vcjAnterior},
                 {XMLCadastral, "202301", vcjAnterior},
                 {XMLFinanceiro2016, "201601", vcjAtual},
                 {XMLMensal, "202405", vcjAtual}};
    for (const auto &c : cases) {
        TZQEnviaDIOPSRequest r;
        r.TipoXML = c.tipo;
        r.Trimestre = QString::fromLatin1(c.trimestre);
        EXPECT_EQ(TZQEnviaDIOPSJava::VersaoCliente(r), c.versao) << c.trimestre;
    }
}

} // namespace

} // namespace zq_envia_diops_java_test
