// The quarterly filing road on a trial balance of 5,000 accounts, each stage beside
// its floor measured in the same run: the five passes of the import beside a bare
// prepared insert of the same rows in one transaction (goal at most 3x), the
// financial validation beside a plain read of the rows it reads (goal at most 5x),
// generation plus schema check beside xmllint --schema on the same file (goal at
// most 2x). Each line prints the stage, its floor and the ratio.
#include "bench/bench_balancete.h"
#include "bench/bench_programa.h"
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "financial/financial_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"
#include "periods/import/importa_balancete_execucao.h"
#include "periods/periods_services.h"
#include "database/foltra_db_template.h"
#include "tests/support/test_balancete_estrada.h"
#include "validation/financial/valida_financeiro_execucao.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/schema/kv_xml_valid.h"
#include "xml/writer/u_util_xml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using diops::test::estrada::MontarBalancete;
using diops::test::estrada::TBalanceteEstrada;

// The operator and quarter used by the fixture's rows, the bare insert, the import, the validation
// and the generated filing. They have to stay the same everywhere, since the stages find each
// other's rows by these two keys.
const QString kOperadora = QStringLiteral("123456");
const QString kTrimestre = QStringLiteral("202304");
// The host in this namespace is the one the fixture puts in the environment as the regulator's
// site. The fixture also rewrites the test schema to this namespace, and the schema check in
// gerarEValidar is given it.
const QString kNS = QStringLiteral("http://ans.exemplo/ws/diops/financeiro/schema");

// The quadro tables the validation reads besides the trial balance.
const QStringList kQuadros = {
    QStringLiteral("Fluxo_Caixa"),
    QStringLiteral("Idade_Saldo_Ativo_IN24"),
    QStringLiteral("Idade_Saldo_Passivo_IN24"),
    QStringLiteral("Lucro_Prejuizo"),
    QStringLiteral("Segregacao"),
    QStringLiteral("Cobert_Assist"),
    QStringLiteral("QuadroAnalitico"),
    QStringLiteral("Solvencia_Patrimonio"),
    QStringLiteral("TAP"),
    QStringLiteral("Saldo_Pesl"),
    QStringLiteral("Ativo_Imobiliario"),
    QStringLiteral("Ativo_Investimento"),
    QStringLiteral("Tributo_Saldo"),
    QStringLiteral("Intercambio_Eventual"),
    QStringLiteral("Operadora"),
};

void sql(const QString &text, const QString &purpose) { KVData::CreateQuery(text)->ExecSQL(purpose); }

double segundos(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }

// Everything the stages share, built once: an open database with the operator, the quarter and the
// account plan, the trial balance as a CSV file, and the schema. The temporary directory is
// declared first, so it is destroyed after the members that hold paths into it.
struct Fixture {
    QTemporaryDir dir;
    TBalanceteEstrada balancete = MontarBalancete(640);
    QString csv;
    QString esquema;
    QString xml;

