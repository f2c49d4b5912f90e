// Loading charts of accounts from their text, and the account lookups.
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_reference_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace plano_conta_estrutura_entity_test {

using namespace diops::test;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A file that does
// not open is reported and the caller goes on with empty bytes.
QByteArray fixture(const QString &name)
{
    QFile f(diops::test::DataPath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The defaulted comparison covers the three members. Neither the row's key nor its chart is held
// here, so a reloaded chart, or the same text loaded under another chart, compares equal.
struct Row {
    QString conta, descricao, sinal;
    bool operator==(const Row &) const = default;
};

// Keeps the text and maximum of the latest notice and counts the notices, so a test can check the
// progress after the load has ended.
class Recorder : public IObserver {
public:
    void Update(TSubject *subject) override
    {
        text = subject->SubjectInfo().Text;
        max = subject->SubjectInfo().Max;
        ++calls;
    }
    // Answering false lets the load run to its end.
    bool UserCanceled() override { return false; }
    QString text;
    // Starts at -1 so that a maximum of 0 can be told from no notice at all.
    int max = -1;
    int calls = 0;
};

// Google Test builds a new fixture for each test, so each one starts from a fresh template
// database and no chart loaded by one test is seen by another.
class PlanoContaEstrutura : public ::testing::Test {
protected:
    // Ordered by key, which rises as accounts are inserted, so got[0] is the first account of the
    // text.
    QList<Row> rows(const QString &plano) const
    {
        auto q = KVData::CreateQuery(
            QStringLiteral("select id_conta, descricao, sinal from planocontaestrutura where planocontaid = :p "
                           "order by planocontaestruturaid"));
        q->SetParam(QStringLiteral("p"), plano);
        q->Open(QStringLiteral("ler as contas do plano"));
        QList<Row> out;
        for (; !q->Eof(); q->Next())
            out.append({q->FieldValue(0).toString(), q->FieldValue(1).toString(), q->FieldValue(2).toString()});
        return out;
    }

    // Declared before dal, so the database is open before the DAL is built and outlives it.
    TestDatabase db{TDatabaseContent::Template};
    TPlanoContaEstruturaDAL dal;
};

} // namespace

TEST_F(PlanoContaEstrutura, Windows1252ChartWithSignsAsWritten)
{
    Recorder progress;
    // The arguments are the chart's key, its text, the name used for it in error messages, its
    // title and an optional observer that is told of the progress.
    dal.CriarNovo(QStringLiteral("RN418"),
                  fixture(QStringLiteral("plano_contas_windows1252_sem_cabecalho.csv")),
                  QStringLiteral("teste"),
                  QStringLiteral("RN-418"),
                  &progress);
    const QList<Row> got = rows(QStringLiteral("RN418"));
    ASSERT_EQ(got.size(), 7);
    // This text has no header, so its very first line must arrive as an account.
    EXPECT_EQ(got[0], (Row{QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("+")}));
    EXPECT_EQ(got[2], (Row{QStringLiteral("121"), QStringLiteral("DISPONÍVEL"), QStringLiteral("+")}));
    EXPECT_EQ(got[4], (Row{QStringLiteral("2"), QStringLiteral("PASSIVO E AÇÕES"), QStringLiteral("-")}));
    EXPECT_EQ(got[5].sinal, QStringLiteral(" +")); // " +-" keeps its blank, cut to two characters
    EXPECT_EQ(got[6].sinal, QStringLiteral("+-"));
    EXPECT_EQ(got[6].descricao.size(), 120);
    EXPECT_EQ(progress.text, QStringLiteral("Criando Plano de Contas RN-418"));
    // The maximum is the index of the last account and there is one notice per account: seven
    // accounts give 6 and 7.
    EXPECT_EQ(progress.max, 6);
    EXPECT_EQ(progress.calls, 7);

    EXPECT_TRUE(dal.ContaExists(QStringLiteral("RN418"), QStringLiteral("1211")));
    // The account must match whole: 12111 is not found although 1211 is.
    EXPECT_FALSE(dal.ContaExists(QStringLiteral("RN418"), QStringLiteral("12111")));
    // The third argument is the text returned when the chart lacks the account, as for 99 below.
    EXPECT_EQ(dal.GetDescricaoContaPadrao(QStringLiteral("12"), QStringLiteral("RN418"), QStringLiteral("x")),
              QStringLiteral("ATIVO CIRCULANTE"));
    EXPECT_EQ(dal.GetDescricaoContaPadrao(QStringLiteral("99"), QStringLiteral("RN418"), QStringLiteral("x")),
              QStringLiteral("x"));
    // The lookup that takes only an account finds its chart through this period: 201703 leads to
    // RN418, loaded above. Without it the search for 1211 would have no chart to go to.
    TKVApplication::GetInstance()->SetVar(QStringLiteral("id_trimestre"), QStringLiteral("201703"));
    EXPECT_EQ(dal.GetDescricaoContaPadrao(QStringLiteral("1211")), QStringLiteral("CAIXA"));
    EXPECT_EQ(dal.GetDescricaoContaPadrao(QStringLiteral("99")), QStringLiteral("?"));
    // Here the second argument is a period, not a chart. No chart is in force in 199901, so even
    // account 1 gives the question mark.
    EXPECT_EQ(dal.GetDescricaoContaPadrao(QStringLiteral("1"), QStringLiteral("199901")), QStringLiteral("?"));

    // Loading again replaces the chart: same accounts, new keys.
    const int firstKey = db.count(QStringLiteral("select min(planocontaestruturaid) from planocontaestrutura"));
    dal.CriarNovo(QStringLiteral("RN418"),
                  fixture(QStringLiteral("plano_contas_windows1252_sem_cabecalho.csv")),
                  QStringLiteral("teste"),
                  QStringLiteral("RN-418"));
    EXPECT_EQ(rows(QStringLiteral("RN418")), got);
    // The minimum is taken over the whole table, so it can rise only if the old rows, including
    // the one with the first key, are gone.
    EXPECT_GT(db.count(QStringLiteral("select min(planocontaestruturaid) from planocontaestrutura")), firstKey);
    dal.DeletarPlanoContaEstrutura(QStringLiteral("RN418"));
    EXPECT_TRUE(rows(QStringLiteral("RN418")).isEmpty());
}

TEST_F(PlanoContaEstrutura, Utf8ChartSkipsItsHeader)
{
    dal.CriarNovo(QStringLiteral("RN472"),
                  fixture(QStringLiteral("plano_contas_utf8_com_cabecalho.csv")),
                  QStringLiteral("teste"),
                  QStringLiteral("RN-472"));
    const QList<Row> got = rows(QStringLiteral("RN472"));
    // Five accounts remain once the header is left out; the next check makes sure that its first
    // word was not stored as an account.
    ASSERT_EQ(got.size(), 5);
    EXPECT_FALSE(dal.ContaExists(QStringLiteral("RN472"), QStringLiteral("CODIGO")));
    EXPECT_EQ(got[2], (Row{QStringLiteral("121"), QStringLiteral("DISPONÍVEL"), QStringLiteral("+")}));
    EXPECT_EQ(got[3].descricao, QStringLiteral("CONTAS DE RESULTADO – RECEITAS"));
    EXPECT_EQ(got[4], (Row{QStringLiteral("31"), QStringLiteral("CONTRAPRESTAÇÕES EFETIVAS"), QStringLiteral("+-")}));
    // Only the whole title RN-472 is replaced by RN-528; the separate 472 after it stays.
    EXPECT_EQ(TPlanoContaEstruturaDAL::TituloProgresso(QStringLiteral("RN-472 472")),
              QStringLiteral("Criando Plano de Contas RN-528 472"));
}

TEST_F(PlanoContaEstrutura, DamagedChartIsReportedWithItsLineAndChangesNothing)
{
    // A good chart goes in first, so that the comparisons with before can show that a refused load
    // keeps the existing accounts.
    dal.CriarNovo(QStringLiteral("RN435"),
                  fixture(QStringLiteral("plano_contas_utf8_com_cabecalho.csv")),
                  QStringLiteral("teste"),
                  QStringLiteral("RN-435"));
    const QList<Row> before = rows(QStringLiteral("RN435"));
    // Gives the error text of a load, or an empty text if the load went through, in which case the
    // checks below fail.
    const auto message = [&](const QByteArray &bytes) {
        try {
            dal.CriarNovo(QStringLiteral("RN435"), bytes, QStringLiteral("PLANO_TESTE"), QStringLiteral("RN-435"));
        } catch (const EKVError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(
        message(fixture(QStringLiteral("plano_contas_linha_danificada.csv"))),
        QStringLiteral("O plano de contas PLANO_TESTE está danificado na linha 3: a linha deve ter 3 campos separados "
                       "por \";\" e tem 2. Nada foi gravado."));
    // Lines are counted from 1. The second is refused for its account 1A, which is not made of
    // digits only.
    EXPECT_TRUE(message(QByteArray("1;ATIVO;+\r\n1A;X;+\r\n")).contains(QStringLiteral("linha 2")));
    // The same account twice in one text is refused, even with different descriptions.
    EXPECT_TRUE(message(QByteArray("1;ATIVO;+\r\n1;X;+\r\n")).contains(QStringLiteral("mais de uma vez")));
    // The byte order mark makes this UTF-8, where the byte C3 must be followed by a continuation
    // byte and the parenthesis is none. The literal is split after the mark because the digit 1
    // would otherwise be read as part of the last hexadecimal escape.
    EXPECT_TRUE(message(QByteArray("\xEF\xBB\xBF"
                                   "1;ATIVO;+\r\n12;\xC3(;+\r\n"))
                    .contains(QStringLiteral("linha 2")));
    // An empty text is an error too and must not clear the chart.
    EXPECT_FALSE(message(QByteArray()).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("RN435")), before);

    // A chart that is not built into the program is an error, not an empty chart.
    EXPECT_THROW(dal.CriarNovo(QStringLiteral("RN435"), QStringLiteral("PLANO_RN435"), QStringLiteral("RN-435")),
                 EKVError);
    EXPECT_EQ(rows(QStringLiteral("RN435")), before);
}

TEST_F(PlanoContaEstrutura, ChartFromTheFolderGivesTheRowsOfTheSameBytesFromAResource)
{
    // Stands in as the folder where charts are looked for when the program has no resource of that
    // name.
    diops::test::ReferenceFolder referencia;
    const QByteArray bytes = fixture(QStringLiteral("plano_contas_utf8_com_cabecalho.csv"));
    // The test program carries these bytes as the resource PLANO_TESTE.
    dal.CriarNovo(QStringLiteral("RN472"), QStringLiteral("PLANO_TESTE"), QStringLiteral("RN-472"));
    // The file is named after the chart's resource name with .txt added.
    referencia.put(QStringLiteral("PLANO_RN435.txt"), bytes);
    dal.CriarNovo(QStringLiteral("RN435"), QStringLiteral("PLANO_RN435"), QStringLiteral("RN-435"));
    // Without this size, two empty lists would pass the comparison that follows.
    ASSERT_EQ(rows(QStringLiteral("RN472")).size(), 5);
    EXPECT_EQ(rows(QStringLiteral("RN435")), rows(QStringLiteral("RN472")));

    // The resource comes first: a file of the same name in the folder is not read.
    referencia.put(QStringLiteral("PLANO_TESTE.txt"), QByteArray("1;OUTRO;+\r\n"));
    // Had the file been read, RN418 would hold the single account OUTRO instead of the five of the
    // resource.
    dal.CriarNovo(QStringLiteral("RN418"), QStringLiteral("PLANO_TESTE"), QStringLiteral("RN-418"));
    EXPECT_EQ(rows(QStringLiteral("RN418")), rows(QStringLiteral("RN472")));

    // A damaged file names itself with its folder.
    referencia.put(QStringLiteral("PLANO_RN390.txt"), QByteArray("1;ATIVO;+\r\n1A;X;+\r\n"));
    try {
        dal.CriarNovo(QStringLiteral("RN390"), QStringLiteral("PLANO_RN390"), QStringLiteral("RN-390"));
        // Reached only when the load raises nothing, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const EKVError &e) {
        // Only the start of the message is compared, up to the line number; the path is written
        // with the separators of the platform.
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("O plano de contas ") +
                                   QDir::toNativeSeparators(referencia.path() + QStringLiteral("/PLANO_RN390.txt")) +
                                   QStringLiteral(" está danificado na linha 2")))
            << e.message().toStdString();
    }
}

TEST_F(PlanoContaEstrutura, MissingChartNamesItsFileAndTheFolder)
{
    diops::test::ReferenceFolder referencia;
    // Loads the chart from the resource first, so there are accounts that the failed load could
    // damage.
    dal.CriarNovo(QStringLiteral("RN472"), QStringLiteral("PLANO_TESTE"), QStringLiteral("RN-472"));
    const QList<Row> before = rows(QStringLiteral("RN472"));
    // The folder is a temporary one with a path that changes, so the expected sentence is put
    // together at run time.
    const QString naPasta = QStringLiteral("o arquivo PLANO_RN472.txt não foi encontrado na pasta ") +
                            QDir::toNativeSeparators(referencia.path()) + QLatin1Char('.');
    // What the file is: the regulator's standard chart, with its format.
    const QString oQueE = QStringLiteral(
        "O arquivo PLANO_RN472.txt é o plano de contas padrão da ANS (RN-472) em texto, "
        "com uma linha \"conta;descrição;sinal\" por conta e o sinal +, - ou +-: em "
        "UTF-8 com marca de ordem de bytes e a primeira linha \"CODIGO;DESCRICAO;SINAL "
        "DIOPS\", ou em Windows-1252.");
    try {
        dal.CriarNovo(QStringLiteral("RN472"), QStringLiteral("PLANO_RN472"), QStringLiteral("RN-472"));
        ADD_FAILURE() << "no error";
    } catch (const EKVError &e) {
        // The whole message is compared: what is missing and where, that nothing was written, what
        // the file is and how to set the folder.
        EXPECT_EQ(e.message(),
                  QStringLiteral("O plano de contas RN-472 não está instalado: ") + naPasta +
                      QStringLiteral(" Nada foi gravado. ") + oQueE + QLatin1Char(' ') +
                      KVReferenceFolder::FolderHint());
    }
    EXPECT_EQ(rows(QStringLiteral("RN472")), before);
    // The same message asked for without a load leaves out the sentence that nothing was written,
    // as no write was attempted.
    EXPECT_EQ(
        TPlanoContaEstruturaDAL::MensagemPlanoNaoInstalado(QStringLiteral("PLANO_RN472"), QStringLiteral("RN-472")),
        QStringLiteral("O plano de contas RN-472 não está instalado: ") + naPasta + QLatin1Char(' ') + oQueE +
            QLatin1Char(' ') + KVReferenceFolder::FolderHint());
    EXPECT_EQ(TPlanoContaEstruturaDAL::ArquivoPlano(QStringLiteral("PLANO_IN36")), QStringLiteral("PLANO_IN36.txt"));
}

} // namespace plano_conta_estrutura_entity_test
