// The financial XML from 2016 of a full quarter of a cooperative (1,000 to 200,000
// accounts and rows in every block), generated to its file and that file checked with
// TKVXMLValid against the tests' schema, beside xmllint --noout --schema on the same
// file and schema in the same run (goal at most 2x), and the peak memory of the
// generation and check beside the file's size (goal at most 2x).
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/net/kv_net_settings.h"
#include "database/foltra_db_template.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/schema/kv_xml_valid.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const QString kOperadora = QStringLiteral("222222");
const QString kTrimestre = QStringLiteral("202302");
const QString kNS = QStringLiteral("http://diops.exemplo.test/ws/diops/financeiro/schema");

QString esquema() { return QStringLiteral(DIOPS_TEST_DATA "/esquema_financeiro_teste.xsd"); }

void sql(const QString &text)
{
    auto q = KVData::CreateQuery(text);
    q->ParamCheck = false;
    q->ExecSQL(QStringLiteral("encher o banco de testes"));
}

// One statement per table: an EXECUTE BLOCK inserting n rows whose :i runs from 1 to n.
void linhas(int n, const QString &insert)
{
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN %2; i = i + 1; END END")
            .arg(n)
            .arg(insert));
}

struct Fixture {
    QTemporaryDir dir;
    QString arquivo;
    Fixture()
    {
        qputenv(KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1().constData(),
                "diops.exemplo.test");
        const QString db = dir.filePath(QStringLiteral("financeiro.foltrad"));
        FOLTRADBTemplate::CreateDatabase(db);
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVDBConnection::GetInstance()->GetConnection()->Open();
        TKVApplication *app = TKVApplication::GetInstance();
        app->SetVar(QStringLiteral("id_operadora"), kOperadora);
        app->SetVar(QStringLiteral("id_trimestre"), kTrimestre);
        const QString k = QStringLiteral("'%1', '%2'").arg(kOperadora, kTrimestre);
        sql(QStringLiteral(
                "insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade, id_segmentacao) "
                "values (%1, 'COOPERATIVA DE TESTE', '11444777000161', 'COOPM', 'MEDHO')")
                .arg(k));
        contas(1000);
        sql(QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_final) "
                           "values (%1, '1319', 'TRIBUTOS', 1)")
                .arg(k));
        sql(QStringLiteral(
                "insert into Fluxo_Caixa (id_operadora, id_trimestre, id_identificador, id_sequencia, valor) "
                "select %1, id_identificador, id_sequencia, -12.5 from TB_FLUXOCAIXA where ano = '2016'")
                .arg(k));
        sql(QStringLiteral(
                "insert into LUCRO_PREJUIZO (id_operadora, id_trimestre, id_identificador, id_sequencia, valor) "
                "select %1, id_identificador, id_sequencia, 3.25 from TB_LUCRO_PREJUIZO where ano = '2016'")
                .arg(k));
        for (int dias : {0, 30, 60, 90, 120, 366, 830, 9999}) {
            sql(QStringLiteral("insert into Idade_Saldo_Ativo_IN24 (id_operadora, id_trimestre, dias, individual_pre, "
                               "credito_operadoras_pre) values (%1, %2, 1.5, 2.5)")
                    .arg(k)
                    .arg(dias));
            sql(QStringLiteral(
                    "insert into Idade_Saldo_Passivo_IN24 (id_operadora, id_trimestre, dias, evento_liquidar) "
                    "values (%1, %2, 4.75)")
                    .arg(k)
                    .arg(dias));
        }
        linhas(50, QStringLiteral("insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, rede_propria, "
                                  "assistencial, valor_contabil) values (%1, 'RGI-' || :i, 'S', 'N', :i * 1000.5)")
                       .arg(k));
        linhas(40, QStringLiteral(
                       "insert into Cobert_Assist (id_operadora, id_trimestre, id_conta, tipo, cobertura, plano, "
                       "valorconsultarp, valorexamerc, valorinternie, valordespesascc, totaltt) values (%1, "
                       "'4111' || :i, 'A', MOD(:i, 10), 'IFAL', 10, 20, 30, 40, 100)")
                       .arg(k));
        linhas(20,
               QStringLiteral("insert into QuadroAnalitico (quadroanaliticoid, id_operadora, id_trimestre, codigo, "
                              "vladesaocontraprestacao, vladesaoccedida, vladesaoevento) values (:i, %1, :i, 1, 2, 3)")
                   .arg(k));
        linhas(20,
               QStringLiteral("insert into COMPOSICAOPFCDA (composicaopfcdaid, id_operadora, id_trimestre, partfundo, "
                              "programafundo, saldocredor, identificador) values (:i, %1, IIF(MOD(:i, 2) = 0, 'FCA', "
                              "'FCP'), 'Programa ' || :i, :i, '111111')")
                   .arg(k));
        linhas(30, QStringLiteral("insert into CPPERIODOCOBERTURA (cpperiodocoberturaid, id_operadora, id_trimestre, "
                                  "identificador, mvaloremitido, fvalorvencer) values (:i, %1, 100 + :i, 5, 6)")
                       .arg(k));
        linhas(10,
               QStringLiteral("insert into TAP (tapid, id_operadora, id_trimestre, sequencial, tipoagregacaocontrato, "
                              "ajustebiometrico, utilizafaixaetaria, metodointerpolacao, taxacancelamento) values "
                              "(:i, %1, :i, 'IND', 'S', 'N', 'Linear', 1.5)")
                   .arg(k));
        linhas(10, QStringLiteral("insert into SALDO_PESL (saldo_pesl_id, id_operadora, id_trimestre, contrato, aviso, "
                                  "valor_psus, valor_pcpo, valor_pcao) values (:i, %1, 'C' || :i, 'A30', 1, 2, 3)")
                       .arg(k));
        linhas(10,
               QStringLiteral("insert into CREDITOS_DEBITOS_CRC (creditos_debitos_crc_id, id_operadora, id_trimestre, "
                              "registro_ans, vl_campo2, vl_campo10) values (:i, %1, LPAD(:i, 6, '0'), 2, 10)")
                   .arg(k));
        sql(QStringLiteral(
                "insert into FUNDOS_INVESTIMENTOS_CRC (fundos_investimentos_crc_id, id_operadora, id_trimestre, "
                "vl_campo1) values (1, %1, 1)")
                .arg(k));
        sql(QStringLiteral("insert into RISCO_MERCADO_CONTA (conta, descricao) values ('121110001', 'CONTA')"));
        linhas(30, QStringLiteral(
                       "insert into RISCO_MERCADO (risco_mercado_id, id_operadora, id_trimestre, conta_contabil, "
                       "valor, sinal, prazo_medio, indexador) values (:i, %1, '121110001', :i, '+', :i, "
                       "'PRÉ-FIXADO')")
                       .arg(k));
        linhas(20, QStringLiteral("insert into Tributo_Conta (id_operadora, id_trimestre, id_conta, dtcompetencia, "
                                  "valorinicialtrim) values (%1, '1319' || :i, '2023-06-30', :i)")
                       .arg(k));
        linhas(20, QStringLiteral(
                       "insert into Tributo_Saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoimposto, "
                       "nomeimposto, datacompetencia, qtdeparcelas) values (%1, '1319' || :i, :i, 'IR', 'Imposto', "
                       "'2023-06-30', 12)")
                       .arg(k));
        arquivo = dir.filePath(QStringLiteral("financeiro.xml"));
    }

    // The trial balance of n accounts: 9 and 10 digits, described, in the four groups,
    // beside the one tax account the blocks read.
    static void contas(int n)
    {
        const QString k = QStringLiteral("'%1', '%2'").arg(kOperadora, kTrimestre);
        sql(QStringLiteral("delete from balancete where id_conta <> '1319'"));
        linhas(n,
               QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, "
                              "debito, credito, saldo_final) values (%1, (MOD(:i, 4) + 1) || LPAD(:i, 9, '0'), "
                              "'Conta de teste número ' || :i || ' – provisão', :i / 100.0, MOD(:i * 7, 1000) / 10.0, "
                              "MOD(:i * 3, 1000) / 10.0, :i / 50.0)")
                   .arg(k));
    }

    // The filing written to the fixture's file.
    void gerar() const
    {
        TGeraXMLFinanceiro2016 xml(kTrimestre, QString(), QDir::tempPath());
        if (!xml.GerarXML())
            qFatal("%s", qPrintable(xml.GetAlertList().ToStringMessage()));
        xml.Gravar(arquivo);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

double segundos(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

double gerar(const Fixture &f)
{
    QElapsedTimer t;
    t.start();
    f.gerar();
    return segundos(t);
}

// The floor of the generation's reading: the trial balance read as the writer reads it
// (its four groups, every column the writer uses, as text).
double lerBalancete(const Fixture &)
{
    QElapsedTimer t;
    t.start();
    qint64 caracteres = 0;
    for (const auto &g : TFOLTRAXMLLib::GruposBalancete) {
        auto q = KVData::CreateQuery(
            QStringLiteral("select * from balancete where id_operadora = :pid_operadora and id_trimestre = "
                           ":pid_trimestre and ") +
            TFOLTRAXMLLib::GrupoContasCondicao() + QStringLiteral(" order by id_conta"));
        q->SetParam(QStringLiteral("pid_operadora"), kOperadora);
        q->SetParam(QStringLiteral("pid_trimestre"), kTrimestre);
        for (const auto &[nome, valor] : TFOLTRAXMLLib::GrupoContasParametros(g.Ini, g.Fim))
            q->SetParam(nome, valor);
        q->Open(QStringLiteral("ler o balancete"));
        for (; !q->Eof(); q->Next())
            for (const char *coluna : {"id_conta", "saldo_anterior", "debito", "credito", "saldo_final", "descricao"})
                caracteres += q->FieldByName(QString::fromLatin1(coluna)).toString().size();
    }
    benchmark::DoNotOptimize(caracteres);
    return segundos(t);
}

// The schema check of the file written.
double validar(const Fixture &f)
{
    QElapsedTimer t;
    t.start();
    TKVXMLValid valid;
    if (!valid.ValidFromFileXML(f.arquivo, esquema(), kNS, true))
        qFatal("%s", qPrintable(valid.ObterErro()));
    return segundos(t);
}

double xmllint(const Fixture &f)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), esquema(), f.arquivo});
    p.waitForFinished(-1);
    const double s = segundos(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s", p.readAllStandardError().constData());
    return s;
}

