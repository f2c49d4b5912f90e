// A trial balance through the five passes of the import, beside the bare prepared insert
// of the same rows into the trial-balance table in one transaction ("razao" is passes /
// insert). BM_RazaoPorTamanho does it at 1,000, 10,000, 50,000 and 200,000 accounts, each
// size in a database of its own, every run of the passes alternated with a run of the
// insert, and prints the medians (goal: at most 2 times at every size; the sizes and the
// runs can be set with DIOPS_BENCH_TAMANHOS and DIOPS_BENCH_RODADAS). BM_ImportaBalancete50000
// is the same at 50,000 lines as a Google Benchmark counter. Then the passes
// that empty the work table first, on the first and the tenth import of the same file
// (goal: at most 1.5 times), and the passes 2 and 3 of the same file with 10,000 of its
// accounts unknown to the chart, beside the file with every account known (goal: at
// most 3 times; pass 3 up to writing its 10,000 findings, whose write is printed beside
// a bare prepared update of them).
#include "bench/bench_balancete.h"
#include "bench/bench_programa.h"
#include "entities/model/entities_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/system/kv_ansi_codec.h"
#include "periods/import/zq_importa_balancete.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "framework/system/kv_user_interface.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <memory>
#include <vector>

namespace {

const QString kOperadora = QStringLiteral("123455");
const QString kTrimestre = QStringLiteral("201603");

// Makes the database file the "default" connection, closing the one open before.
void usar(const QString &db)
{
    TKVConnection *atual = TKVDBConnection::GetInstance()->ConnectionCount() > 0
                               ? TKVDBConnection::GetInstance()->GetConnection()
                               : nullptr;
    if (atual && atual->Database == db && atual->Connected())
        return;
    if (atual)
        atual->Close();
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
    TKVDBConnection::GetInstance()->GetConnection()->Open();
}

struct Fixture {
    QTemporaryDir dir;
    QString db;
    QString csv;
    QString csvDesconhecidas; // the same lines, 10,000 of their accounts outside the chart
    QStringList contas;
    QMap<QString, int> analiticasSob; // account -> 9-digit accounts under it (itself for one)
    // prefixos: how many six-digit accounts, each with nine 8-digit and 81 9-digit
    // accounts under it (about 91 lines each, with the synthetic levels above them).
    explicit Fixture(int prefixos = 550)
    {
        db = dir.filePath(QStringLiteral("importa.foltrad"));
        FOLTRADBTemplate::CreateDatabase(db);
        usar(db);
        // The schema as the program opens it: a new database goes through the steps.
        EntitiesServices::Register();
        if (!TFOLTRADBUpdate().Execute())
            throw std::runtime_error("a atualização do banco do benchmark falhou");
        KVData::CreateQuery(QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE, ID_MODALIDADE) "
                                           "values ('123455', '201603', 'MEDGR')"))
            ->ExecSQL(QStringLiteral("gravar a operadora do teste"));
        // Group 1 only: 6-digit prefixes of digits 1 to 5, each with nine 8-digit accounts
        // (7th digit 0) and nine 9-digit accounts under each of them.
        QStringList seis;
        for (int n = 0; seis.size() < prefixos; ++n) {
            QString p = QStringLiteral("1");
            for (int k = 0, v = n; k < 5; ++k, v /= 5)
                p += QChar(u'1' + v % 5);
            seis << p;
        }
        QSet<QString> todas;
        for (const QString &p : seis)
            for (int d8 = 1; d8 <= 9; ++d8)
                for (int d9 = 1; d9 <= 9; ++d9) {
                    const QString c9 = p + u'0' + QChar(u'0' + d8) + QChar(u'0' + d9);
                    for (int n : {1, 2, 3, 4, 5, 6, 8, 9}) {
                        todas.insert(c9.left(n));
                        ++analiticasSob[c9.left(n)];
                    }
                }
        contas = QStringList(todas.begin(), todas.end());
        contas.sort();
        diops::bench::CriarPlanoDeContas(QStringLiteral("RN390"), contas);
        QString texto;
        for (const QString &c : contas) {
            const QString v = QString::number(analiticasSob.value(c)) + QStringLiteral(",00");
            texto += c + QStringLiteral(";CONTA ") + c + u';' + v + u';' + v + u';' + v + u';' + v +
                     QStringLiteral("\r\n");
        }
        csv = dir.filePath(QStringLiteral("balancete.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(KVAnsi::Encode(texto));
        csvDesconhecidas = dir.filePath(QStringLiteral("desconhecidas.csv"));
        QFile d(csvDesconhecidas);
        d.open(QIODevice::WriteOnly);
        d.write(KVAnsi::Encode(comDesconhecidas()));
    }

    // Nine-digit accounts turned into ones the chart lacks but whose neighbours it has
    // (the 9th, the 8th or the 7th digit changed), as a mistyped file would bring them.
    QString comDesconhecidas() const
    {
        QSet<QString> usadas(contas.begin(), contas.end());
        int trocadas = 0;
        QString texto;
        for (const QString &c : contas) {
            QString linha = c;
            if (c.size() == 9 && trocadas < 10000) {
                const QChar d8 = c.at(7), d9 = c.at(8);
                QString outra;
                if (d8 == u'1')
                    outra = c.left(7) + u'0' + d9;
                else if (d9 == u'1')
                    outra = c.left(8) + u'0';
                else if (d8 == d9 && (d8 == u'2' || d8 == u'3'))
                    outra = c.left(6) + u'9' + c.mid(7);
                if (!outra.isEmpty() && !usadas.contains(outra)) {
                    usadas.insert(outra);
                    linha = outra;
                    ++trocadas;
                }
            }
            const QString v = QString::number(analiticasSob.value(c)) + QStringLiteral(",00");
            texto += linha + QStringLiteral(";CONTA ") + linha + u';' + v + u';' + v + u';' + v + u';' + v +
                     QStringLiteral("\r\n");
        }
        return texto;
    }
};

Fixture &fixture()
{
    static Fixture f;
    usar(f.db);
    return f;
}

void apagarBalancete()
{
    KVData::CreateQuery(QStringLiteral("delete from Balancete"))->ExecSQL(QStringLiteral("apagar o balancete"));
}

double insertSimples(const Fixture &f)
{
    apagarBalancete();
    QElapsedTimer t;
    t.start();
    TKVTransaction tx;
    TKVQueryPtr ins = diops::bench::InsertBalancete(kOperadora, kTrimestre);
    for (const QString &c : f.contas) {
        const QString v = QString::number(f.analiticasSob.value(c)) + QStringLiteral(".00");
        ins->SetParam(QStringLiteral("c"), c);
        ins->SetParam(QStringLiteral("d"), QString(QStringLiteral("CONTA ") + c));
        ins->SetParam(QStringLiteral("si"), v);
        ins->SetParam(QStringLiteral("db"), v);
        ins->SetParam(QStringLiteral("cr"), v);
        ins->SetParam(QStringLiteral("sf"), v);
        ins->ExecSQL(QStringLiteral("gravar a conta"));
    }
    tx.Commit();
    return t.nsecsElapsed() / 1e9;
}

double cincoPassos(const Fixture &f)
{
    apagarBalancete();
    QElapsedTimer t;
    t.start();
    TZQImportaBalancete m(kTrimestre, kOperadora, {.NomeArquivo = f.csv, .ValidarSinal = true});
    bool ok = true;
    const std::function<bool()> passos[] = {[&] { return m.Passo1(); },
                                            [&] { return m.Passo2(); },
                                            [&] { return m.Passo3(); },
                                            [&] { return m.Passo4(); },
                                            [&] { return m.Passo5(); }};
    for (int p = 0; p < 5 && ok; ++p) {
        QElapsedTimer tp;
        tp.start();
        ok = passos[p]() && m.AlertList().Count() == 0;
        if (qEnvironmentVariableIsSet("DIOPS_BENCH_PASSOS"))
            fprintf(stderr, "passo %d: %.3f s\n", p + 1, tp.nsecsElapsed() / 1e9);
    }
    const double s = t.nsecsElapsed() / 1e9;
    if (!ok)
        throw std::runtime_error("o balancete do benchmark não passou por todos os passos");
    return s;
}

void BM_ImportaBalancete50000(benchmark::State &state)
{
    Fixture &f = fixture();
    double somaInsert = 0, somaPassos = 0;
    for (auto _ : state) {
        const double insert = insertSimples(f);
        const double passos = cincoPassos(f);
        somaInsert += insert;
        somaPassos += passos;
        state.SetIterationTime(passos);
    }
    state.counters["linhas"] = static_cast<double>(f.contas.size());
    state.counters["insert_s"] = somaInsert / state.iterations();
    state.counters["passos_s"] = somaPassos / state.iterations();
    state.counters["razao"] = somaPassos / somaInsert;
}

// The work table's rows the engine has collected in the whole database so far, by every
// attachment, the engine's own collector included.
long long recolhidasNoBanco()
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select r.MON$RECORD_EXPUNGES from MON$TABLE_STATS t join MON$RECORD_STATS r on r.MON$STAT_ID = "
                       "t.MON$RECORD_STAT_ID join MON$DATABASE d on d.MON$STAT_ID = t.MON$STAT_ID where "
                       "t.MON$TABLE_NAME = 'BALANCETETMP'"));
    q->Open(QStringLiteral("ler os contadores do banco"));
    return q->Eof() ? 0LL : q->FieldValue(0).toLongLong();
}

