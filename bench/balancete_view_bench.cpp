// The quarterly trial-balance view opened on a large quarter, up to its first paint
// (the window built, the group "Ativo" read, shown and its grid drawn), beside a plain
// table view of the same rows (one prepared reading of the group's rows, fetched into
// the query's own buffers, into a model of their values, shown at the same size and
// drawn; a second line with the rows read through the driver), alternated in one process,
// medians printed (goal: at most 1.5x at 200,000 accounts). The quarter holds the
// accounts in groups 1 to 4 in turn, so that "Ativo" shows a quarter of them.
// DIOPS_BENCH_CONTAS names the sizes ("10000,200000"), DIOPS_BENCH_RODADAS the rounds.
// A digest of the rows the view shows (every cell's text) is printed, so that two
// builds can be compared.
#include "bench/xml_trimestre_fixture.h"
#include "framework/data/kv_application_vars.h"
#include "framework/ui/kv_grid_view.h"
#include "periods/ui/periods_views.h"
#include "periods/ui/quarterly/frm_balancete_trimestral_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCryptographicHash>
#include <QTableView>

namespace {

using namespace diops::bench;
using namespace Qt::StringLiterals;

const QString kOp = u"333333"_s;
const QString kTri = u"202402"_s;
const QSize kTamanho(1280, 760);

struct TTrimestreFixture {
    QTemporaryDir dir;
    explicit TTrimestreFixture(int n)
    {
        const QString db = dir.filePath(u"balancete.foltrad"_s);
        FOLTRADBTemplate::CreateDatabase(db);
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVDBConnection::GetInstance()->GetConnection()->Open();
        TKVApplication *app = TKVApplication::GetInstance();
        app->SetVar(KVAppVars::IdOperadora, kOp);
        app->SetVar(KVAppVars::IdTrimestre, kTri);
        app->SetVar(KVAppVars::DigitoBalancete, u"9"_s);
        app->SetVar(KVAppVars::OrigemBalancete, u"Importado"_s);
        Sql(u"insert into operadora (id_operadora, id_trimestre, nome, id_modalidade) values ('%1', '%2', "
            "'OPERADORA DO BENCHMARK', 'MEDGR')"_s.arg(kOp, kTri));
        Linhas(n,
               u"insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, debito, "
               "credito, saldo_final) values ('%1', '%2', IIF(MOD(:i, 3) = 0, (MOD(:i, 4) + 1) || LPAD(:i, 12, "
               "'0'), (MOD(:i, 4) + 1) || LPAD(:i, 8, '0')), 'Conta de teste número ' || :i, "
               "IIF(MOD(:i, 7) = 0, -(:i / 100.0), :i / 100.0), MOD(:i * 7, 1000) / 10.0, MOD(:i * 3, 1000) / 10.0, "
               ":i / 50.0)"_s.arg(kOp, kTri));
        for (const char *grupo : {"1", "2", "3", "4"})
            Sql(u"insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, debito, "
                "credito, saldo_final) values ('%1', '%2', '%3', 'GRUPO %3', 0, 0, 0, 0)"_s.arg(
                    kOp, kTri, QString::fromLatin1(grupo)));
        Sql(u"SET STATISTICS INDEX BALANCETE_PKEY"_s);
    }
    ~TTrimestreFixture() { TKVDBConnection::GetInstance()->GetConnection()->Close(); }
};

// Tells when the widget has been drawn once.
class TPintura : public QObject {
public:
    explicit TPintura(QWidget *w) { w->installEventFilter(this); }
    bool pintou = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            pintou = true;
        return false;
    }
};

void aguardarPintura(const TPintura &p)
{
    while (!p.pintou)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The paint event in which the flag went up has ended: the grid is on screen.
    QCoreApplication::processEvents();
}

// The floor's model: the values as the reading gives them.
class TModeloSimples : public QAbstractTableModel {
public:
    std::vector<std::array<QVariant, 6>> linhas;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        return role == Qt::DisplayRole ? linhas[size_t(i.row())][size_t(i.column())] : QVariant();
    }
};