// kB of a line of /proc/self/status ("VmRSS", "VmHWM").
qint64 statusKB(const char *campo)
{
    // Read with stdio: /proc files tell a size of 0.
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    const QByteArray prefixo = QByteArray(campo) + ':';
    qint64 kb = 0;
    char linha[256];
    while (std::fgets(linha, sizeof linha, status))
        if (QByteArray(linha).startsWith(prefixo))
            kb = QByteArray(linha).mid(prefixo.size()).trimmed().split(' ').first().toLongLong();
    std::fclose(status);
    return kb;
}

// Peak resident memory of one generation and check above the resident memory before it,
// in bytes. Writing 5 to clear_refs sets the peak back to what is resident now.
qint64 picoAcima(const Fixture &f, double (*etapa)(const Fixture &))
{
    // What earlier runs freed goes back to the system first, so that reusing it counts.
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    const qint64 base = statusKB("VmRSS");
    etapa(f);
    return (statusKB("VmHWM") - base) * 1024;
}

// Generation plus schema check beside xmllint --schema on the same file and schema
// (medians of alternating runs), and the peak memory of each beside the file's size.
void BM_GerarEValidarXmllint(benchmark::State &state)
{
    Fixture &f = fixture();
    const int n = int(state.range(0));
    Fixture::contas(n);
    std::vector<double> geracao, checagem, soma, lint, leitura;
    qint64 picoGeracao = 0, picoChecagem = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            geracao.push_back(gerar(f));
            checagem.push_back(validar(f));
            soma.push_back(geracao.back() + checagem.back());
            lint.push_back(xmllint(f));
            leitura.push_back(lerBalancete(f));
        }
        picoGeracao = picoAcima(f, gerar);
        picoChecagem = picoAcima(f, validar);
    }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double g = mediana(soma), l = mediana(lint);
    const double tamanho = double(QFileInfo(f.arquivo).size());
    const double pico = double(std::max(picoGeracao, picoChecagem));
    if (const QByteArray copia = qgetenv("DIOPS_BENCH_XML_COPIA"); !copia.isEmpty())
        QFile::copy(f.arquivo, QString::fromLocal8Bit(copia) + QStringLiteral("/financeiro2016_%1.xml").arg(n));
    state.counters["razao"] = g / l;
    state.counters["memoria_razao"] = pico / tamanho;
    const double mb = 1048576.0;
    std::printf("\ncontas: %d   arquivo: %.1f MB\n", n, tamanho / mb);
    std::printf("  %-34s %9s %9s %7s %5s\n", "", "etapa", "piso", "razão", "meta");
    std::printf("  %-34s %8.3fs %8.3fs %7.2f %5s\n", "geração+esquema x xmllint --schema", g, l, g / l, "<= 2");
    std::printf("  %-34s %8.3fs %8.3fs %7.2f\n", "  geração x xmllint", mediana(geracao), l, mediana(geracao) / l);
    std::printf("  %-34s %8.3fs\n", "  (leitura do balancete na geração)", mediana(leitura));
    std::printf("  %-34s %8.3fs %8.3fs %7.2f\n", "  esquema x xmllint", mediana(checagem), l, mediana(checagem) / l);
    std::printf("  %-34s %7.1fMB %7.1fMB %7.2f %5s\n", "pico de memória x arquivo", pico / mb, tamanho / mb,
                pico / tamanho, "<= 2");
    std::printf("  %-34s %7.1fMB %7.1fMB %7.2f\n", "  da geração", double(picoGeracao) / mb, tamanho / mb,
                double(picoGeracao) / tamanho);
    std::printf("  %-34s %7.1fMB %7.1fMB %7.2f\n\n", "  do esquema", double(picoChecagem) / mb, tamanho / mb,
                double(picoChecagem) / tamanho);
}

BENCHMARK(BM_GerarEValidarXmllint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
