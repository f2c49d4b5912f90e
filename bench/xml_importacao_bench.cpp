// The import of a filed financial XML from 2016: the filing of a full quarter of a
// cooperative (1,000 to 200,000 accounts, rows in every block) imported back into its
// database, beside its floor measured in the same run: xmllint --noout on the file and a
// bare prepared insert of every row the import stores, each into its own table, in one
// transaction with one commit (goal at most 1.5x), and the peak memory of the import
// beside the file's size (goal at most 2x). The floor's rows are those an import wrote
// (every row of every table whose record version is the import's), inserted again under
// an operator of their own (a surrogate key made negative where the table has no operator
// column); the floor first deletes what its previous run inserted, as the import
// deletes the previous import's rows. Beside it, labelled, the earlier floors: the
// trial-balance rows alone, and as many trial-balance rows as the file has records
// (elements holding only leaves). The quarter's previous trial balance is deleted and
// collected before each stage, out of its time, so that every stage meets an empty table.
#include "bench/bench_balancete.h"
#include "bench/xml_trimestre_fixture.h"
#include "financial/financial_services.h"
#include "framework/files/kv_patterns.h"
#include "xml/import/importa_xml_financeiro.h"

#include <QFileInfo>
#include <QMultiHash>
#include <QSet>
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

// The rows an import stored in one table, as the floor inserts them again: every stored
// column, the operator column holding the floor's operator and a surrogate key made negative.
struct TTabelaDoPiso {
    QString nome;
    QString insert;
    QString apagar;
    QStringList parametros;
    std::vector<QVariantList> linhas;
};

// The operator under which the floor inserts the rows of the import.
const QString kOperadoraPiso = QStringLiteral("333333");

struct TImportacao : TTrimestreXml {
    std::vector<TLinhaBalancete> linhas;
    std::vector<TTabelaDoPiso> piso;
    size_t linhasDoPiso = 0;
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
            linhas.push_back({q->FieldValue(0).toString(),
                              q->FieldValue(1).toString(),
                              q->FieldValue(2).toString(),
                              q->FieldValue(3).toString(),
                              q->FieldValue(4).toString(),
                              q->FieldValue(5).toString()});
        registros = ContarRegistros(arquivo);
        LerLinhasDaImportacao();
    }

    static QStringList Coluna(const QString &sql, const QString &tabela = QString())
    {
        auto q = KVData::CreateQuery(sql);
        if (!tabela.isNull())
            q->SetParam(QStringLiteral("r"), tabela);
        QStringList valores;
        for (q->Open(QStringLiteral("ler o catálogo")); !q->Eof(); q->Next())
            valores << q->FieldValue(0).toString().trimmed();
        return valores;
    }

    // One import run, and every row it wrote (created or changed) read back from every
    // table: the rows whose record version is newer than the transaction before it.
    void LerLinhasDaImportacao();

    // What the floor inserted last, children before parents.
    void ApagarLinhasDoPiso() const;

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

