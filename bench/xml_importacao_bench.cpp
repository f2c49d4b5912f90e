// The import of a filed financial XML from 2016: the filing of a full quarter of a
// cooperative (1,000 to 200,000 accounts, rows in every block) imported back into its
// database, beside its floor measured in the same run: xmllint --noout on the file and a
// bare prepared insert of the file's trial-balance rows in one transaction (goal at most
// 1.5x), and the peak memory of the import beside the file's size (goal at most 2x).
// Beside it the floor with as many bare inserts as the file has records of every
// quadro (an element holding only leaves). The quarter's previous trial balance is
// deleted and collected before each stage, out of its time, so that every stage meets
// an empty table.
#include "bench/xml_trimestre_fixture.h"
#include "financial/financial_services.h"
#include "framework/files/kv_patterns.h"
#include "xml/import/importa_xml_financeiro.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace diops::bench;

struct TLinhaBalancete {
    QString conta, descricao, anterior, debito, credito, final;
};

struct TImportacao : TTrimestreXml {
    std::vector<TLinhaBalancete> linhas;
    // The records of the file: elements under the root holding only leaves.
    int registros = 0;

    TImportacao()
    {
        FinancialServices::Register();
        // The digit of the quarter open in the program, recorded with the origin.
        TKVApplication::GetInstance()->SetVar(QStringLiteral("digito_balancete"), QStringLiteral("9"));
    }

    // The filing of n accounts, and its trial balance as the floor inserts it.
    void Preparar(int n)
    {
        Contas(n);
        Gerar();
        linhas.clear();
        auto q = KVData::CreateQuery(QStringLiteral(
            "select id_conta, descricao, saldo_anterior, debito, credito, saldo_final from balancete where "
            "id_operadora = :o and id_trimestre = :t order by id_conta"));
        q->SetParam(QStringLiteral("o"), kOperadora);
        q->SetParam(QStringLiteral("t"), kTrimestre);
        for (q->Open(QStringLiteral("ler o balancete")); !q->Eof(); q->Next())
            linhas.push_back({q->FieldValue(0).toString(), q->FieldValue(1).toString(), q->FieldValue(2).toString(),
                              q->FieldValue(3).toString(), q->FieldValue(4).toString(), q->FieldValue(5).toString()});
        registros = ContarRegistros(arquivo);
    }

    static int ContarRegistros(const QString &arquivo)
    {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader leitor(&f);
        // For each open element: has it a child, has it a child with children.
        std::vector<std::pair<bool, bool>> abertos;
        int n = 0;
        while (!leitor.atEnd()) {
            const QXmlStreamReader::TokenType t = leitor.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (!abertos.empty())
                    abertos.back().first = true;
                abertos.push_back({false, false});
            } else if (t == QXmlStreamReader::EndElement) {
                const auto [temFilho, temNeto] = abertos.back();
                abertos.pop_back();
                if (temFilho && !abertos.empty())
                    abertos.back().second = true;
                if (temFilho && !temNeto)
                    ++n;
            }
        }
        return n;
    }

    // The quarter's trial balance deleted and its old versions collected.
    static void Esvaziar()
    {
        Sql(QStringLiteral("delete from balancete"));
        auto q = KVData::CreateQuery(QStringLiteral("select count(*) from balancete"));
        q->Open(QStringLiteral("recolher o balancete apagado"));
    }
};

TImportacao &fixture()
{
    static TImportacao f;
    return f;
}

// The time of each step of an import, from the notices of its progress.
class TTemposDasEtapas : public IObserver {
public:
    TTemposDasEtapas() { m_relogio.start(); }
    void Update(TSubject *subject) override
    {
        const QString texto = subject->SubjectInfo().VarText;
        if (texto == m_atual)
            return;
        fechar();
        m_atual = texto;
    }
    bool UserCanceled() override { return false; }
    // The step still open ends now.
    void fechar()
    {
        const double agora = m_relogio.nsecsElapsed() / 1e9;
        if (!m_atual.isNull())
            tempos.append({m_atual.isEmpty() ? QStringLiteral("(abertura do arquivo)") : m_atual, agora - m_inicio});
        m_inicio = agora;
    }
    QList<QPair<QString, double>> tempos;

private:
    QElapsedTimer m_relogio;
    QString m_atual;
    double m_inicio = 0;
};

double importar(const TImportacao &f, TTemposDasEtapas *tempos = nullptr)
{
    TImportacao::Esvaziar();
    QElapsedTimer t;
    t.start();
    TImportaXMLFinanceiro importa;
    if (tempos)
        importa.AddObserver(tempos);
    if (!importa.Importar(f.arquivo))
        qFatal("a importação do benchmark não terminou");
    if (tempos)
        tempos->fechar();
    return Segundos(t);
}