// With DIOPS_BENCH_PASSOS set, the rows collected in the database while the passes after
// the first ran (what a background collection cost them), of the last import.
long long recolhidasDepoisDoPasso1 = 0;

// Pass 3 as its observer sees it: the checks report their progress (every 300 rows),
// then the findings are written, then the pass tells its end. From the pass's start to
// its last progress report, and from there to its end.
class RelogioDoPasso3 : public IObserver {
public:
    void Update(TSubject *subject) override
    {
        const int tag = subject->SubjectInfo().Tag;
        if (tag == TZQImportaBalancete::TagInicio(3)) {
            if (!m_relogio.isValid())
                m_relogio.start();
            m_ultimoProgresso = m_relogio.nsecsElapsed() / 1e9;
        } else if (tag == TZQImportaBalancete::TagFim(3) && m_fim == 0) {
            m_fim = m_relogio.nsecsElapsed() / 1e9;
        }
    }
    bool UserCanceled() override { return false; }
    double Checagens() const { return m_ultimoProgresso; }
    double DepoisDasChecagens() const { return m_fim - m_ultimoProgresso; }

private:
    QElapsedTimer m_relogio;
    double m_ultimoProgresso = 0, m_fim = 0;
};

// The seconds of each of the first `quantos` passes of one import of the file.
std::vector<double> passos(const QString &arquivo, int quantos, IObserver *observador = nullptr)
{
    TZQImportaBalancete m(kTrimestre, kOperadora, {.NomeArquivo = arquivo, .ValidarSinal = true});
    if (observador)
        m.AddObserver(observador);
    const std::function<bool()> todos[] = {
        [&] { return m.Passo1(); }, [&] { return m.Passo2(); }, [&] { return m.Passo3(); }};
    std::vector<double> s;
    for (int p = 0; p < quantos; ++p) {
        QElapsedTimer t;
        t.start();
        todos[p]();
        s.push_back(t.nsecsElapsed() / 1e9);
        if (qEnvironmentVariableIsSet("DIOPS_BENCH_PASSOS")) {
            if (p == 0)
                recolhidasDepoisDoPasso1 = recolhidasNoBanco();
            else if (p == quantos - 1)
                recolhidasDepoisDoPasso1 = recolhidasNoBanco() - recolhidasDepoisDoPasso1;
        }
    }
    return s;
}