void TImportacao::LerLinhasDaImportacao()
{
    auto antes = KVData::CreateQuery(QStringLiteral("select current_transaction from rdb$database"));
    antes->Open(QStringLiteral("ler a transação"));
    const qint64 transacao = antes->FieldValue(0).toLongLong();
    antes->Close();
    // The floor's rows of the previous size go first: a table without an operator column
    // holds them beside the quarter's own, and the import would change them too (they
    // would then be read back here as its rows).
    ApagarLinhasDoPiso();
    TImportacao::Esvaziar();
    TImportaXMLFinanceiro importa;
    if (!importa.Importar(arquivo))
        qFatal("a importação do benchmark não terminou");
    piso.clear();
    linhasDoPiso = 0;
    const QStringList tabelas = Coluna(QStringLiteral(
        "select rdb$relation_name from rdb$relations where rdb$system_flag = 0 and rdb$view_blr is null and "
        "coalesce(rdb$relation_type, 0) = 0 order by rdb$relation_name"));
    for (const QString &tabela : tabelas) {
        const QStringList colunas = Coluna(
            QStringLiteral("select rf.rdb$field_name from rdb$relation_fields rf join rdb$fields f on "
                           "f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = :r and "
                           "f.rdb$computed_blr is null order by rf.rdb$field_position"),
            tabela);
        TTabelaDoPiso t;
        t.nome = tabela;
        auto q = KVData::CreateQuery(QStringLiteral("select %1 from %2 where rdb$record_version > :v")
                                         .arg(colunas.join(QStringLiteral(", ")), tabela));
        q->SetParam(QStringLiteral("v"), transacao);
        for (q->Open(QStringLiteral("ler as linhas da importação")); !q->Eof(); q->Next()) {
            QVariantList linha;
            for (int i = 0; i < colunas.size(); ++i)
                linha << q->FieldValue(i);
            t.linhas.push_back(linha);
        }
        if (t.linhas.empty())
            continue;
        const int operadora = std::max(colunas.indexOf(QStringLiteral("ID_OPERADORA")),
                                       colunas.indexOf(QStringLiteral("OPERADORAID")));
        const QStringList chave = Coluna(
            QStringLiteral("select s.rdb$field_name from rdb$relation_constraints c join rdb$index_segments s on "
                           "s.rdb$index_name = c.rdb$index_name where c.rdb$relation_name = :r and "
                           "c.rdb$constraint_type = 'PRIMARY KEY'"),
            tabela);
        const int substituta = chave.size() == 1 ? int(colunas.indexOf(chave.front())) : -1;
        for (QVariantList &linha : t.linhas) {
            if (operadora >= 0) {
                if (linha[operadora].toString() != kOperadora)
                    qFatal("%s: linha de outra operadora", qPrintable(tabela));
                linha[operadora] = kOperadoraPiso;
            }
            // Below zero and apart from every stored key, 0 included (negated, it met itself).
            if (substituta >= 0 && linha[substituta].canConvert<qint64>())
                linha[substituta] = -linha[substituta].toLongLong() - 1;
        }
        if (operadora >= 0)
            t.apagar = QStringLiteral("delete from %1 where %2 = :o").arg(tabela, colunas[operadora]);
        else if (substituta >= 0)
            t.apagar = QStringLiteral("delete from %1 where %2 < 0").arg(tabela, colunas[substituta]);
        else
            qFatal("%s: sem coluna da operadora nem chave numérica", qPrintable(tabela));
        for (int i = 0; i < colunas.size(); ++i)
            t.parametros << QStringLiteral("p%1").arg(i);
        t.insert = QStringLiteral("insert into %1 (%2) values (:%3)")
                       .arg(tabela, colunas.join(QStringLiteral(", ")), t.parametros.join(QStringLiteral(", :")));
        linhasDoPiso += t.linhas.size();
        piso.push_back(std::move(t));
    }
    // Referenced tables before the tables that reference them: the floor inserts in this
    // order and deletes in the reverse one.
    QMultiHash<QString, QString> pais;
    auto ref = KVData::CreateQuery(QStringLiteral(
        "select c.rdb$relation_name, p.rdb$relation_name from rdb$relation_constraints c join rdb$ref_constraints r "
        "on r.rdb$constraint_name = c.rdb$constraint_name join rdb$relation_constraints p on p.rdb$constraint_name "
        "= r.rdb$const_name_uq where c.rdb$constraint_type = 'FOREIGN KEY'"));
    for (ref->Open(QStringLiteral("ler as referências")); !ref->Eof(); ref->Next())
        pais.insert(ref->FieldValue(0).toString().trimmed(), ref->FieldValue(1).toString().trimmed());
    std::vector<TTabelaDoPiso> ordenadas;
    QSet<QString> feitas;
    while (!piso.empty()) {
        const auto pronta = std::find_if(piso.begin(), piso.end(), [&](const TTabelaDoPiso &t) {
            const QList<QString> deles = pais.values(t.nome);
            return std::all_of(deles.begin(), deles.end(), [&](const QString &pai) {
                return pai == t.nome || feitas.contains(pai) ||
                       std::none_of(piso.begin(), piso.end(), [&](const TTabelaDoPiso &o) { return o.nome == pai; });
            });
        });
        if (pronta == piso.end())
            qFatal("referências em ciclo entre as tabelas da importação");
        feitas.insert(pronta->nome);
        ordenadas.push_back(std::move(*pronta));
        piso.erase(pronta);
    }
    piso = std::move(ordenadas);
}

