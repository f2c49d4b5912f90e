// A trial balance of 50,000 lines through the five passes of the import, beside the
// bare prepared insert of the same rows into the trial-balance table in one
// transaction, measured in the same run ("razao" is passes / insert).
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/system/kv_ansi_codec.h"
#include "periods/import/zq_importa_balancete.h"
#include "shell/database/foltra_db_template.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kOperadora = QStringLiteral("123455");
const QString kTrimestre = QStringLiteral("201603");

struct Fixture {
    QTemporaryDir dir;
    QString csv;
    QStringList contas;
    QMap<QString, int> analiticasSob; // account -> 9-digit accounts under it (itself for one)
    Fixture()
    {
        const QString db = dir.filePath(QStringLiteral("importa.foltrad"));
        FOLTRADBTemplate::CreateDatabase(db);
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVDBConnection::GetInstance()->GetConnection()->Open();
        KVData::CreateQuery(QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE, ID_MODALIDADE) "
                                           "values ('123455', '201603', 'MEDGR')"))
            ->ExecSQL(QStringLiteral("gravar a operadora do teste"));
        // Group 1 only: 6-digit prefixes of digits 1 to 5, each with nine 8-digit accounts
        // (7th digit 0) and nine 9-digit accounts under each of them.
        QStringList seis;
        for (int n = 0; seis.size() < 550; ++n) {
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
        QByteArray plano;
        for (const QString &c : contas)
            plano += (c + QStringLiteral(";CONTA ") + c + QStringLiteral(";+\r\n")).toLatin1();
        TPlanoContaEstruturaDAL().CriarNovo(QStringLiteral("RN390"), plano, QStringLiteral("bench"), QStringLiteral("RN390"));
        QString texto;
        for (const QString &c : contas) {
            const QString v = QString::number(analiticasSob.value(c)) + QStringLiteral(",00");
            texto += c + QStringLiteral(";CONTA ") + c + u';' + v + u';' + v + u';' + v + u';' + v + QStringLiteral("\r\n");
        }
        csv = dir.filePath(QStringLiteral("balancete.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(KVAnsi::Encode(texto));
    }
};

Fixture &fixture()
{
    static Fixture f;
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
    TKVQueryPtr ins = KVData::CreateQuery(QStringLiteral(
        "insert into Balancete (ID_Operadora, ID_Trimestre, ID_Conta, Descricao, Saldo_Anterior, Debito, Credito, "
        "Saldo_Final) values (:o, :t, :c, :d, :si, :db, :cr, :sf)"));
    ins->SetParam(QStringLiteral("o"), kOperadora);
    ins->SetParam(QStringLiteral("t"), kTrimestre);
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
    TZQImportaBalancete m(kTrimestre, kOperadora);
    m.NomeArquivo = f.csv;
    m.ValidarSinal = true;
    bool ok = true;
    const std::function<bool()> passos[] = {[&] { return m.Passo1(); }, [&] { return m.Passo2(); },
                                            [&] { return m.Passo3(); }, [&] { return m.Passo4(); },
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

BENCHMARK(BM_ImportaBalancete50000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
