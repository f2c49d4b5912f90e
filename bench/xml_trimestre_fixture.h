#pragma once
// What the benchmarks of the financial XML from 2016 share: a database holding a full
// quarter of a cooperative (every block of the layout with rows, the trial balance of as
// many accounts as asked), its filing written to a file, the time and peak-memory
// measures, and xmllint run on that file.
#include "bench/bench_programa.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/net/kv_net_settings.h"
#include "database/foltra_db_template.h"
#include "xml/financial/gera_xml_financeiro2016.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace diops::bench {

inline const QString kOperadora = QStringLiteral("222222");
inline const QString kTrimestre = QStringLiteral("202302");
inline const QString kNS = QStringLiteral("http://diops.exemplo.test/ws/diops/financeiro/schema");

inline QString Esquema() { return QStringLiteral(DIOPS_TEST_DATA "/esquema_financeiro_teste.xsd"); }

inline void Sql(const QString &text)
{
    auto q = KVData::CreateQuery(text);
    q->ParamCheck = false;
    q->ExecSQL(QStringLiteral("encher o banco de testes"));
}

// One statement per table: an EXECUTE BLOCK inserting n rows whose :i runs from 1 to n.
inline void Linhas(int n, const QString &insert)
{
    Sql(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN %2; i = i + 1; END END")
            .arg(n)
            .arg(insert));
}

inline double Segundos(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The quarter in a database of its own, and the file its filing is written to.
struct TTrimestreXml {
    QTemporaryDir dir;
    QString arquivo;
    TTrimestreXml()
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
        Sql(QStringLiteral(
                "insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade, id_segmentacao) "
                "values (%1, 'COOPERATIVA DE TESTE', '11444777000161', 'COOPM', 'MEDHO')")
                .arg(k));
        Contas(1000);
        // clang-format off
        Sql(QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_final) "
                           "values (%1, '1319', 'TRIBUTOS', 1)")
                .arg(k));
        Sql(QStringLiteral(
                "insert into Fluxo_Caixa (id_operadora, id_trimestre, id_identificador, id_sequencia, valor) "
                "select %1, id_identificador, id_sequencia, -12.5 from TB_FLUXOCAIXA where ano = '2016'")
                .arg(k));
        Sql(QStringLiteral(
                "insert into LUCRO_PREJUIZO (id_operadora, id_trimestre, id_identificador, id_sequencia, valor) "
                "select %1, id_identificador, id_sequencia, 3.25 from TB_LUCRO_PREJUIZO where ano = '2016'")
                .arg(k));
        // clang-format on
        for (int dias : {0, 30, 60, 90, 120, 366, 830, 9999}) {
            Sql(QStringLiteral("insert into Idade_Saldo_Ativo_IN24 (id_operadora, id_trimestre, dias, individual_pre, "
                               "credito_operadoras_pre) values (%1, %2, 1.5, 2.5)")
                    .arg(k)
                    .arg(dias));
            Sql(QStringLiteral(
                    "insert into Idade_Saldo_Passivo_IN24 (id_operadora, id_trimestre, dias, evento_liquidar) "
                    "values (%1, %2, 4.75)")
                    .arg(k)
                    .arg(dias));
        }
        // clang-format off
        Linhas(50, QStringLiteral("insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, rede_propria, "
                                  "assistencial, valor_contabil) values (%1, 'RGI-' || :i, 'S', 'N', :i * 1000.5)")
                       .arg(k));
        Linhas(40, QStringLiteral(
                       "insert into Cobert_Assist (id_operadora, id_trimestre, id_conta, tipo, cobertura, plano, "
                       "valorconsultarp, valorexamerc, valorinternie, valordespesascc, totaltt) values (%1, "
                       "'4111' || :i, 'A', MOD(:i, 10), 'IFAL', 10, 20, 30, 40, 100)")
                       .arg(k));
        Linhas(20,
               QStringLiteral("insert into QuadroAnalitico (quadroanaliticoid, id_operadora, id_trimestre, codigo, "
                              "vladesaocontraprestacao, vladesaoccedida, vladesaoevento) values (:i, %1, :i, 1, 2, 3)")
                   .arg(k));
        Linhas(20,
               QStringLiteral("insert into COMPOSICAOPFCDA (composicaopfcdaid, id_operadora, id_trimestre, partfundo, "
                              "programafundo, saldocredor, identificador) values (:i, %1, IIF(MOD(:i, 2) = 0, 'FCA', "
                              "'FCP'), 'Programa ' || :i, :i, '111111')")
                   .arg(k));
        Linhas(30, QStringLiteral("insert into CPPERIODOCOBERTURA (cpperiodocoberturaid, id_operadora, id_trimestre, "
                                  "identificador, mvaloremitido, fvalorvencer) values (:i, %1, 100 + :i, 5, 6)")
                       .arg(k));
        Linhas(10,
               QStringLiteral("insert into TAP (tapid, id_operadora, id_trimestre, sequencial, tipoagregacaocontrato, "
                              "ajustebiometrico, utilizafaixaetaria, metodointerpolacao, taxacancelamento) values "
                              "(:i, %1, :i, 'IND', 'S', 'N', 'Linear', 1.5)")
                   .arg(k));
        Linhas(10, QStringLiteral("insert into SALDO_PESL (saldo_pesl_id, id_operadora, id_trimestre, contrato, aviso, "
                                  "valor_psus, valor_pcpo, valor_pcao) values (:i, %1, 'C' || :i, 'A30', 1, 2, 3)")
                       .arg(k));
        Linhas(10,
               QStringLiteral("insert into CREDITOS_DEBITOS_CRC (creditos_debitos_crc_id, id_operadora, id_trimestre, "
                              "registro_ans, vl_campo2, vl_campo10) values (:i, %1, LPAD(:i, 6, '0'), 2, 10)")
                   .arg(k));
        // clang-format on
        Sql(QStringLiteral(
                "insert into FUNDOS_INVESTIMENTOS_CRC (fundos_investimentos_crc_id, id_operadora, id_trimestre, "
                "vl_campo1) values (1, %1, 1)")
                .arg(k));
        Sql(QStringLiteral("insert into RISCO_MERCADO_CONTA (conta, descricao) values ('121110001', 'CONTA')"));
        // clang-format off
        Linhas(30, QStringLiteral(
                       "insert into RISCO_MERCADO (risco_mercado_id, id_operadora, id_trimestre, conta_contabil, "
                       "valor, sinal, prazo_medio, indexador) values (:i, %1, '121110001', :i, '+', :i, "
                       "'PRÉ-FIXADO')")
                       .arg(k));
        Linhas(20, QStringLiteral("insert into Tributo_Conta (id_operadora, id_trimestre, id_conta, dtcompetencia, "
                                  "valorinicialtrim) values (%1, '1319' || :i, '2023-06-30', :i)")
                       .arg(k));
        Linhas(20, QStringLiteral(
                       "insert into Tributo_Saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoimposto, "
                       "nomeimposto, datacompetencia, qtdeparcelas) values (%1, '1319' || :i, :i, 'IR', 'Imposto', "
                       "'2023-06-30', 12)")
                       .arg(k));
        // clang-format on
        arquivo = dir.filePath(QStringLiteral("financeiro.xml"));
    }

    // The trial balance of n accounts: 9 and 10 digits, described, in the four groups,
    // beside the one tax account the blocks read.
    static void Contas(int n)
    {
        const QString k = QStringLiteral("'%1', '%2'").arg(kOperadora, kTrimestre);
        Sql(QStringLiteral("delete from balancete where id_conta <> '1319'"));
        Linhas(n,
               QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, "
                              "debito, credito, saldo_final) values (%1, (MOD(:i, 4) + 1) || LPAD(:i, 9, '0'), "
                              "'Conta de teste número ' || :i || ' – provisão', :i / 100.0, MOD(:i * 7, 1000) / 10.0, "
                              "MOD(:i * 3, 1000) / 10.0, :i / 50.0)")
                   .arg(k));
    }

    // The filing written to the fixture's file; gerar, when given, runs the build
    // itself (with what it adds) in place of the plain one.
    void Gerar(const std::function<void(TGeraXMLFinanceiro2016 &)> &gerar = {}) const
    {
        TGeraXMLFinanceiro2016 xml(kTrimestre, QString(), QDir::tempPath());
        if (gerar)
            gerar(xml);
        else if (!xml.GerarXML())
            qFatal("%s", qPrintable(xml.GetAlertList().ToStringMessage()));
        xml.Gravar(arquivo);
    }
};

