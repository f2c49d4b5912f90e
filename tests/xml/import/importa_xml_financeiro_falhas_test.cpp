// The import of a filed financial XML while the database's writes fail, as on a full disk
// or a file that turned read-only: the import runs in a child copy of this test program
// whose writes fail; the parent then reopens the file and compares every table.
#include "xml/import/importa_xml_financeiro.h"

#include "financial/financial_services.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/test_xml_financeiro.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include <gtest/gtest.h>

namespace importa_xml_financeiro_falhas_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = u"222222"_s;
const QString kTrimestre = u"202204"_s;

QByteArray envHost() { return KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1(); }
QByteArray envNamespace() { return KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1(); }

// What the import needs in any process: the regulator's names, the sections' services,
// the digit of the quarter open in the program.
void prepararImportacao()
{
    qputenv(envHost().constData(), "diops.exemplo.test");
    qputenv(envNamespace().constData(), "http://diops.exemplo.test/padroes/diops/schemas");
    FinancialServices::Register();
    TKVApplication::GetInstance()->SetVar(u"digito_balancete"_s, u"9"_s);
}

// In the child: sets the write fault up when the import reaches its third step, with
// the trial balance of the file already written in its transaction.
class FalhaNoMeio : public IObserver {
public:
    FalhaNoMeio(TFalhaGravacao falha, QString banco) : m_falha(falha), m_banco(std::move(banco)) {}
    void Update(TSubject *subject) override
    {
        const QString etapa = subject->SubjectInfo().VarText;
        if (etapa.isEmpty() || etapa == m_etapa)
            return;
        m_etapa = etapa;
        QString motivo;
        if (++m_etapas == 3 && !ProvocarFalha(m_falha, m_banco, &motivo))
            DizerAoPai(u"SEM_FALHA"_s, motivo);
    }
    bool UserCanceled() override { return false; }

private:
    TFalhaGravacao m_falha;
    QString m_banco;
    QString m_etapa;
    int m_etapas = 0;
};

} // namespace

