// The program's start up to its main window, beside a minimal Qt window (bench/janela_minima.cpp),
// both started as processes on the X display of DISPLAY (Xvfb with a window manager), the
// runs alternated, medians printed (goal: at most 1.5 times at the first and the second start).
// A plain main window with the same kinds of parts and none of the logic
// (bench/janela_tipica.cpp) runs beside them, for reference only: its lines show what a menu
// bar, a tool bar, a tree and text cost by themselves, and the program against it.
// The program is timed from its start to the lines it writes with DIOPS_AVISAR_PRONTO set:
// DIOPS_JANELA once its main window is drawn, DIOPS_PRONTO once its first activation has
// opened the database and drawn the operator's quarter; the window, to DIOPS_PRONTO after
// its first paint. The goal is the main window's; the ready program is printed beside it. Each process is
// then ended with SIGTERM, as a session's end would, and waited for.
//
// The program runs from a folder of its own (its database and ini file beside it), holding a
// database with one operator and quarter selected, brought to the current schema: the first
// start is the program's first in that folder, the second the next one in the same folder.
// The shared libraries each process has mapped when it is ready are counted too.
// DIOPS_BENCH_PROGRAMA times another copy of the program, DIOPS_BENCH_RODADAS sets the runs.
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "entities/model/entities_services.h"
#include "financial/financial_services.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/system/kv_user_interface.h"
#include "periods/creation/foltra_cria_trimestre.h"
#include "periods/periods_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = QStringLiteral("123455");
const QString kTrimestre = QStringLiteral("202504");

void exec(const QString &sql) { KVData::CreateQuery(sql)->ExecSQL(QStringLiteral("preparar o benchmark")); }

// A database with one operator and one quarter, selected as the last ones used.
void prepararBanco(const QString &arquivo)
{
    FOLTRADBTemplate::CreateDatabase(arquivo);
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), arquivo);
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
    conn->Open();
    EntitiesServices::Register();
    PeriodsServices::Register();
    FinancialServices::Register();
    if (!TFOLTRADBUpdate().Execute())
        throw std::runtime_error("a atualização do banco do benchmark falhou");
    exec(QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE, NOME, ID_MODALIDADE, ID_SEGMENTACAO) "
                        "values ('%1', '%2', 'OPERADORA DO BENCHMARK', 'MEDGR', 'PRIMP')")
             .arg(kOperadora, kTrimestre));
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(KVAppVars::IdOperadora, kOperadora);
    app->SetVar(KVAppVars::IdTrimestre, kTrimestre);
    TFOLTRACriaTrimestre(kOperadora, kTrimestre).Novo(kOperadora, kTrimestre, QStringLiteral("MEDGR"), false);
    TKVQueryPtr opcao = KVData::CreateQuery(QStringLiteral("select count(*) from opcao where opcaoid = 1"));
    opcao->Open(QStringLiteral("ler as opções"));
    const bool existe = opcao->FieldValue(0).toInt() > 0;
    opcao->Close();
    exec(existe ? QStringLiteral("update opcao set id_operadora = '%1', id_trimestre = '%2' where opcaoid = 1")
                      .arg(kOperadora, kTrimestre)
                : QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, '%1', '%2')")
                      .arg(kOperadora, kTrimestre));
    conn->Close();
}

// The shared libraries a process has mapped.
int bibliotecas(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> nomes;
    for (const QByteArray &linha : maps.readAll().split('\n')) {
        const qsizetype barra = linha.indexOf('/');
        if (barra < 0)
            continue;
        const QByteArray caminho = linha.mid(barra);
        if (caminho.endsWith(".so") || caminho.contains(".so."))
            nomes.insert(caminho);
    }
    return static_cast<int>(nomes.size());
}

struct TPartida {
    double janela = 0;   // to DIOPS_JANELA (the floor has none: its DIOPS_PRONTO)
    double segundos = 0; // to DIOPS_PRONTO
    int bibliotecas = 0;
};

