// A trial-balance import whose process runs out of memory (a limit on its address space,
// as a hostile file would exhaust it) in the middle of the replacement of the stored trial
// balance: the import ends, the user reads in Portuguese why, and the stored data is as it
// was. The import runs in a child copy of this test program.
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "periods/import/zq_importa_balancete.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_importa_balancete.h"
#include "tests/support/test_user_interface.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace importa_balancete_memoria_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = u"123455"_s;
const QString kPeriodo = u"201603"_s;
constexpr char kMemoria[] = "DIOPS_TESTE_FILHO_MEMORIA";

// The address space the process uses now, in bytes.
rlim_t memoriaEmUso()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<rlim_t>(statm.readAll().split(' ').value(0).toLongLong()) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// In the child: once the replacement of the stored trial balance has written some lines,
// the address space is limited to what the process uses and a little more, and the next
// large allocation of the import's work fails as it would under a hostile file.
class SemMemoriaNoPasso5 : public IObserver {
public:
    void Update(TSubject *subject) override
    {
        if (m_feita || subject->SubjectInfo().Tag / 10 != 5 || ++m_vistas != 20)
            return;
        m_feita = true;
        const rlimit limite{memoriaEmUso() + 32 * 1024 * 1024, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limite) != 0) {
            DizerAoPai(u"SEM_FALHA"_s, u"setrlimit"_s);
            return;
        }
        std::vector<char> grande(512u * 1024u * 1024u, 'x');
        m_soma = grande.back();
    }
    bool UserCanceled() override { return false; }
    char m_soma = 0;

private:
    bool m_feita = false;
    int m_vistas = 0;
};

void semLimite()
{
    const rlimit livre{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &livre);
}

} // namespace

// Runs only as the child of the test below.
TEST(ImportaBalanceteMemoriaFilho, ImportsUntilMemoryRunsOut)
{
    if (!qEnvironmentVariableIsSet(kMemoria))
        GTEST_SKIP() << "run by ImportaBalanceteMemoria as its child";
    ScriptedScope door;
    OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
    SetCurrent(kOperadora, u"202402"_s);
    SemMemoriaNoPasso5 observador;
    try {
        TZQImportaBalancete m(kPeriodo, kOperadora);
        m.NomeArquivo = qEnvironmentVariable(kFilhoArquivo);
        m.AddObserver(&observador);
        bool ok = m.Passo1() && m.Passo2();
        ok = ok && m.Passo3() && m.AlertList().Count() == 0 && m.Passo4() && m.AlertList().Count() == 0 && m.Passo5();
        semLimite();
        DizerAoPai(ok ? u"SUCESSO"_s : u"ALERTAS"_s, m.AlertList().ToStringMessage());
    } catch (const std::exception &e) {
        semLimite();
        // What the import window shows: the error's text through the door.
        door.ui().MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::OK | KVMsg::IconStop);
        DizerAoPai(u"ERRO"_s, door.ui().LastText());
    }
}

class ImportaBalanceteMemoria : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        CarregarPlanoTeste();
        InsertOperadora(kOp, kPeriodo, u"MEDGR"_s);
    }
    TempFolder pasta;
};

TEST_F(ImportaBalanceteMemoria, RunningOutOfMemoryEndsTheImportInPortugueseAndChangesNothing)
{
    inserir(kOp, kPeriodo, u"999999999"_s, "1", "0", "0", "1", u"ANTIGA"_s);
    const QString arquivo =
        WriteFile(pasta.file(u"balancete.csv"_s), KVAnsi::Encode(BalanceteCorreto().join(u"\r\n"_s) + u"\r\n"_s));
    const QString banco = db.path();
    CloseDefault();
    QMap<QString, QStringList> antes = DumpTables(banco);

    const TResultadoFilho r = RodarFilho(u"ImportaBalanceteMemoriaFilho.ImportsUntilMemoryRunsOut"_s,
                                         {{QString::fromLatin1(kMemoria), u"1"_s},
                                          {QString::fromLatin1(kFilhoBanco), banco},
                                          {QString::fromLatin1(kFilhoArquivo), arquivo}});
    ASSERT_TRUE(LinhaDoFilho(r.saida, u"SEM_FALHA"_s).isNull()) << r.saida.toStdString();
    ASSERT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(LinhaDoFilho(r.saida, u"SUCESSO"_s).isNull());
    const QString mostrado = LinhaDoFilho(r.saida, u"ERRO"_s);
    EXPECT_TRUE(mostrado.startsWith(KVException::SemMemoria() + u"\r\n"_s)) << mostrado.toStdString();

    // Passes 1 to 4 keep the file's lines in the import's work table; the stored data is
    // what the replacement guards, and it is as it was.
    QMap<QString, QStringList> depois = DumpTables(banco);
    depois.remove(u"BALANCETETMP"_s);
    antes.remove(u"BALANCETETMP"_s);
    EXPECT_EQ(depois, antes);
}

} // namespace importa_balancete_memoria_test
