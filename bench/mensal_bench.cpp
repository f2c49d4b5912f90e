// The monthly edition's validation and filing of one month (202407: the month before
// and the quarter before are compared) of 1,000 to 200,000 accounts, each beside its
// floor in the same run, alternated, medians printed:
// - the validation (trial-balance and cash-flow rules, findings stored) beside the
//   prepared reads of what it reads: the period, its trial balance, the closing balances
//   of the month and of the quarter before, the chart's signs and the cash flow
//   (goal: at most 2x from 10,000 accounts);
// - the filing written to its file beside one ordered read of the rows it writes and
//   xmllint --noout of that file (goal: at most 1.5x from 10,000 accounts).
// DIOPS_BENCH_CONTAS names the sizes ("1000,10000,50000"), DIOPS_BENCH_RODADAS the
// rounds. A digest of the stored findings is printed, and with DIOPS_BENCH_XML_COPIA
// the files are copied there (mensal_<n>.xml), so that two builds' output can be compared.
#include "bench/xml_trimestre_fixture.h"
#include "framework/data/kv_sql_script.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/validation/valida_competencia_mensal_service.h"
#include "monthly/xml/xml_mensal_gera_service.h"

#include <QCryptographicHash>
#include <QMap>
#include <QFileInfo>

namespace {

using namespace diops::bench;
using namespace Qt::StringLiterals;

const QString kRegistro = u"123456"_s;
const QString kMes = u"202407"_s;
const QString kMesAnterior = u"202406"_s;
const QString kTrimestreAnterior = u"202402"_s;
const QString kId = kRegistro + kMes;
const QString kIdAnterior = kRegistro + kMesAnterior;

void periodo(const QString &competencia)
{
    TCompetenciaMensalEntity e;
    e.Fid = kRegistro + competencia;
    e.Fregistro_ans = kRegistro;
    e.Fcompetencia = competencia;
    e.Fnome = u"OPERADORA DO BENCHMARK"_s;
    e.Fcnpj = u"12345678000190"_s;
    e.Fmodalidade_id = u"MEDGR"_s;
    TCompetenciaMensalDAO().Insert(e);
}

// A month of n accounts in groups 1 to 4 (9 and 13 digits, described), the group
// accounts the rules read, the month before and the quarter before ending where it
// begins but for a few accounts, a chart holding every account with its sign, and a
// cash flow that matches account 121. About one account in a thousand gives each
// finding: a negative balance, a sign the chart refuses, an account at zero, an opening
// balance that differs from the month or the quarter before, an account missing there.
struct TMesFixture {
    QTemporaryDir dir;
    int contas = 0;
    explicit TMesFixture(int n) : contas(n)
    {
        qputenv(KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1().constData(),
                "diops.exemplo.test");
        const QString db = dir.filePath(u"mensal.foltrad"_s);
        FOLTRADBTemplate::CreateDatabase(db);
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVDBConnection::GetInstance()->GetConnection()->Open();
        for (const char *secao : {"4.7.6.0", "4.7.6.1"})
            for (const auto &st :
                 KVSqlScript::Split(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QString::fromLatin1(secao))))
                Sql(st.text);
        periodo(kMesAnterior);
        periodo(kMes);
        const QString conta =
            u"IIF(MOD(:i, 3) = 0, (MOD(:i, 4) + 1) || LPAD(:i, 12, '0'), (MOD(:i, 4) + 1) || LPAD(:i, 8, '0'))"_s;
        const QString inicial = u"IIF(MOD(:i, 997) = 0, -(:i / 100.0), MOD(:i * 7, 100000) / 100.0 + 1)"_s;
        const QString debito = u"MOD(:i * 3, 10000) / 100.0"_s;
        const QString credito = u"MOD(:i * 11, 100) / 100.0"_s;
        const QString zero = u"MOD(:i, 1013) = 0"_s;
        Linhas(n,
               u"INSERT INTO balancete_mensal (competencia_mensal_id, conta, descricao, saldo_inicial, debito, "
               "credito, saldo_final) VALUES ('%1', %2, 'Conta de teste número ' || :i || ' – provisão', "
               "IIF(%6, 0, %3), IIF(%6, 0, %4), IIF(%6, 0, %5), IIF(%6, 0, %3 + %4 - %5))"_s
                   .arg(kId, conta, inicial, debito, credito)
                   .arg(zero));
        struct TGrupo {
            const char *conta;
            const char *inicial;
            const char *final;
        };
        for (const TGrupo &g : {TGrupo{"1", "5000", "6100"},
                                TGrupo{"2", "4000", "4200"},
                                TGrupo{"3", "0", "1500"},
                                TGrupo{"4", "0", "800"},
                                TGrupo{"61", "0", "0"},
                                TGrupo{"121", "300", "350"},
                                TGrupo{"19", "10", "10"},
                                TGrupo{"29", "10", "10"}})
            Sql(u"INSERT INTO balancete_mensal (competencia_mensal_id, conta, descricao, saldo_inicial, debito, "
                "credito, saldo_final) VALUES ('%1', '%2', 'GRUPO %2', %3, 0, 0, %4)"_s.arg(
                    kId, QString::fromLatin1(g.conta), QString::fromLatin1(g.inicial), QString::fromLatin1(g.final)));
        // clang-format off
        Sql(u"INSERT INTO balancete_mensal (competencia_mensal_id, conta, descricao, saldo_inicial, debito, credito, "
            "saldo_final) SELECT '%1', conta, descricao, saldo_inicial - debito, debito, credito, "
            "IIF(MOD(id, 1019) = 0, saldo_inicial + 1, saldo_inicial) FROM balancete_mensal WHERE "
            "competencia_mensal_id = '%2' AND MOD(id, 1021) <> 0"_s.arg(kIdAnterior, kId));
        Sql(u"INSERT INTO operadora (id_operadora, id_trimestre, nome, id_modalidade) VALUES ('%1', '%2', "
            "'OPERADORA DO BENCHMARK', 'MEDGR')"_s.arg(kRegistro, kTrimestreAnterior));
        Sql(u"INSERT INTO balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, debito, credito, "
            "saldo_final) SELECT '%1', '%2', conta, descricao, 0, 0, 0, IIF(MOD(id, 1031) = 0, saldo_inicial + 2, "
            "saldo_inicial) FROM balancete_mensal WHERE competencia_mensal_id = '%3' AND MOD(id, 1033) <> 0"_s.arg(
                kRegistro, kTrimestreAnterior, kId));
        // clang-format on
        // The chart: every account of the month, and the nine-character accounts ending
        // in 0 whose sign the analytic revenue and expense accounts take.
        // clang-format off
        Sql(u"DELETE FROM PlanoContaEstrutura WHERE PlanoContaID = 'RN472'"_s);
        Sql(u"INSERT INTO PlanoContaEstrutura (PlanoContaEstruturaID, PlanoContaID, id_conta, descricao, sinal) "
            "SELECT 5000000 + ROW_NUMBER() OVER (ORDER BY conta), 'RN472', conta, descricao, "
            "IIF(MOD(id, 1009) = 0, '-', IIF(MOD(id, 1039) = 0, '+-', '+')) FROM balancete_mensal WHERE "
            "competencia_mensal_id = '%1'"_s.arg(kId));
        Sql(u"INSERT INTO PlanoContaEstrutura (PlanoContaEstruturaID, PlanoContaID, id_conta, descricao, sinal) "
            "SELECT 6000000 + ROW_NUMBER() OVER (ORDER BY c), 'RN472', c, 'SINTETICA', "
            "IIF(MOD(CHAR_LENGTH(c) + CAST(SUBSTRING(c FROM 5 FOR 3) AS INTEGER), 211) = 0, '-', '+') FROM "
            "(SELECT DISTINCT LEFT(conta, 8) || '0' AS c FROM balancete_mensal WHERE competencia_mensal_id = '%1' "
            "AND CHAR_LENGTH(conta) >= 9) s WHERE NOT EXISTS (SELECT 1 FROM PlanoContaEstrutura p WHERE "
            "p.PlanoContaID = 'RN472' AND p.id_conta = s.c)"_s.arg(kId));
        // clang-format on
        struct TFluxo {
            const char *codigo;
            const char *descricao;
            const char *valor;
        };
        for (const TFluxo &f : {TFluxo{"100", "ATIVIDADES OPERACIONAIS", "30"},
                                TFluxo{"101", "Recebimento de planos", "80"},
                                TFluxo{"102", "(-) Pagamento a fornecedores", "-50"},
                                TFluxo{"103", "Outros recebimentos", "0"},
                                TFluxo{"200", "ATIVIDADES DE INVESTIMENTO", "10"},
                                TFluxo{"201", "Recebimento de venda", "10"},
                                TFluxo{"202", "(-) Pagamento de aquisição", "0"},
                                TFluxo{"300", "ATIVIDADES DE FINANCIAMENTO", "10"},
                                TFluxo{"301", "Integralização de capital", "15"},
                                TFluxo{"302", "(-) Pagamento de juros", "-5"},
                                TFluxo{"400", "CAIXA LÍQUIDO", "50"}})
            Sql(u"INSERT INTO fluxo_caixa_mensal (competencia_mensal_id, codigo, descricao, valor) VALUES ('%1', '%2', "
                "'%3', %4)"_s.arg(
                    kId, QString::fromLatin1(f.codigo), QString::fromUtf8(f.descricao), QString::fromLatin1(f.valor)));
        // The engine's statistics of the new rows, as an imported database would have them.
        Sql(u"SET STATISTICS INDEX idx_balancete_mensal"_s);
    }
    ~TMesFixture() { TKVDBConnection::GetInstance()->GetConnection()->Close(); }
};