// kB of a line of /proc/self/status ("VmRSS", "VmHWM").
inline qint64 StatusKB(const char *campo)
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

// Peak resident memory of one run of etapa above the resident memory before it, in
// bytes. Writing 5 to clear_refs sets the peak back to what is resident now.
inline qint64 PicoAcima(const std::function<void()> &etapa)
{
    // What earlier runs freed goes back to the system first, so that reusing it counts.
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    const qint64 base = StatusKB("VmRSS");
    etapa();
    return (StatusKB("VmHWM") - base) * 1024;
}

// xmllint with those arguments and the file; its time in seconds.
inline double Xmllint(const QStringList &argumentos, const QString &arquivo)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("xmllint"), argumentos + QStringList{arquivo});
    p.waitForFinished(-1);
    const double s = Segundos(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s", p.readAllStandardError().constData());
    return s;
}

// The sizes of the quarter the benchmarks run, in accounts, each once, timed by the wall clock.
inline void Tamanhos(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}

// The program of such a benchmark: Qt's application object, then the benchmarks.
inline int Executar(int argc, char **argv)
{
    // The allocator's threshold for large blocks kept where it starts: glibc raises it
    // (and with it the one for giving memory back) once a large block is freed, and what
    // another thread freed then stays resident past malloc_trim and would be taken again
    // by the next stage without showing in its peak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return ExecutarBenchmarks(argc, argv);
}

} // namespace diops::bench
