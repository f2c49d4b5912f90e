/*
 * Checks the helpers that the XML writer builds on: date and text formatting, the state of a
 * municipality, the application version, the namespace setting and a free file name. Those that
 * read stored data run on a template database with rows changed by the test, and the namespace
 * test sets and clears an environment variable of the process. The file name helper receives its
 * clock and its wait as functions, so the test moves time forward without sleeping.
 */
#include "xml/writer/foltra_xml_lib.h"

#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace foltra_xml_lib_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(TFOLTRAXMLLib, DateAndWidth)
{
    EXPECT_EQ(TFOLTRAXMLLib::RetornaData(KVDate::EncodeDate(2024, 5, 2)), u"2024-05-02"_s);
    // A year below 1000 is padded to four digits.
    EXPECT_EQ(TFOLTRAXMLLib::RetornaData(KVDate::EncodeDate(999, 12, 31)), u"0999-12-31"_s);
    EXPECT_EQ(TFOLTRAXMLLib::FixLength(u"ABCDEF"_s, 3), u"ABC"_s);
    // FixLength cuts to a maximum and does not pad, so two characters stay two with a width of
    // six.
    EXPECT_EQ(TFOLTRAXMLLib::FixLength(u"AB"_s, 6), u"AB"_s);
    EXPECT_EQ(TFOLTRAXMLLib::FixLength(QString(), 6), QString());
}

TEST(TFOLTRAXMLLib, StateOfAMunicipality)
{
    TestDatabase db{TDatabaseContent::Template};
    // Stored in lower case on purpose: the result below must be upper case.
    db.exec({u"insert into tb_municipio (id_municipio, id_uf, descricao) values (999990, 'zz', 'Teste')"_s});
    EXPECT_EQ(TFOLTRAXMLLib::RetornaUF(u"355030"_s), u"SP"_s);
    EXPECT_EQ(TFOLTRAXMLLib::RetornaUF(u"999990"_s), u"ZZ"_s);
    // An unknown, an empty and a non-numeric id must all end in the same error, which quotes the
    // id as it was given.
    for (const QString &id : {u"999999"_s, QString(), u"abc"_s}) {
        try {
            TFOLTRAXMLLib::RetornaUF(id);
            ADD_FAILURE() << id.toStdString();
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(), u"Erro de Base de Dados, o Município \"%1\" não existe!"_s.arg(id));
        }
    }
}

TEST(TFOLTRAXMLLib, ApplicationVersionEndsInSVExactlyWhenSentWithoutValidation)
{
    TestDatabase db{TDatabaseContent::Template};
    const QString versao = u"FT"_s + TKVApplication::GetInstance()->ProductVersion().remove(u'.');
    EXPECT_EQ(TFOLTRAXMLLib::GetVersaoAplicativo(), versao) << "no option row";
    const struct {
        const char *stored;
        bool semValidar;
    } cases[] = {{"'S'", true}, {"'s'", true}, {"'N'", false}, {"null", false}, {"'n'", false}};
    // The stored values are SQL literals with their own quotes, so null reaches the column as a
    // real null. Just S, in either case, turns validation off and adds SV.
    for (const auto &c : cases) {
        db.exec({u"delete from opcao"_s,
                 u"insert into opcao (opcaoid, enviar_xml_sem_validar) values (1, %1)"_s.arg(QLatin1String(c.stored))});
        EXPECT_EQ(TFOLTRAXMLLib::ValidarNoEnvio(), !c.semValidar) << c.stored;
        EXPECT_EQ(TFOLTRAXMLLib::GetVersaoAplicativo(), c.semValidar ? versao + u"SV"_s : versao) << c.stored;
    }
    EXPECT_TRUE(QRegularExpression(u"^FT[0-9]{4,}$"_s).match(versao).hasMatch()) << versao.toStdString();
}

TEST(TFOLTRAXMLLib, NamespaceIsASettingWithoutDefault)
{
    const QByteArray env = KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1();
    EXPECT_EQ(env, QByteArray("DIOPS_XML_DIOPSNAMESPACE"));
    // Removes a value the environment may already hold, since the first check is about a missing
    // setting.
    qunsetenv(env.constData());
    EXPECT_EQ(TFOLTRAXMLLib::NamespaceDIOPS(), QString());
    const QString ausente = TFOLTRAXMLLib::NamespaceDIOPSAusente();
    EXPECT_TRUE(ausente.contains(u"chave DIOPSNamespace da seção [XML]"_s)) << ausente.toStdString();
    EXPECT_TRUE(ausente.contains(u"DIOPS_XML_DIOPSNAMESPACE"_s));
    // The surrounding spaces must be trimmed from the value.
    qputenv(env.constData(), " urn:exemplo:diops ");
    EXPECT_EQ(TFOLTRAXMLLib::NamespaceDIOPS(), u"urn:exemplo:diops"_s);
    qunsetenv(env.constData());
}

// Two filings named in the same second: the second waits for the next second instead of
// taking (and later replacing) the first one's file.
TEST(TFOLTRAXMLLib, ATakenFileNameWaitsForTheNextSecond)
{
    QTemporaryDir pasta;
    const auto nomear = [&](const QDateTime &m) {
        return QDir(pasta.path()).filePath(u"X123456_FINANCEIRO_"_s + m.toString(u"yyyy-MM-dd_HHmmss"_s) + u".XML"_s);
    };
    // The 400 milliseconds matter: from 14:30:15.400 to the next full second is a wait of 600, the
    // single pause expected below.
    QDateTime agora(QDate(2024, 5, 2), QTime(14, 30, 15, 400));
    QList<int> pausas;
    const auto relogio = [&] { return agora; };
    // Records the wait and advances the same time that relogio returns, so the next attempt sees a
    // later second.
    const auto esperar = [&](int ms) {
        pausas << ms;
        agora = agora.addMSecs(ms);
    };
    const QString primeiro = TFOLTRAXMLLib::NomeArquivoLivre(nomear, relogio, esperar);
    EXPECT_TRUE(primeiro.endsWith(u"X123456_FINANCEIRO_2024-05-02_143015.XML"_s)) << primeiro.toStdString();
    EXPECT_TRUE(pausas.isEmpty()) << "a free name is taken at once";

    // Creating the file is what makes the name taken; asking for a name does not reserve it.
    QFile arquivo(primeiro);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString segundo = TFOLTRAXMLLib::NomeArquivoLivre(nomear, relogio, esperar);
    EXPECT_TRUE(segundo.endsWith(u"X123456_FINANCEIRO_2024-05-02_143016.XML"_s)) << segundo.toStdString();
    EXPECT_EQ(pausas, QList<int>{600});

    // A folder whose names stay taken is reported, naming the file.
    const auto sempreOcupado = [&](const QDateTime &) { return primeiro; };
    try {
        TFOLTRAXMLLib::NomeArquivoLivre(sempreOcupado, relogio, esperar);
        ADD_FAILURE() << "sem erro";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(QFileInfo(primeiro).fileName())) << e.message().toStdString();
    }
}

} // namespace foltra_xml_lib_test