// Every value of each row of a reading, each read once; the rows read.
int lerTudo(const QString &sql, const QList<std::pair<QString, QString>> &params)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->LeituraDireta = true;
    for (const auto &[nome, valor] : params)
        q->SetParam(nome, valor);
    q->Open(u"ler as linhas"_s);
    int linhas = 0;
    for (; !q->Eof(); q->Next(), ++linhas)
        for (int c = 0; c < q->FieldCount(); ++c)
            benchmark::DoNotOptimize(q->FieldValue(c));
    return linhas;
}

// The floor of the validation: what it reads, each through one prepared reading.
double lerDaValidacao(int &linhas)
{
    QElapsedTimer t;
    t.start();
    linhas = lerTudo(u"select * from competencia_mensal where id = :i"_s, {{u"i"_s, kId}});
    linhas += lerTudo(u"select conta, descricao, saldo_inicial, debito, credito, saldo_final from balancete_mensal "
                      "where competencia_mensal_id = :i order by conta"_s,
                      {{u"i"_s, kId}});
    linhas += lerTudo(u"select conta, saldo_final from balancete_mensal where competencia_mensal_id = :i"_s,
                      {{u"i"_s, kIdAnterior}});
    linhas += lerTudo(u"select id_conta, saldo_final from balancete where id_operadora = :o and id_trimestre = :t"_s,
                      {{u"o"_s, kRegistro}, {u"t"_s, kTrimestreAnterior}});
    linhas += lerTudo(u"select id_conta, sinal from PlanoContaEstrutura where PlanoContaID = :p"_s,
                      {{u"p"_s, u"RN472"_s}});
    linhas += lerTudo(u"select codigo, descricao, valor from fluxo_caixa_mensal where competencia_mensal_id = :i "
                      "order by codigo"_s,
                      {{u"i"_s, kId}});
    return Segundos(t);
}

