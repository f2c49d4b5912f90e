// A full financial validation of a synthetic quarter (201804) beside a bare pass that
// reads the same rows with prepared queries, measured in the same run ("razao" is
// validation / bare pass), at 1,000 accounts (goal: at most 2 times) and at the other
// sizes DIOPS_BENCH_CONTAS names ("1000,10000"), each size in a database of its own,
// the runs of both alternated, medians printed. The quarter is created as the program creates one (every
// quadro with its template rows), its amounts filled, the intercâmbio, IN 20,
// co-responsibility and PFCDA sections given rows, and a trial balance of several
// thousand accounts written for it and for the quarter before, over a chart holding
// every account.
#include "bench/bench_balancete.h"
#include "bench/bench_programa.h"
#include "financial/financial_services.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "periods/creation/foltra_cria_trimestre.h"
#include "periods/periods_services.h"
#include "database/foltra_db_template.h"
#include "validation/financial/valida_financeiro.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>
#include <benchmark/benchmark.h>

namespace {

// The three constants tie the data to the readers: the fixture writes its rows under this operator
// and these two quarters, and passoSimples binds the same values, so a change here moves both
// sides together.
const QString kOperadora = QStringLiteral("123455");
const QString kTrimestre = QStringLiteral("201804");
const QString kAnterior = QStringLiteral("201803");

// Runs one statement given as finished text. Callers splice values in with arg(), inside quotes
// where the column needs them, which suits the fixed literals used here; the bulk insert of the
// trial balance uses bound parameters instead.
void exec(const QString &sql) { KVData::CreateQuery(sql)->ExecSQL(QStringLiteral("preparar o benchmark")); }

// One database per object. The folder is removed with the object, so the connection has to be
// closed before the fixture leaves scope, as BM_ValidaFinanceiro does at the end of each size.
struct Fixture {
    QTemporaryDir dir;
    QString db;
    QStringList contas;
    // About quantas accounts in groups 1 to 4, each down to nine digits (the nine-digit
    // accounts under their synthetic parents, the groups filled in turn).
    explicit Fixture(int quantas = 5500)
    {
        db = dir.filePath(QStringLiteral("valida.foltrad"));
        FOLTRADBTemplate::CreateDatabase(db);
        // GetConnection is asked for only when the count says there is one: the first size starts
        // with none, a later one may find the previous size's connection, which is closed before
        // the new database is added.
        TKVConnection *antes = TKVDBConnection::GetInstance()->ConnectionCount() > 0
                                   ? TKVDBConnection::GetInstance()->GetConnection()
                                   : nullptr;
        if (antes)
            antes->Close();
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVDBConnection::GetInstance()->GetConnection()->Open();
        PeriodsServices::Register();
        FinancialServices::Register();
        TKVApplication *app = TKVApplication::GetInstance();
        app->SetVar(KVAppVars::IdOperadora, kOperadora);

        QSet<QString> todas;
        // Each i gives a different nine-digit code: i % 4 picks the group and r, read as four
        // base-9 digits, fills positions 2, 3, 4 and 9 with 1 to 9. For i = 41, g is 2 and r is
        // 10, so the code is 2 1 1 2 1101 2, or 211211012. The size is tested before each pass,
        // which adds up to eight codes, so the total can exceed quantas by up to seven. The bound
        // on i is where the codes run out, at 38,272 accounts with their parents.
        for (int i = 0; todas.size() < quantas && i < 4 * 9 * 9 * 9 * 9; ++i) {
            const int g = 1 + i % 4, r = i / 4;
            const QString c9 = QString::number(g) + QString::number(1 + r / 729 % 9) + QString::number(1 + r / 81 % 9) +
                               QString::number(1 + r / 9 % 9) + QStringLiteral("1101") + QString::number(1 + r % 9);
            // Parents are the prefixes of the code, with no seven-digit level. The set absorbs
            // those already added by a sibling: 211211012 and 211211013 share all but the last.
            for (int n : {1, 2, 3, 4, 5, 6, 8, 9})
                todas.insert(c9.left(n));
        }
        contas = QStringList(todas.begin(), todas.end());
        // A QSet has no defined order, so the sort is what makes the accounts picked by index
        // further down the same from run to run.
        contas.sort();
        diops::bench::CriarPlanoDeContas(QStringLiteral("RN418"), contas);

        // The earlier quarter is created first. IdTrimestre is switched before each creation so
        // that the application's current quarter matches the one being built.
        for (const QString &tri : {kAnterior, kTrimestre}) {
            exec(QStringLiteral(
                     "insert into Operadora (ID_OPERADORA, ID_TRIMESTRE, NOME, ID_MODALIDADE, ID_SEGMENTACAO, "
                     "VALIDOUBALANCETE) values ('%1', '%2', 'OPERADORA DO BENCHMARK', 'MEGRP', 'PRIMP', 'S')")
                     .arg(kOperadora, tri));
            app->SetVar(KVAppVars::IdTrimestre, tri);
            TFOLTRACriaTrimestre(kOperadora, tri).Novo(kOperadora, tri, QStringLiteral("MEGRP"), false);
            // Comes after Novo because gravarBalancete clears the quarter's trial balance first,
            // so whatever rows the creation left there are replaced and not added to.
            gravarBalancete(tri);
        }
        // Amounts in the quadros the quarter creation built.
        exec(QStringLiteral("update fluxo_caixa set valor = 10, valor_mes1 = 3, valor_mes2 = 3, valor_mes3 = 4"));
        exec(QStringLiteral("update lucro_prejuizo set valor = 10"));
        // The total agrees with its parts: 1 + 1 = 2.
        exec(QStringLiteral("update idade_saldo_ativo_in24 set individual_pre = 1, coletivo_pre = 1, total = 2"));
        exec(QStringLiteral("update idade_saldo_passivo_in24 set evento_liquidar = 1, total_plano = 1"));
        // Odd and even i alternate the two types, giving 100 rows of each in the three tables that
        // have one. The keys 1 to 200 are assigned by hand, which works because the database is
        // new.
        for (int i = 1; i <= 200; ++i) {
            // The order of the arg() calls matters: each call fills the lowest-numbered markers
            // left. Here i takes %1 and the three strings then take %2 to %4; in the next insert
            // the strings go first and the number takes %4.
            exec(QStringLiteral(
                     "insert into Intercambio (IntercambioID, id_operadora, id_trimestre, tipo, saldo) values "
                     "(%1, '%2', '%3', '%4', 1)")
                     .arg(i)
                     .arg(kOperadora, kTrimestre, i % 2 ? QStringLiteral("R") : QStringLiteral("P")));
            exec(
                QStringLiteral("insert into Intercambio_Eventual (id_operadora, id_trimestre, tipo, registroOperadora, "
                               "dataVencimento, saldoIntercambio, tipoCobertura) values ('%1', '%2', '%3', '%4', "
                               "'2018-10-10', 1, 'H')")
                    .arg(kOperadora, kTrimestre, i % 2 ? QStringLiteral("R") : QStringLiteral("P"))
                    .arg(100000 + i));
            exec(QStringLiteral(
                     "insert into Corresponsabilidade (id_operadora, id_trimestre, tipo, id_operadora_ans, saldo) "
                     "values ('%1', '%2', '%3', '%4', 1)")
                     .arg(kOperadora, kTrimestre, i % 2 ? QStringLiteral("A") : QStringLiteral("T"))
                     .arg(200000 + i));
            exec(QStringLiteral(
                     "insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, "
                     "PartFundo, ProgramaFundo, SaldoCredor) values (%1, '%2', '%3', '%4', 'FCA', 'FUNDO', 1)")
                     .arg(i)
                     .arg(kOperadora, kTrimestre)
                     .arg(300000 + i));
        }
        for (int i = 0; i < 100; ++i) {
            // The last index is 99 * 7 = 693, so contas must hold at least 694 accounts. The step
            // of 7 spreads the picks over different levels and branches.
            const QString conta = contas.at(i * 7);
            exec(QStringLiteral("insert into Tributo_Conta (id_operadora, id_trimestre, id_conta, valorInicialTrim, "
                                "valorSaldoFinalTrim) values ('%1', '%2', '%3', 5, 5)")
                     .arg(kOperadora, kTrimestre, conta));
            // Three numbered balances under each of the 100 accounts, so 300 rows here.
            for (int s = 1; s <= 3; ++s)
                exec(QStringLiteral("insert into Tributo_Saldo (id_operadora, id_trimestre, id_conta, sequencia, "
                                    "valorSaldoTrim, valorSaldoFinalTrim) values ('%1', '%2', '%3', %4, 1, 1)")
                         .arg(kOperadora, kTrimestre, conta)
                         .arg(s));
        }
        // The validator is constructed and run without arguments, so the quarter is not handed to
        // it at the call; this leaves the variable on the quarter to validate whatever order the
        // loop above used.
        app->SetVar(KVAppVars::IdTrimestre, kTrimestre);
    }