// Runs only as the child of the test below: the import with the database's writes
// failing; tells the parent how it ended.
TEST(ImportaXmlFinanceiroFilho, ImportsWhileWritesFail)
{
    if (!qEnvironmentVariableIsSet(kFilhoFalha))
        GTEST_SKIP() << "run by ImportaXmlFinanceiroFalhas as its child";
    const TFalhaGravacao falha = FalhaDeNome(qEnvironmentVariable(kFilhoFalha));
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    QString motivo;
    if (falha == TFalhaGravacao::SomenteLeitura && !ProvocarFalha(falha, banco, &motivo)) {
        DizerAoPai(u"SEM_FALHA"_s, motivo);
        return;
    }
    const bool noMeio = qEnvironmentVariableIsSet(kFilhoNoMeio);
    prepararImportacao();
    ScriptedScope door;
    FalhaNoMeio observador(falha, banco);
    try {
        OpenAsDefault(banco);
        SetCurrent(kOperadora, kTrimestre);
        if (falha != TFalhaGravacao::SomenteLeitura && !noMeio && !ProvocarFalha(falha, banco, &motivo)) {
            DizerAoPai(u"SEM_FALHA"_s, motivo);
            return;
        }
        TImportaXMLFinanceiro importa;
        if (noMeio)
            importa.AddObserver(&observador);
        if (importa.Importar(qEnvironmentVariable(kFilhoArquivo)))
            DizerAoPai(u"SUCESSO"_s, QString());
        else
            DizerAoPai(u"ERRO"_s, importa.GetMsgErro());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
}

class ImportaXmlFinanceiroFalhas : public ::testing::Test {
protected:
    void SetUp() override { prepararImportacao(); }
    void TearDown() override
    {
        qunsetenv(envHost().constData());
        qunsetenv(envNamespace().constData());
    }
    TempFolder pasta;
};

// A full disk (the file cannot grow), a file that stops taking writes (from the start or
// in the middle of the file's transaction) and a read-only file: the import ends with the engine's failure under a
// Portuguese sentence, the process goes on, nothing is reported as done, and every table of the file is as it was; the
// same import then runs to its end on the sound file, which grows to take it.
TEST_F(ImportaXmlFinanceiroFalhas, WritesThatFailLeaveEveryTableAsItWas)
{
    QString arquivo;
    {
        // The filing of a full quarter, written from a database of its own.
        TestDatabase origem(TDatabaseContent::Template);
        origem.exec({u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('121110001', 'CONTA DE TESTE')"_s});
        XmlFinanceiroQuarter quarter(origem);
        quarter.Trimestre(kOperadora, kTrimestre, u"COOPM"_s);
        quarter.Completo(kOperadora, kTrimestre);
        // A trial balance large enough that the file must grow to take it.
        origem.exec({u"insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, "
                     "debito, credito, saldo_final) select first 20000 '222222', '202204', "
                     "'5' || lpad(row_number() over (), 8, '0'), 'CONTA SEM MOVIMENTO DO BALANCETE GRANDE', 0, 0, 0, 0 "
                     "from rdb$types a cross join rdb$types b"_s});
        SetCurrent(kOperadora, kTrimestre);
        const IGeraXmlFinanceiroPtr xml = TGeraXmlFinanceiroFactory::New(kTrimestre, u"senha"_s, pasta.path());
        ASSERT_TRUE(xml->GerarXML()) << xml->GetAlertList().ToStringMessage().toStdString();
        arquivo = pasta.file(u"X%1_%2.XML"_s.arg(kOperadora, kTrimestre));
        TXMLGenerator::GravarArquivo(arquivo, xml->GetConteudoStr());
    }
    // The database it goes into: the operator registered, an old trial balance.
    const QString modelo = pasta.file(u"antes.foltrad"_s);
    {
        TestDatabase destino(TDatabaseContent::Template);
        InsertOperadora(kOperadora, kTrimestre, u"COOPM"_s, u"MEDHO"_s);
        destino.exec({u"update operadora set cpf_cnpj = '11444777000161', nome = 'OPERADORA'"_s});
        InsertRow(u"balancete"_s,
                  {{u"id_operadora"_s, kOperadora},
                   {u"id_trimestre"_s, kTrimestre},
                   {u"id_conta"_s, u"9"_s},
                   {u"saldo_final"_s, u"5"_s}});
        CloseDefault();
        ASSERT_TRUE(QFile::copy(destino.path(), modelo));
    }
    const QMap<QString, QStringList> antes = DumpTables(modelo);
    const qint64 tamanho = QFileInfo(modelo).size();
    const QString banco = pasta.file(u"banco.foltrad"_s);

    for (const TCasoFalha &caso : kCasosDeFalha) {
        SCOPED_TRACE(NomeCaso(caso).toStdString());
        QFile::remove(banco);
        ASSERT_TRUE(QFile::copy(modelo, banco));
        // In the middle: the trial balance already written in the file's transaction.
        if (!RodarCasoDeFalha(u"ImportaXmlFinanceiroFilho.ImportsWhileWritesFail"_s,
                              caso,
                              banco,
                              arquivo,
                              {u"Não foi possível "_s, u"Ocorreu um erro "_s}))
            continue;
        EXPECT_EQ(DumpTables(banco), antes);
    }

    QFile::remove(banco);
    ASSERT_TRUE(QFile::copy(modelo, banco));
    TKVConnection *conexao = OpenAsDefault(banco);
    SetCurrent(kOperadora, kTrimestre);
    {
        TImportaXMLFinanceiro importa;
        EXPECT_TRUE(importa.Importar(arquivo)) << importa.GetMsgErro().toStdString();
    }
    EXPECT_EQ(Scalar(conexao, u"select origem_balancete from operadora"_s), u"Importado"_s);
    CloseDefault();
    // The faults needed the file to grow: the sound one does to take the same import.
    EXPECT_GT(QFileInfo(banco).size(), tamanho);
}

} // namespace importa_xml_financeiro_falhas_test