    Fixture()
    {
        KVUserInterface::Install(std::make_unique<TKVScriptedUserInterface>());
        // Has to be set before any filing is generated, and with the same host as kNS, so that the
        // document and the rewritten schema can agree on the namespace.
        qputenv(KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1().constData(), "ans.exemplo");
        const QString db = dir.filePath(QStringLiteral("estrada.foltrad"));
        FOLTRADBTemplate::CreateDatabase(db);
        // The connection is told its database file before it is opened, and the queries below need
        // it open.
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVDBConnection::GetInstance()->GetConnection()->Open();
        // Registered before the registry is asked for NovoTrimestre further down.
        PeriodsServices::Register();
        FinancialServices::Register();
        TKVApplication *app = TKVApplication::GetInstance();
        app->SetVar(QStringLiteral("id_operadora"), kOperadora);
        app->SetVar(QStringLiteral("id_trimestre"), kTrimestre);
        // The operator's row for the quarter goes in before the quarter is created; validar()
        // later marks this same row.
        auto q = KVData::CreateQuery(QStringLiteral(
            "insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade, id_segmentacao) "
            "values (:o, :t, 'OPERADORA DE TESTE S.A.', '11222333000181', 'MEGRP', 'MEDHO')"));
        q->SetParam(QStringLiteral("o"), kOperadora);
        q->SetParam(QStringLiteral("t"), kTrimestre);
        q->ExecSQL(QStringLiteral("gravar a operadora do benchmark"));
        KVServiceRegistry::Get(PeriodsServices::NovoTrimestre)(kOperadora, kTrimestre, QStringLiteral("MEGRP"), false);
        // The account plan comes from the same generated data as the CSV lines, so the imported
        // accounts have a plan to be checked against.
        TPlanoContaEstruturaDAL().CriarNovo(
            QStringLiteral("RN472"), balancete.plano, QStringLiteral("bench"), QStringLiteral("RN472"));
        csv = dir.filePath(QStringLiteral("balancete.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        // Every line, the last one too, ends in CR LF, and the text is encoded by KVAnsi before it
        // reaches the file.
        f.write(KVAnsi::Encode(balancete.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        f.close();
        QFile origem(QStringLiteral(DIOPS_TEST_DATA "/esquema_financeiro_teste.xsd"));
        origem.open(QIODevice::ReadOnly);
        QByteArray texto = origem.readAll();
        // Replaced as bytes throughout the schema text, so each mention of the test namespace
        // changes together and the file stays consistent with itself.
        texto.replace("http://diops.exemplo.test/ws/diops/financeiro/schema", kNS.toUtf8());
        esquema = dir.filePath(QStringLiteral("Diops2024.xsd"));
        QFile destino(esquema);
        destino.open(QIODevice::WriteOnly);
        destino.write(texto);
        // Only the path is set here; gerarEValidar writes the file in each round.
        xml = dir.filePath(QStringLiteral("financeiro.xml"));
    }
};

// Built at the first call, which the benchmark makes before its loop, so none of the setup falls
// into a stage's time.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Empties the whole table, with no filter by quarter, which suits a database made only for this
// run. Both writers call it before starting their timers, so each begins with an empty table and
// the delete is not measured.
void apagarBalancete() { sql(QStringLiteral("delete from Balancete"), QStringLiteral("apagar o balancete")); }

// The floor of the import. Its time covers opening the transaction, preparing the insert,
// splitting the lines, binding, and the commit.
double insertSimples(const Fixture &f)
{
    apagarBalancete();
    QElapsedTimer t;
    t.start();
    TKVTransaction tx;
    TKVQueryPtr ins = diops::bench::InsertBalancete(kOperadora, kTrimestre);
    const QString campos[] = {QStringLiteral("si"), QStringLiteral("db"), QStringLiteral("cr"), QStringLiteral("sf")};
    for (const QString &linha : f.balancete.linhas) {
        const QStringList c = linha.split(QLatin1Char(';'));
        ins->SetParam(QStringLiteral("c"), c[0]);
        ins->SetParam(QStringLiteral("d"), c[1]);
        // Fields 0 and 1 are the account and the description, and the four amounts follow: i = 0
        // binds c[2] to "si", i = 3 binds c[5] to "sf". The decimal comma becomes a point, "12,50"
        // giving "12.50", on a copy, because c is const and replace changes its string in place.
        for (int i = 0; i < 4; ++i)
            ins->SetParam(campos[i], QString(c[i + 2]).replace(QLatin1Char(','), QLatin1Char('.')));
        ins->ExecSQL(QStringLiteral("gravar a conta"));
    }
    // Committed before the clock is read, so the cost of making the rows durable counts in the
    // floor.
    tx.Commit();
    return segundos(t);
}

// Leaves the table filled for the reading, validation and generation that follow in the round.
double importar(const Fixture &f)
{
    apagarBalancete();
    QElapsedTimer t;
    t.start();
    TZQImportaBalancete motor(kTrimestre, kOperadora, {.NomeArquivo = f.csv, .ValidarSinal = true});
    // The callback hands back the answer it is given, so it never changes whether the passes go
    // on.
    const TResultadoImportacao r = ImportaBalanceteExecucao::Executar(
        motor, true, [](bool continuar) { return continuar; });
    const double s = segundos(t);
    // A single alert is enough to stop the benchmark: the time of an import that stopped early or
    // left lines out could not be compared with the insert of all the rows.
    if (r != TResultadoImportacao::Concluida || motor.AlertList().Count() > 0)
        throw std::runtime_error("o balancete do benchmark não passou pelos cinco passos");
    return s;
}

// The validation itself: the imported trial balance counts as checked, as after the
// re-check the first validation of the quarter runs.
double validar()
{
    // Done before the timer starts, so the marking is not part of the validation's time.
    sql(QStringLiteral("update operadora set ValidouBalancete = 'S'"), QStringLiteral("marcar o balancete"));
    QElapsedTimer t;
    t.start();
    TValidaFinanceiroExecucao execucao(kOperadora, kTrimestre, {});
    const std::optional<TAchadosValidacao> achados = execucao.ExecutarValidacao();
    const double s = segundos(t);
    // An empty result means the validation did not finish. Only errors are looked at here, so
    // other findings do not stop the run.
    if (!achados || achados->Erros > 0)
        throw std::runtime_error("a validação do benchmark não terminou sem erros");
    return s;
}

// Every value of the quarter's rows of the trial balance and of the quadros.
double lerLinhas()
{
    QElapsedTimer t;
    t.start();
    qint64 valores = 0;
    // A copy, so that prepending the trial balance leaves the shared list as it is.
    QStringList tabelas = kQuadros;
    tabelas.prepend(QStringLiteral("Balancete"));
    for (const QString &tabela : tabelas) {
        // A table name cannot be a bound parameter, so it is put into the text; the names come
        // only from the constants above. Each table listed needs both key columns.
        TKVQueryPtr q = KVData::CreateQuery(
            QStringLiteral("select * from %1 where id_operadora = :o and id_trimestre = :t").arg(tabela));
        q->SetParam(QStringLiteral("o"), kOperadora);
        q->SetParam(QStringLiteral("t"), kTrimestre);
        q->Open(QStringLiteral("ler as linhas do trimestre"));
        // Asking for every field makes the floor pay for fetching the values and not just for
        // stepping over rows. The count of non-null values exists to give the loop a result.
        for (; !q->Eof(); q->Next())
            for (int i = 0; i < q->FieldCount(); ++i)
                valores += q->FieldValue(i).isNull() ? 0 : 1;
    }
    // Keeps the compiler from dropping a count nobody reads.
    benchmark::DoNotOptimize(valores);
    return segundos(t);
}

// Times generation, writing the file and the schema check together. The file it leaves is the one
// xmllint reads next, so it has to run first.
double gerarEValidar(const Fixture &f)
{
    QElapsedTimer t;
    t.start();
    IGeraXmlFinanceiroPtr writer = TGeraXmlFinanceiroFactory::New(kTrimestre, QStringLiteral("senha"), f.dir.path());
    if (!writer->GerarXML())
        throw std::runtime_error(writer->GetAlertList().ToStringMessage().toStdString());
    // The 2016+ filing writes its bytes once, and the check reads the written file.
    if (const auto *fluxo = dynamic_cast<const TGeraXMLFinanceiro2016 *>(writer.get()))
        fluxo->Gravar(f.xml);
    else
        TXMLGenerator::GravarArquivo(f.xml, writer->GetConteudoStr());
    TKVXMLValid valida;
    if (!valida.ValidFromFileXML(f.xml, f.esquema, kNS, true))
        throw std::runtime_error(valida.ObterErro().toStdString());
    return segundos(t);
}

// The floor includes starting the process and its own loading of the schema and the document.
// --noout keeps it from printing the document back.
double xmllint(const Fixture &f)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), f.esquema, f.xml});
    // -1 waits without limit; the default would give up after 30 seconds.
    p.waitForFinished(-1);
    const double s = segundos(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(p.readAllStandardError().toStdString());
    return s;
}

// Runs the three stages and their floors in turn, adding up the seconds of each.
void BM_EstradaTrimestral5000(benchmark::State &state)
{
    Fixture &f = fixture();
    double insert = 0, importacao = 0, leitura = 0, validacao = 0, geracao = 0, lint = 0;
    for (auto _ : state) {
        // The order matters: both writers empty the table first, so the import has to come after
        // the bare insert and leave its rows for the reading, the validation and the generation;
        // xmllint needs the file just generated.
        insert += insertSimples(f);
        importacao += importar(f);
        leitura += lerLinhas();
        validacao += validar();
        geracao += gerarEValidar(f);
        lint += xmllint(f);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["contas"] = static_cast<double>(f.balancete.linhas.size());
    // A ratio of sums equals the ratio of the averages, as the number of rounds cancels out: 6 s
    // against 3 s over three rounds is 2 s against 1 s, or 2.00.
    state.counters["importacao_razao"] = importacao / insert;
    state.counters["validacao_razao"] = validacao / leitura;
    state.counters["xml_razao"] = geracao / lint;
    std::printf("\n%-38s %10s %10s %8s %6s\n", "etapa (média por rodada)", "etapa s", "piso s", "razão", "meta");
    std::printf("%-38s %10.3f %10.3f %8.2f %6s\n",
                "importação x insert preparado",
                importacao / n,
                insert / n,
                importacao / insert,
                "<= 3");
    std::printf("%-38s %10.3f %10.3f %8.2f %6s\n",
                "validação x leitura das linhas",
                validacao / n,
                leitura / n,
                validacao / leitura,
                "<= 5");
    std::printf("%-38s %10.3f %10.3f %8.2f %6s\n",
                "geração+esquema x xmllint --schema",
                geracao / n,
                lint / n,
                geracao / lint,
                "<= 2");
    std::printf("contas do balancete: %lld\n\n", static_cast<long long>(f.balancete.linhas.size()));
}

// With the count fixed, the library does not call the function repeatedly to find one, so the
// table is printed once per run of the benchmark.
BENCHMARK(BM_EstradaTrimestral5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return diops::bench::ExecutarBenchmarks(argc, argv); }