void TImportacao::ApagarLinhasDoPiso() const
{
    for (auto tabela = piso.rbegin(); tabela != piso.rend(); ++tabela) {
        TKVQueryPtr apagar = KVData::CreateQuery(tabela->apagar);
        if (apagar->ParamNames().contains(QStringLiteral("o")))
            apagar->SetParam(QStringLiteral("o"), kOperadoraPiso);
        apagar->ExecSQL(QStringLiteral("apagar as linhas do piso"));
    }
}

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
    TKVQueryPtr ins = diops::bench::InsertBalancete(kOperadora, kTrimestre);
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

// Every row the import stores, each into its own table through a bare prepared insert,
// in one transaction after deleting what the previous run inserted.
double insertDoArquivo(const TImportacao &f)
{
    TImportacao::Esvaziar();
    QElapsedTimer t;
    t.start();
    TKVTransaction tx;
    f.ApagarLinhasDoPiso();
    for (const TTabelaDoPiso &tabela : f.piso) {
        TKVQueryPtr ins = KVData::CreateQuery(tabela.insert);
        for (const QVariantList &linha : tabela.linhas) {
            for (int i = 0; i < linha.size(); ++i)
                ins->SetParam(tabela.parametros[i], linha[i]);
            ins->ExecSQL(QStringLiteral("gravar a linha"));
        }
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
    std::vector<double> importacao, piso, pisoBalancete, pisoTodos, lint, insert, insertBalancete, insertTodos;
    qint64 pico = 0;
    TTemposDasEtapas etapas;
    // With DIOPS_BENCH_XML_COPIA the files are written for the comparison, nothing is measured.
    const int rodadas = qEnvironmentVariableIsSet("DIOPS_BENCH_XML_COPIA") ? 1 : 5;
    for (auto _ : state) {
        for (int i = 0; i < rodadas; ++i) {
            importacao.push_back(importar(f, i == rodadas - 1 ? &etapas : nullptr));
            lint.push_back(xmllint(f));
            insert.push_back(insertDoArquivo(f));
            piso.push_back(lint.back() + insert.back());
            insertBalancete.push_back(insertSimples(f, f.linhas.size()));
            pisoBalancete.push_back(lint.back() + insertBalancete.back());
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
    std::printf("  %-52s %9s %9s %7s %5s\n", "", "etapa", "piso", "razão", "meta");
    std::printf("  %-52s %8.3fs %8.3fs %7.2f %5s\n",
                "importação x (xmllint --noout + insert das linhas)",
                Mediana(importacao),
                Mediana(piso),
                Mediana(importacao) / Mediana(piso),
                "<= 1.5");
    std::printf("  %-52s %8.3fs %8.3fs\n", "  (xmllint --noout, insert preparado)", Mediana(lint), Mediana(insert));
    std::printf("  %-52s %9zu %9zu\n", "  (linhas gravadas, tabelas)", f.linhasDoPiso, f.piso.size());
    std::printf("  %-52s %9d\n", "  (registros do arquivo)", f.registros);
    std::printf("  %-52s %8.3fs %8.3fs %7.2f\n",
                "  piso antigo: xmllint + insert do balancete",
                Mediana(importacao),
                Mediana(pisoBalancete),
                Mediana(importacao) / Mediana(pisoBalancete));
    std::printf("  %-52s %8.3fs %8.3fs %7.2f\n",
                "  piso antigo: xmllint + um insert por registro",
                Mediana(importacao),
                Mediana(pisoTodos),
                Mediana(importacao) / Mediana(pisoTodos));
    std::printf("  %-52s %7.1fMB %7.1fMB %7.2f %5s\n",
                "pico de memória da importação x arquivo",
                double(pico) / mb,
                tamanho / mb,
                double(pico) / tamanho,
                "<= 2");
    if (qEnvironmentVariableIsSet("DIOPS_BENCH_ETAPAS"))
        for (const auto &[etapa, segundos] : etapas.tempos)
            std::printf("    %-50s %8.3fs\n", qPrintable(etapa), segundos);
    std::printf("\n");
}

BENCHMARK(BM_ImportarXmlFinanceiro)->Apply(Tamanhos);

} // namespace

int main(int argc, char **argv) { return diops::bench::Executar(argc, argv); }
