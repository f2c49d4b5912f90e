// The financial XML from 2016 of a full quarter of a cooperative (5,000 accounts and
// rows in every block), generated and validated with TKVXMLValid against the tests'
// schema, beside xmllint --noout --schema on the same file and schema in the same run.
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/net/kv_net_settings.h"
#include "shell/database/foltra_db_template.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/schema/kv_xml_valid.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
        // 5,000 accounts: 9 and 10 digits, described, in the four groups.
        linhas(5000,
               QStringLiteral("insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, "
                              "debito, credito, saldo_final) values (%1, (MOD(:i, 4) + 1) || LPAD(:i, 9, '0'), "
                              "'Conta de teste número ' || :i || ' – provisão', :i / 100.0, MOD(:i * 7, 1000) / 10.0, "
                              "MOD(:i * 3, 1000) / 10.0, :i / 50.0)")
                   .arg(k));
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
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(gerar().toUtf8());
    }

    static QString gerar()
    {
        TGeraXMLFinanceiro2016 xml(kTrimestre, QString(), QDir::tempPath());
        if (!xml.GerarXML())
            qFatal("%s", qPrintable(xml.GetAlertList().ToStringMessage()));
        return xml.GetConteudoStr();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Gerar(benchmark::State &state)
{
    fixture();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = Fixture::gerar().size();
    state.counters["KB"] = bytes / 1024.0;
}

void BM_GerarEValidar(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        const QString texto = Fixture::gerar();
        TKVXMLValid valid;
        if (!valid.ValidFromContentXML(texto, esquema(), kNS, true))
            state.SkipWithError(qPrintable(valid.ObterErro()));
    }
}

void BM_ValidarTKVXMLValid(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        TKVXMLValid valid;
        if (!valid.ValidFromFileXML(f.arquivo, esquema(), kNS, true))
            state.SkipWithError(qPrintable(valid.ObterErro()));
    }
}

void BM_XmllintSchema(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--schema"), esquema(), f.arquivo});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError(p.readAllStandardError().constData());
    }
}

BENCHMARK(BM_Gerar)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GerarEValidar)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ValidarTKVXMLValid)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_XmllintSchema)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