void imprimir(const char *o_que, double medido, double base, double meta)
{
    fprintf(stdout,
            "%-58s %8.3f s  base %8.3f s  razao %5.2f  meta <= %.1f  %s\n",
            o_que,
            medido,
            base,
            medido / base,
            meta,
            medido / base <= meta ? "ok" : "FORA DA META");
}

// With DIOPS_BENCH_PASSOS set, one import's passes and what this connection has done to
// the work table so far (the engine's own counters, cumulative), with the file's size:
// whether something grows from one import to the next.
void imprimirImportacao(const Fixture &f, int numero, const std::vector<double> &s)
{
    if (!qEnvironmentVariableIsSet("DIOPS_BENCH_PASSOS"))
        return;
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(
        "select r.MON$RECORD_SEQ_READS, r.MON$RECORD_IDX_READS, r.MON$RECORD_INSERTS, r.MON$RECORD_DELETES, "
        "r.MON$RECORD_EXPUNGES, r.MON$BACKVERSION_READS from MON$TABLE_STATS t "
        "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID join MON$ATTACHMENTS a on a.MON$STAT_ID = "
        "t.MON$STAT_ID "
        "where t.MON$TABLE_NAME = 'BALANCETETMP' and a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q->Open(QStringLiteral("ler os contadores do banco"));
    const auto n = [&q](int c) { return q->Eof() ? 0LL : q->FieldValue(c).toLongLong(); };
    fprintf(stderr,
            "importacao %2d: passo 1 %.3f s, passo 2 %.3f s, passo 3 %.3f s; BalanceteTMP: leituras %lld, pelo indice "
            "%lld, "
            "insercoes %lld, exclusoes %lld, recolhidas %lld, versoes antigas lidas %lld; arquivo %lld bytes; "
            "recolhidas no banco: %lld, durante os passos 2 e 3: %lld\n",
            numero,
            s[0],
            s[1],
            s[2],
            n(0),
            n(1),
            n(2),
            n(3),
            n(4),
            n(5),
            static_cast<long long>(QFileInfo(f.db).size()),
            recolhidasNoBanco(),
            recolhidasDepoisDoPasso1);
}

// Ten imports of the same file one after the other, the work table left as each
// import leaves it: the passes that begin by emptying it, the tenth beside the first.
void BM_PrimeiraEDecimaImportacao(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        std::vector<std::vector<double>> rodadas;
        for (int i = 0; i < 10; ++i) {
            rodadas.push_back(passos(f.csv, 3));
            imprimirImportacao(f, i + 1, rodadas.back());
        }
        imprimir("passo 1 (esvazia BalanceteTMP), 10a importacao / 1a", rodadas[9][0], rodadas[0][0], 1.5);
        imprimir("passo 3 (apaga as marcas), 10a importacao / 1a", rodadas[9][2], rodadas[0][2], 1.5);
        double maior = 0;
        for (const auto &r : rodadas)
            maior = std::max(maior, r[2]);
        // Not a goal: the slowest of ten short passes on a disk written synchronously
        // says how much that disk varies more than how the passes grow.
        fprintf(stdout,
                "%-58s %8.3f s  base %8.3f s  razao %5.2f  (sem meta)\n",
                "passo 3, a mais lenta das 10 / 1a",
                maior,
                rodadas[0][2],
                maior / rodadas[0][2]);
        state.SetIterationTime(rodadas[9][2]);
    }
}