// n rows through a bare prepared insert in one transaction: the file's trial balance,
// then rows of codes of their own.
double insertSimples(const TImportacao &f, size_t n)
{
    TImportacao::Esvaziar();
    QElapsedTimer t;
    t.start();
    TKVTransaction tx;
    TKVQueryPtr ins = KVData::CreateQuery(QStringLiteral(
        "insert into Balancete (ID_Operadora, ID_Trimestre, ID_Conta, Descricao, Saldo_Anterior, Debito, Credito, "
        "Saldo_Final) values (:o, :t, :c, :d, :si, :db, :cr, :sf)"));
    ins->SetParam(QStringLiteral("o"), kOperadora);
    ins->SetParam(QStringLiteral("t"), kTrimestre);
    for (size_t i = 0; i < n; ++i) {
        const TLinhaBalancete &l = f.linhas[i % f.linhas.size()];
        ins->SetParam(QStringLiteral("c"),
                      i < f.linhas.size() ? l.conta : QStringLiteral("9%1").arg(i, 12, 10, QLatin1Char('0')));
        ins->SetParam(QStringLiteral("d"), l.descricao);
        ins->SetParam(QStringLiteral("si"), l.anterior);
        ins->SetParam(QStringLiteral("db"), l.debito);
        ins->SetParam(QStringLiteral("cr"), l.credito);
        ins->SetParam(QStringLiteral("sf"), l.final);
        ins->ExecSQL(QStringLiteral("gravar a conta"));
    }
    tx.Commit();
    return Segundos(t);
}

double xmllint(const TImportacao &f) { return Xmllint({QStringLiteral("--noout")}, f.arquivo); }

void BM_ImportarXmlFinanceiro(benchmark::State &state)
{
    TImportacao &f = fixture();
    const int n = int(state.range(0));
    f.Preparar(n);
    std::vector<double> importacao, piso, pisoTodos, lint, insert, insertTodos;
    qint64 pico = 0;
    TTemposDasEtapas etapas;
    // With DIOPS_BENCH_XML_COPIA the files are written for the comparison, nothing is measured.
    const int rodadas = qEnvironmentVariableIsSet("DIOPS_BENCH_XML_COPIA") ? 1 : 5;
    for (auto _ : state) {
        for (int i = 0; i < rodadas; ++i) {
            importacao.push_back(importar(f, i == rodadas - 1 ? &etapas : nullptr));
            lint.push_back(xmllint(f));
            insert.push_back(insertSimples(f, f.linhas.size()));
            piso.push_back(lint.back() + insert.back());
            insertTodos.push_back(insertSimples(f, size_t(std::max(f.registros, int(f.linhas.size())))));
            pisoTodos.push_back(lint.back() + insertTodos.back());
        }
        pico = PicoAcima([&] { importar(f); });
    }
    const double tamanho = double(QFileInfo(f.arquivo).size());
    // The file imported and the filing written again from what the import stored, to
    // compare between builds.
    if (const QByteArray copia = qgetenv("DIOPS_BENCH_XML_COPIA"); !copia.isEmpty()) {
        const QString pasta = QString::fromLocal8Bit(copia);
        QFile::copy(f.arquivo, pasta + QStringLiteral("/importado_%1.xml").arg(n));
        importar(f);
        TGeraXMLFinanceiro2016 xml(kTrimestre, QString(), QDir::tempPath());
        if (!xml.GerarXML())
            qFatal("%s", qPrintable(xml.GetAlertList().ToStringMessage()));
        xml.Gravar(pasta + QStringLiteral("/reimportado_%1.xml").arg(n));
    }
    const double mb = 1048576.0;
    state.counters["razao"] = Mediana(importacao) / Mediana(piso);
    state.counters["memoria_razao"] = double(pico) / tamanho;
    std::printf("\ncontas: %d   arquivo: %.1f MB   linhas do balancete: %zu\n", n, tamanho / mb, f.linhas.size());
    std::printf("  %-44s %9s %9s %7s %5s\n", "", "etapa", "piso", "razão", "meta");
    std::printf("  %-44s %8.3fs %8.3fs %7.2f %5s\n", "importação x (xmllint --noout + insert)", Mediana(importacao),
                Mediana(piso), Mediana(importacao) / Mediana(piso), "<= 1.5");
    std::printf("  %-44s %8.3fs %8.3fs\n", "  (xmllint --noout, insert preparado)", Mediana(lint), Mediana(insert));
    std::printf("  %-44s %8.3fs %8.3fs %7.2f\n", "  x (xmllint + insert de cada registro)", Mediana(importacao),
                Mediana(pisoTodos), Mediana(importacao) / Mediana(pisoTodos));
    std::printf("  %-44s %9d\n", "  (registros do arquivo)", f.registros);
    std::printf("  %-44s %7.1fMB %7.1fMB %7.2f %5s\n", "pico de memória da importação x arquivo", double(pico) / mb,
                tamanho / mb, double(pico) / tamanho, "<= 2");
    if (qEnvironmentVariableIsSet("DIOPS_BENCH_ETAPAS"))
        for (const auto &[etapa, segundos] : etapas.tempos)
            std::printf("    %-42s %8.3fs\n", qPrintable(etapa), segundos);
    std::printf("\n");
}

BENCHMARK(BM_ImportarXmlFinanceiro)->Apply(Tamanhos);

} // namespace

int main(int argc, char **argv) { return diops::bench::Executar(argc, argv); }