double validar(int &achados)
{
    QElapsedTimer t;
    t.start();
    TValidaCompetenciaMensalService run;
    run.Validar(kId);
    achados = run.ValidaCore().TotalErrors() + run.ValidaCore().TotalWarnings();
    return Segundos(t);
}

// The stored findings in the order they were written, as one digest.
QString digestoDosAchados()
{
    TKVQueryPtr q = KVData::CreateQuery(u"select tipo, quadro, codigo_erro, descricao, detalhe from valida_item "
                                        "where valida_id = :i order by id"_s);
    q->SetParam(u"i"_s, kId);
    q->Open(u"ler os achados"_s);
    QCryptographicHash h(QCryptographicHash::Md5);
    QMap<QString, int> porCodigo;
    for (; !q->Eof(); q->Next()) {
        ++porCodigo[q->FieldValue(0).toString() + q->FieldValue(2).toString()];
        for (int c = 0; c < q->FieldCount(); ++c)
            h.addData((q->FieldValue(c).toString() + u'\x1f').toUtf8());
    }
    QStringList contagem;
    for (auto i = porCodigo.cbegin(); i != porCodigo.cend(); ++i)
        contagem << i.key() + u' ' + QString::number(i.value());
    return QString::fromLatin1(h.result().toHex()) + u"; "_s + contagem.join(u", "_s);
}