// The findings the last pass 3 wrote, taken off their rows and written to them again
// by a bare prepared update in one transaction: the floor of that write (mostly the
// engine writing the changed pages to a database that writes to disk synchronously).
double gravarMarcasDeNovo()
{
    struct Marca {
        QVariant id, tipo, texto;
    };
    std::vector<Marca> marcas;
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(
        "select BalanceteTMPID, TipoAlerta, DescricaoErro from BalanceteTMP where TipoAlerta is not null"));
    q->Open(QStringLiteral("ler as marcas"));
    for (; !q->Eof(); q->Next())
        marcas.push_back({q->FieldValue(0), q->FieldValue(1), q->FieldValue(2)});
    {
        TKVTransaction tx;
        KVData::CreateQuery(QStringLiteral("update BalanceteTMP set TipoAlerta = null, DescricaoErro = null "
                                           "where TipoAlerta is not null"))
            ->ExecSQL(QStringLiteral("tirar as marcas"));
        tx.Commit();
    }
    QElapsedTimer t;
    t.start();
    TKVTransaction tx;
    TKVQueryPtr upd = KVData::CreateQuery(
        QStringLiteral("update BalanceteTMP set TipoAlerta = :t, DescricaoErro = :d where BalanceteTMPID = :i"));
    for (const Marca &m : marcas) {
        upd->SetParam(QStringLiteral("t"), m.tipo);
        upd->SetParam(QStringLiteral("d"), m.texto);
        upd->SetParam(QStringLiteral("i"), m.id);
        upd->ExecSQL(QStringLiteral("gravar a marca"));
    }
    tx.Commit();
    fprintf(stdout,
            "  (%zu marcas, %.1f MB de texto)\n",
            marcas.size(),
            std::accumulate(marcas.begin(), marcas.end(), 0.0, [](double soma, const Marca &m) {
                return soma + m.texto.toString().toUtf8().size();
            }) / 1048576.0);
    return t.nsecsElapsed() / 1e9;
}