// direta: the rows fetched into the query's own buffers (the fastest reading), else
// through the driver.
double tabelaSimples(bool direta)
{
    QElapsedTimer t;
    t.start();
    TModeloSimples modelo;
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_conta, descricao, saldo_anterior, debito, credito, saldo_final from balancete where "
        "id_operadora = :o and id_trimestre = :t and id_conta >= '1' and id_conta < '2' order by id_conta"_s);
    q->LeituraDireta = direta;
    q->SetParam(u"o"_s, kOp);
    q->SetParam(u"t"_s, kTri);
    q->Open(u"ler o grupo"_s);
    for (; !q->Eof(); q->Next())
        modelo.linhas.push_back({q->FieldValue(0),
                                 q->FieldValue(1),
                                 q->FieldValue(2),
                                 q->FieldValue(3),
                                 q->FieldValue(4),
                                 q->FieldValue(5)});
    QTableView view;
    view.setModel(&modelo);
    view.resize(kTamanho);
    const TPintura pintura(view.viewport());
    view.show();
    aguardarPintura(pintura);
    return Segundos(t);
}

// The digest of every cell's text of the grid, in row and column order; its rows.
QString digesto(QAbstractItemModel &m, int &linhas)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    linhas = m.rowCount();
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            h.addData((m.index(r, c).data().toString() + u'\x1f').toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

double balancete(QString *digestoDaGrade = nullptr, int *linhas = nullptr)
{
    QElapsedTimer t;
    t.start();
    TFrmBalanceteTrimestralView view;
    view.resize(kTamanho);
    const TPintura pintura(view.findChild<TKVGridView *>(u"cxGrid"_s)->viewport());
    view.show();
    aguardarPintura(pintura);
    const double s = Segundos(t);
    if (digestoDaGrade)
        *digestoDaGrade = digesto(*view.findChild<TKVGridView *>(u"cxGrid"_s)->model(), *linhas);
    return s;
}

void BM_BalanceteView(benchmark::State &state)
{
    QList<int> tamanhos;
    for (const QString &t :
         qEnvironmentVariable("DIOPS_BENCH_CONTAS", u"10000,200000"_s).split(u',', Qt::SkipEmptyParts))
        tamanhos << t.trimmed().toInt();
    for (auto _ : state) {
        for (const int n : tamanhos) {
            TTrimestreFixture f(n);
            const int rodadas = qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS") > 0
                                    ? qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS")
                                    : (n <= 10000 ? 15 : 7);
            std::vector<double> etapa, piso, pisoDriver;
            // One run of each first: the engine's cache and the fonts warm.
            tabelaSimples(true);
            tabelaSimples(false);
            QString digestoDaGrade;
            int linhas = 0;
            balancete(&digestoDaGrade, &linhas);
            for (int r = 0; r < rodadas; ++r) {
                piso.push_back(tabelaSimples(true));
                etapa.push_back(balancete());
                pisoDriver.push_back(tabelaSimples(false));
            }
            const double razao = Mediana(etapa) / Mediana(piso);
            const bool comMeta = n >= 200000;
            std::printf("\ncontas: %d   linhas do grupo Ativo: %d (%s)   rodadas: %d\n",
                        n,
                        linhas,
                        qPrintable(digestoDaGrade),
                        rodadas);
            std::printf("  %-46s %10s %10s %7s %7s\n", "", "etapa", "piso", "razão", "meta");
            std::printf("  %-46s %9.4fs %9.4fs %7.2f %7s  %s\n",
                        "primeira pintura x tabela simples",
                        Mediana(etapa),
                        Mediana(piso),
                        razao,
                        comMeta ? "<= 1.5" : "",
                        !comMeta ? "" : (razao <= 1.5 ? "ok" : "FORA DA META"));
            std::printf("  %-46s %9.4fs %9.4fs %7.2f\n",
                        "  (tabela simples lida pelo driver)",
                        Mediana(etapa),
                        Mediana(pisoDriver),
                        Mediana(etapa) / Mediana(pisoDriver));
            std::fflush(stdout);
        }
        state.SetIterationTime(1);
    }
}

BENCHMARK(BM_BalanceteView)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform tells of every window it cannot size from its hints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &texto) {
        if (!texto.contains(u"propagateSizeHints"_s))
            std::fprintf(stderr, "%s\n", qPrintable(texto));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication app(argc, argv);
    PeriodsViews::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