// The filing written to its file; the file's name.
double gerarArquivo(const QString &pasta, QString &arquivo)
{
    QElapsedTimer t;
    t.start();
    TXmlMensalGeraService servico(kId, pasta);
    servico.GerarXml();
    servico.SalvarArquivo();
    const double s = Segundos(t);
    arquivo = servico.GetNomeArquivoXml();
    return s;
}

// The floor's reading: the rows the filing writes, in one ordered reading.
double lerDoArquivo()
{
    QElapsedTimer t;
    t.start();
    lerTudo(u"select conta, saldo_inicial, debito, credito, saldo_final, descricao from balancete_mensal "
            "where competencia_mensal_id = :i and conta >= '1' and conta < '5' order by conta"_s,
            {{u"i"_s, kId}});
    lerTudo(u"select codigo, valor from fluxo_caixa_mensal where competencia_mensal_id = :i order by codigo"_s,
            {{u"i"_s, kId}});
    return Segundos(t);
}

int rodadasPara(int contas)
{
    if (const int r = qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS"); r > 0)
        return r;
    return contas <= 10000 ? 15 : contas <= 50000 ? 7 : 3;
}

void linha(const char *nome, double etapa, double piso, const char *meta, bool comMeta)
{
    const double razao = etapa / piso;
    std::printf("  %-46s %9.4fs %9.4fs %7.2f %7s  %s\n",
                nome,
                etapa,
                piso,
                razao,
                meta,
                !comMeta ? "" : (razao <= QByteArray(meta).mid(3).toDouble() ? "ok" : "FORA DA META"));
}

void BM_Mensal(benchmark::State &state)
{
    QList<int> tamanhos;
    for (const QString &t :
         qEnvironmentVariable("DIOPS_BENCH_CONTAS", u"1000,10000,50000"_s).split(u',', Qt::SkipEmptyParts))
        tamanhos << t.trimmed().toInt();
    for (auto _ : state) {
        for (const int n : tamanhos) {
            TMesFixture f(n);
            const QString pasta = f.dir.filePath(u"xml"_s);
            QDir().mkpath(pasta);
            const int rodadas = rodadasPara(n);
            std::vector<double> validacao, leituraValidacao, arquivo, leituraArquivo, lint;
            int linhas = 0, achados = 0;
            QString nome;
            for (int r = 0; r < rodadas; ++r) {
                leituraValidacao.push_back(lerDaValidacao(linhas));
                validacao.push_back(validar(achados));
                leituraArquivo.push_back(lerDoArquivo());
                if (!nome.isEmpty())
                    QFile::remove(nome);
                arquivo.push_back(gerarArquivo(pasta, nome));
                lint.push_back(Xmllint({u"--noout"_s}, nome));
            }
            std::vector<double> pisoArquivo;
            for (size_t i = 0; i < lint.size(); ++i)
                pisoArquivo.push_back(leituraArquivo[i] + lint[i]);
            const double tamanho = double(QFileInfo(nome).size());
            if (const QByteArray copia = qgetenv("DIOPS_BENCH_XML_COPIA"); !copia.isEmpty()) {
                const QString destino = QString::fromLocal8Bit(copia) + u"/mensal_%1.xml"_s.arg(n);
                QFile::remove(destino);
                QFile::copy(nome, destino);
            }
            std::printf("\ncontas: %d   linhas lidas: %d   achados: %d (%s)   arquivo: %.2f MB   rodadas: %d\n",
                        n,
                        linhas,
                        achados,
                        qPrintable(digestoDosAchados()),
                        tamanho / 1048576.0,
                        rodadas);
            std::printf("  %-46s %10s %10s %7s %7s\n", "", "etapa", "piso", "razão", "meta");
            // clang-format off
            linha("validação x leituras preparadas", Mediana(validacao), Mediana(leituraValidacao), "<= 2.0",
                  n >= 10000);
            linha("arquivo x leitura ordenada + xmllint --noout", Mediana(arquivo), Mediana(pisoArquivo), "<= 1.5",
                  n >= 10000);
            linha("  (arquivo x xmllint --noout)", Mediana(arquivo), Mediana(lint), "", false);
            // clang-format on
            std::fflush(stdout);
        }
        state.SetIterationTime(1);
    }
}

BENCHMARK(BM_Mensal)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) { return diops::bench::Executar(argc, argv); }