// The passes 2 and 3 of the file with 10,000 accounts the chart lacks, beside the
// same file with every account known, each after its own pass 1. Pass 3 also writes
// a finding on each of the 10,000 rows, which the file with every account known does
// not: its checks and suggestions (up to its last progress report) are set beside the
// known file's, and the write after them beside a bare prepared update of the same
// findings.
void BM_ContasDesconhecidas(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        RelogioDoPasso3 relogioConhecidas, relogioDesconhecidas;
        const std::vector<double> conhecidas = passos(f.csv, 3, &relogioConhecidas);
        const std::vector<double> desconhecidas = passos(f.csvDesconhecidas, 3, &relogioDesconhecidas);
        const double piso = gravarMarcasDeNovo();
        imprimir("passo 2, 10.000 contas desconhecidas / todas conhecidas", desconhecidas[1], conhecidas[1], 3);
        imprimir("passo 3 ate a gravacao (checagens, sugestoes), idem",
                 relogioDesconhecidas.Checagens(),
                 relogioConhecidas.Checagens(),
                 3);
        fprintf(stdout,
                "%-58s %8.3f s  piso %8.3f s  razao %5.2f\n",
                "passo 3, gravacao das marcas x update preparado delas",
                relogioDesconhecidas.DepoisDasChecagens(),
                piso,
                relogioDesconhecidas.DepoisDasChecagens() / piso);
        fprintf(stdout,
                "%-58s %8.3f s  base %8.3f s  razao %5.2f\n",
                "passo 3 inteiro, idem (com a gravacao)",
                desconhecidas[2],
                conhecidas[2],
                desconhecidas[2] / conhecidas[2]);
        state.SetIterationTime(desconhecidas[1] + desconhecidas[2]);
    }
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<int> numerosDoAmbiente(const char *nome, std::vector<int> padrao)
{
    const QString texto = qEnvironmentVariable(nome);
    if (texto.trimmed().isEmpty())
        return padrao;
    std::vector<int> out;
    for (const QString &parte : texto.split(u',', Qt::SkipEmptyParts))
        out.push_back(parte.trimmed().toInt());
    return out;
}

// Each size in a database of its own: the import runs alternated with the bare insert,
// so that both meet the disk and the cache alike; the first import of each size meets
// an empty work table, the later ones the rows the previous import left.
void BM_RazaoPorTamanho(benchmark::State &state)
{
    const std::vector<int> tamanhos = numerosDoAmbiente("DIOPS_BENCH_TAMANHOS", {1000, 10000, 50000, 200000});
    const std::vector<int> rodadas = numerosDoAmbiente("DIOPS_BENCH_RODADAS", {});
    for (auto _ : state) {
        fprintf(stdout,
                "%-34s %8s %10s %10s %7s %7s\n",
                "importacao do balancete (5 passos)",
                "linhas",
                "passos_s",
                "insert_s",
                "razao",
                "meta");
        for (size_t t = 0; t < tamanhos.size(); ++t) {
            const int prefixos = std::max(1, (tamanhos[t] + 90) / 91);
            Fixture f(prefixos);
            const int n = !rodadas.empty() ? rodadas[std::min(t, rodadas.size() - 1)] : tamanhos[t] >= 200000 ? 3 : 5;
            std::vector<double> insert, importa, razoes;
            for (int r = 0; r < n; ++r) {
                insert.push_back(insertSimples(f));
                importa.push_back(cincoPassos(f));
                razoes.push_back(importa.back() / insert.back());
            }
            const double razao = mediana(importa) / mediana(insert);
            fprintf(stdout,
                    "%-34s %8lld %10.3f %10.3f %7.2f %7s  %s (mediana de %d; razoes %.2f a %.2f)\n",
                    "",
                    static_cast<long long>(f.contas.size()),
                    mediana(importa),
                    mediana(insert),
                    razao,
                    "<= 2.0",
                    razao <= 2.0 ? "ok" : "FORA DA META",
                    n,
                    *std::min_element(razoes.begin(), razoes.end()),
                    *std::max_element(razoes.begin(), razoes.end()));
            fflush(stdout);
            TKVDBConnection::GetInstance()->GetConnection()->Close();
        }
        state.SetIterationTime(1);
    }
}

// Registered first: the first import meets the work table as the template leaves it.
BENCHMARK(BM_PrimeiraEDecimaImportacao)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ContasDesconhecidas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ImportaBalancete50000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_RazaoPorTamanho)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return diops::bench::ExecutarBenchmarks(
        argc, argv, [] { KVUserInterface::Install(std::make_unique<TKVScriptedUserInterface>()); });
}