    // The quarter before ends where the quarter begins, so that only the quadros differ.
    void gravarBalancete(const QString &tri)
    {
        // Runs before the transaction below is opened and makes the method repeatable for a
        // quarter.
        exec(QStringLiteral("delete from Balancete where id_trimestre = '%1'").arg(tri));
        // Thousands of inserts share one transaction and a single commit.
        TKVTransaction tx;
        TKVQueryPtr ins = KVData::CreateQuery(QStringLiteral(
            "insert into Balancete (ID_Operadora, ID_Trimestre, ID_Conta, Descricao, Saldo_Anterior, Debito, Credito, "
            "Saldo_Final) values (:o, :t, :c, :d, :si, :db, :cr, :sf)"));
        // Operator and quarter are bound once and keep their values from one execution to the
        // next; the loop sets just what belongs to the account.
        ins->SetParam(QStringLiteral("o"), kOperadora);
        ins->SetParam(QStringLiteral("t"), tri);
        for (const QString &c : contas) {
            ins->SetParam(QStringLiteral("c"), c);
            ins->SetParam(QStringLiteral("d"), QString(QStringLiteral("CONTA ") + c));
            // Each row balances as opening + debit - credit = closing: 8 + 5 - 3 = 10 for the
            // earlier quarter, then 10 + 5 - 3 = 12 for the current one, whose opening is the
            // earlier closing.
            ins->SetParam(QStringLiteral("si"), tri == kAnterior ? QStringLiteral("8.00") : QStringLiteral("10.00"));
            ins->SetParam(QStringLiteral("db"), QStringLiteral("5.00"));
            ins->SetParam(QStringLiteral("cr"), QStringLiteral("3.00"));
            ins->SetParam(QStringLiteral("sf"), tri == kAnterior ? QStringLiteral("10.00") : QStringLiteral("12.00"));
            ins->ExecSQL(QStringLiteral("gravar a conta"));
        }
        tx.Commit();
    }
};

// Every row the validation reads, each field once, through prepared queries.
double passoSimples(int &linhas)
{
    // The flag chooses which quarter is bound to :t, which lets the trial balance appear twice in
    // the list with the same text.
    struct Leitura {
        const char *sql;
        bool anterior;
    };
    static const Leitura leituras[] = {
        // clang-format off
        {"select id_conta, descricao, saldo_anterior, debito, credito, saldo_final from balancete "
         "where id_operadora = :o and id_trimestre = :t order by id_conta",
         false},
        {"select id_conta, descricao, saldo_anterior, debito, credito, saldo_final from balancete "
         "where id_operadora = :o and id_trimestre = :t order by id_conta",
         true},
        {"select * from fluxo_caixa where id_operadora = :o and id_trimestre = :t", false},
        {"select * from lucro_prejuizo where id_operadora = :o and id_trimestre = :t", false},
        {"select * from idade_saldo_ativo_in24 where id_operadora = :o and id_trimestre = :t", false},
        {"select * from idade_saldo_passivo_in24 where id_operadora = :o and id_trimestre = :t", false},
        {"select * from intercambio where id_operadora = :o and id_trimestre = :t", false},
        {"select * from intercambio_eventual where id_operadora = :o and id_trimestre = :t", false},
        {"select * from corresponsabilidade where id_operadora = :o and id_trimestre = :t", false},
        {"select * from composicaopfcda where id_operadora = :o and id_trimestre = :t", false},
        {"select * from tributo_conta where id_operadora = :o and id_trimestre = :t", false},
        {"select * from tributo_saldo where id_operadora = :o and id_trimestre = :t", false},
        // clang-format on
    };
    // The clock starts before the queries are created, so preparing and opening them counts as
    // part of the bare pass.
    QElapsedTimer t;
    t.start();
    // Reset on each call, so the count printed is that of one pass and not the sum of the rounds.
    linhas = 0;
    for (const Leitura &l : leituras) {
        TKVQueryPtr q = KVData::CreateQuery(QString::fromLatin1(l.sql));
        q->SetParam(QStringLiteral("o"), kOperadora);
        q->SetParam(QStringLiteral("t"), l.anterior ? kAnterior : kTrimestre);
        q->Open(QStringLiteral("ler as linhas"));
        for (; !q->Eof(); q->Next()) {
            // DoNotOptimize keeps the compiler from dropping a value nobody uses, which would
            // leave the pass measuring less than a full read.
            for (int c = 0; c < q->FieldCount(); ++c)
                benchmark::DoNotOptimize(q->FieldValue(c));
            ++linhas;
        }
    }
    // The chart is keyed by plan and not by operator and quarter, so it cannot go through the list
    // above. The plan must be the one the fixture created.
    TKVQueryPtr plano = KVData::CreateQuery(
        QStringLiteral("select id_conta, descricao, sinal from planocontaestrutura where planocontaid = :p"));
    plano->SetParam(QStringLiteral("p"), QStringLiteral("RN418"));
    plano->Open(QStringLiteral("ler o plano"));
    for (; !plano->Eof(); plano->Next()) {
        for (int c = 0; c < 3; ++c)
            benchmark::DoNotOptimize(plano->FieldValue(c));
        ++linhas;
    }
    return t.nsecsElapsed() / 1e9;
}

// Times the construction of a new validator, the validation and the count of its findings. The
// elapsed time is taken before v is destroyed, so its cleanup stays out.
double validacaoCompleta(int &achados)
{
    QElapsedTimer t;
    t.start();
    TValidaFinanceiro v;
    v.Validar();
    achados = v.ZQTBValidaErro().Dataset().RecordCount();
    return t.nsecsElapsed() / 1e9;
}

// Takes a copy because it sorts, leaving the caller's rounds in measured order. Seven values give
// the fourth smallest; an even count gives the mean of the middle two, so 1, 2, 4, 9 gives 3. An
// empty vector gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_ValidaFinanceiro(benchmark::State &state)
{
    QList<int> tamanhos;
    for (const QString &t :
         qEnvironmentVariable("DIOPS_BENCH_CONTAS", QStringLiteral("1000")).split(u',', Qt::SkipEmptyParts))
        tamanhos << t.trimmed().toInt();
    // The integer reading yields 0 when the variable is unset or not a number, so those cases and
    // negative values fall back to 7 rounds.
    const int rodadas = qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS") > 0
                            ? qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS")
                            : 7;
    for (auto _ : state) {
        fprintf(stdout,
                "%-26s %7s %7s %8s %12s %10s %6s %6s\n",
                "validacao financeira",
                "contas",
                "linhas",
                "achados",
                "validacao_s",
                "leitura_s",
                "razao",
                "meta");
        for (const int quantas : tamanhos) {
            // Built outside both timers, so creating and filling the database is not part of
            // either figure.
            Fixture f(quantas);
            std::vector<double> simples, validacao;
            int linhas = 0, achados = 0;
            // Running the two in turn makes a slow spell of the machine weigh on both sides of the
            // ratio.
            for (int r = 0; r < rodadas; ++r) {
                simples.push_back(passoSimples(linhas));
                validacao.push_back(validacaoCompleta(achados));
            }
            // A ratio of the two medians, not a median of per-round ratios.
            const double razao = mediana(validacao) / mediana(simples);
            // The goal is judged up to 1,000 accounts asked for; larger sizes print "-" and no
            // verdict. A missed goal changes the printed text and nothing else here.
            const bool comMeta = quantas <= 1000;
            fprintf(stdout,
                    "%-26s %7lld %7d %8d %12.4f %10.4f %6.2f %6s  %s (mediana de %d)\n",
                    "",
                    static_cast<long long>(f.contas.size()),
                    linhas,
                    achados,
                    mediana(validacao),
                    mediana(simples),
                    razao,
                    comMeta ? "<= 2.0" : "-",
                    !comMeta       ? ""
                    : razao <= 2.0 ? "ok"
                                   : "FORA DA META",
                    rodadas);
            fflush(stdout);
            // Closed while the fixture still exists, since the temporary folder holding the
            // database goes away at the end of this pass.
            TKVDBConnection::GetInstance()->GetConnection()->Close();
        }
        // Manual timing needs a value for each iteration. This fixed second is a filler, so the
        // time the library reports says nothing; the results are in the printed table.
        state.SetIterationTime(1);
    }
}

// One iteration is fixed because the rounds are run inside the body; otherwise the library could
// repeat the whole table.
BENCHMARK(BM_ValidaFinanceiro)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) { return diops::bench::ExecutarBenchmarks(argc, argv); }