TPartida partir(const QString &programa, const QString &pasta)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIOPS_AVISAR_PRONTO"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(programa, {});
    if (!p.waitForStarted(30000))
        throw std::runtime_error(QString(QStringLiteral("não foi possível iniciar ") + programa).toStdString());
    QByteArray saida;
    TPartida r;
    while (!saida.contains("DIOPS_PRONTO")) {
        if (t.elapsed() > 120000 || p.state() == QProcess::NotRunning)
            throw std::runtime_error(QString(QStringLiteral("o programa não disse que estava pronto: ") + programa +
                                             u'\n' + QString::fromLocal8Bit(saida + p.readAllStandardError()))
                                         .toStdString());
        if (p.waitForReadyRead(50))
            saida += p.readAllStandardOutput();
        if (r.janela == 0 && saida.contains("DIOPS_JANELA"))
            r.janela = t.nsecsElapsed() / 1e9;
    }
    r.segundos = t.nsecsElapsed() / 1e9;
    if (r.janela == 0)
        r.janela = r.segundos;
    r.bibliotecas = bibliotecas(p.processId());
    p.terminate();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
    }
    return r;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("Defina DISPLAY com um servidor X (Xvfb com um gerenciador de janelas).\n", stderr);
        return 2;
    }
    KVUserInterface::Install(std::make_unique<TKVScriptedUserInterface>());
    const int rodadas = qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS") > 0
                            ? qEnvironmentVariableIntValue("DIOPS_BENCH_RODADAS")
                            : 7;
    // DIOPS_BENCH_PROGRAMA: another build of the program to time (a copy kept from before a change).
    const QString programa = qEnvironmentVariable("DIOPS_BENCH_PROGRAMA", QStringLiteral(DIOPS_PROGRAMA));
    const QString janela = QStringLiteral(DIOPS_JANELA_MINIMA);
    const QString tipica = QStringLiteral(DIOPS_JANELA_TIPICA);
    try {
        QTemporaryDir base;
        const TZQAppInfo info;
        const QString nomeBanco = info.AppKeySTR() + u'.' + info.DBInfo()->DBDefaultExtension();
        prepararBanco(base.filePath(nomeBanco));

        std::vector<double> piso, janelaTipica, primeira, segunda, primeiraJanela, segundaJanela;
        TPartida ultimaJanela, ultimaTipica, ultimaPrimeira, ultimaSegunda;
        for (int r = 0; r < rodadas; ++r) {
            QTemporaryDir pasta;
            // A name of its own: a copy of the program that someone else runs on this machine
            // holds the lock of its executable's name and would be asked about.
            const QString copia = pasta.filePath(QFileInfo(programa).fileName() + u"-partida-"_s +
                                                 QString::number(QCoreApplication::applicationPid()));
            if (!QFile::copy(programa, copia) || !QFile::copy(base.filePath(nomeBanco), pasta.filePath(nomeBanco)))
                throw std::runtime_error("não foi possível preparar a pasta do programa");
            QFile::setPermissions(copia, QFile::permissions(programa));
            QFile::setPermissions(pasta.filePath(nomeBanco), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            ultimaJanela = partir(janela, pasta.path());
            piso.push_back(ultimaJanela.segundos);
            ultimaTipica = partir(tipica, pasta.path());
            janelaTipica.push_back(ultimaTipica.segundos);
            ultimaPrimeira = partir(copia, pasta.path());
            primeira.push_back(ultimaPrimeira.segundos);
            primeiraJanela.push_back(ultimaPrimeira.janela);
            ultimaSegunda = partir(copia, pasta.path());
            segunda.push_back(ultimaSegunda.segundos);
            segundaJanela.push_back(ultimaSegunda.janela);
        }
        const double p = mediana(piso);
        std::printf("%-44s %9s %9s %6s %6s %12s\n", "partida", "s", "piso_s", "razao", "meta", "bibliotecas");
        const auto linha = [p](const char *nome, double s, int libs, int libsPiso, bool meta) {
            std::printf("%-44s %9.3f %9.3f %6.2f %6s %5d (%d)  %s\n",
                        nome,
                        s,
                        p,
                        s / p,
                        meta ? "<= 1.5" : "-",
                        libs,
                        libsPiso,
                        !meta          ? ""
                        : s / p <= 1.5 ? "ok"
                                       : "FORA DA META");
        };
        // clang-format off
        linha("primeira partida ate a janela principal", mediana(primeiraJanela), ultimaPrimeira.bibliotecas,
              ultimaJanela.bibliotecas, true);
        linha("segunda partida ate a janela principal", mediana(segundaJanela), ultimaSegunda.bibliotecas,
              ultimaJanela.bibliotecas, true);
        linha("primeira partida, banco aberto e trimestre", mediana(primeira), ultimaPrimeira.bibliotecas,
              ultimaJanela.bibliotecas, false);
        linha("segunda partida, banco aberto e trimestre", mediana(segunda), ultimaSegunda.bibliotecas,
              ultimaJanela.bibliotecas, false);
        // clang-format on
        const double t = mediana(janelaTipica);
        linha("(referencia) janela tipica, sem logica", t, ultimaTipica.bibliotecas, ultimaJanela.bibliotecas, false);
        std::printf("%-44s %9.3f %9.3f %6.2f\n",
                    "(referencia) segunda partida x janela tipica",
                    mediana(segundaJanela),
                    t,
                    mediana(segundaJanela) / t);
        std::printf("(medianas de %d partidas de cada; janela minima %.3f s)\n", rodadas, p);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
