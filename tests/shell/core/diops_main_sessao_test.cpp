// The main window's database and quarter sequences without a window: a recording
// stand-in for the window's side, the scripted door for the messages.
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_database_lock.h"
#include "framework/data/kv_windows_application.h"
#include "shell/core/diops_main_sessao.h"
#include "shell/core/zq_main.h"
#include "tests/support/test_database.h"
#include "tests/support/test_user_interface.h"

#include <QScopeGuard>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace diops_main_sessao_test {

namespace {

using namespace diops::test;

// Records what the sequences asked of the window, in order.
class TJanelaGravada : public IDiopsMainJanela {
public:
    // One entry per call, so comparing the whole list checks the order, the number of calls and
    // that nothing else was asked.
    QStringList chamadas;
    // What the selection dialog does: make this operator and quarter current, then confirm.
    QString operadora;
    // Read only when operadora is set; an empty operadora makes the selection count as cancelled.
    QString trimestre;

    void HabilitarAcoes(bool banco, bool trimestreCarregado) override
    {
        // The flags are written as 0 or 1: "acoes 1 0" means a database is open but no quarter is
        // loaded.
        chamadas << QStringLiteral("acoes %1 %2").arg(int(banco)).arg(int(trimestreCarregado));
    }
    void MostrarBancoDados(const QString &) override { chamadas << QStringLiteral("banco"); }
    void ConfigurarTema() override { chamadas << QStringLiteral("tema"); }
    bool MostrarSelecao() override
    {
        chamadas << QStringLiteral("selecao");
        // Cancelling is recorded like any other call, but leaves the tables and the variables
        // untouched.
        if (operadora.isEmpty())
            return false;
        auto ins = KVData::CreateQuery(
            QStringLiteral("insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade) "
                           "values (:o, :t, 'OPERADORA DE TESTE S.A.', '11222333000181', 'MEGRP')"));
        ins->SetParam(QStringLiteral("o"), operadora);
        ins->SetParam(QStringLiteral("t"), trimestre);
        ins->ExecSQL(QStringLiteral("incluir a operadora do trimestre"));
        // SetUp emptied opcao, so row 1 is free for this insert.
        auto opcao = KVData::CreateQuery(
            QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, :o, :t)"));
        opcao->SetParam(QStringLiteral("o"), operadora);
        opcao->SetParam(QStringLiteral("t"), trimestre);
        opcao->ExecSQL(QStringLiteral("gravar a seleção nas opções"));
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdOperadora, operadora);
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, trimestre);
        return true;
    }
    void MostrarCabecalho() override { chamadas << QStringLiteral("cabecalho"); }
    void CarregarMenu() override { chamadas << QStringLiteral("menu"); }
    void AbrirQuadro() override { chamadas << QStringLiteral("quadro"); }
    void OcultarQuadro() override { chamadas << QStringLiteral("ocultar"); }
};

class SessaoSemJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variables belong to the application's single instance and outlive a test, so they
        // are reset before and after each one.
        TKVApplication::GetInstance()->ResetVariablesForTests();
        const QString db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(db);
        // Without rows in opcao no test starts with an operator already selected.
        Exec(m_conn, {QStringLiteral("delete from opcao")});
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the database is closed while m_folder
        // still exists.
        CloseDefault();
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }
    // Tells whether a message with this caption was shown at all, not how often or in what order.
    bool mostrou(const QString &caption)
    {
        for (const auto &s : m_ui.ui().History())
            if (s.caption == caption)
                return true;
        return false;
    }

    TempFolder m_folder;
    TKVConnection *m_conn = nullptr;
    ScriptedScope m_ui;
    TZQMain m_zqMain;
    TJanelaGravada m_janela;
    // Members are built in the order of their declaration, so m_zqMain and m_janela must stay
    // above the session that is constructed from them.
    TDiopsMainSessao m_sessao{m_zqMain, m_janela};
};

TEST_F(SessaoSemJanela, NoOperatorLeadsToTheSelectionAndCancelLoadsNothing)
{
    EXPECT_FALSE(m_sessao.CarregarOperadoraTrimestre());
    EXPECT_TRUE(mostrou(QStringLiteral("Atenção")));
    EXPECT_EQ(m_janela.chamadas, QStringList({QStringLiteral("acoes 1 0"), QStringLiteral("selecao")}));
    EXPECT_TRUE(m_sessao.OperadoraExibida().isEmpty());
}

TEST_F(SessaoSemJanela, ConfirmedSelectionLoadsHeaderTreeAndActionsInThatOrder)
{
    m_janela.operadora = QStringLiteral("123456");
    m_janela.trimestre = QStringLiteral("202301");
    EXPECT_TRUE(m_sessao.CarregarOperadoraTrimestre());
    // The quarter's actions are off while the selection is made and come on only as the last step,
    // once the header and the menu are loaded.
    EXPECT_EQ(m_janela.chamadas,
              QStringList({QStringLiteral("acoes 1 0"),
                           QStringLiteral("selecao"),
                           QStringLiteral("cabecalho"),
                           QStringLiteral("menu"),
                           QStringLiteral("acoes 1 1")}));
    EXPECT_EQ(m_sessao.OperadoraExibida(), QStringLiteral("123456"));
    EXPECT_EQ(m_sessao.TrimestreExibido(), QStringLiteral("202301"));
}

TEST_F(SessaoSemJanela, ClosingHidesTheContentDisconnectsAndDisablesEverything)
{
    // The connection that SetUp opened directly already counts as connected, which gives the
    // closing something to undo.
    ASSERT_TRUE(TDiopsMainSessao::Conectado());
    m_sessao.FecharArquivo();
    EXPECT_FALSE(TDiopsMainSessao::Conectado());
    // An ordinary closing must not be mistaken for a database that was refused.
    EXPECT_FALSE(m_sessao.BancoRecusado());
    EXPECT_EQ(m_janela.chamadas, QStringList({QStringLiteral("ocultar"), QStringLiteral("acoes 0 0")}));
}

namespace {
// The record-lock call of a file system that has none (an NFS share without its lock
// service).
int semTravas(int, int, struct flock *)
{
    // A failing fcntl returns -1 and leaves the reason in errno; ENOLCK says that no locks are
    // available.
    errno = ENOLCK;
    return -1;
}
} // namespace

TEST_F(SessaoSemJanela, AFileSystemWithoutRecordLocksIsSaidOnceAndTheDatabaseOpens)
{
    // The path is copied first because CloseDefault clears Database on this same connection.
    const QString db = m_conn->Database;
    CloseDefault();
    TKVApplication::GetInstance()->SetProductName(QStringLiteral("DIOPS"));
    TKVApplication::GetInstance()->SetProductKey(QStringLiteral("foltra"));
    // The session connects by itself here, unlike in SetUp, so the path is handed over through the
    // variable.
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeBancoDados, db);
    KVDatabaseLock::SetChamadaTrava(&semTravas);
    // The replaced lock call is static and would reach later tests. The guard puts it back even
    // when a failed ASSERT leaves the test early.
    const auto volta = qScopeGuard([] { KVDatabaseLock::SetChamadaTrava(nullptr); });
    ASSERT_TRUE(m_sessao.ConectarBancoDados());
    EXPECT_TRUE(TDiopsMainSessao::Conectado());
    // An ASSERT, since the next checks read entry 0 of the history.
    ASSERT_EQ(m_ui.ui().History().size(), 1u);
    EXPECT_EQ(m_ui.ui().History()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(m_ui.ui().History()[0].text.startsWith(QStringLiteral("A pasta do banco de dados \"") + db +
                                                       QStringLiteral("\" está em um sistema de arquivos que não "
                                                                      "permite travas de registro")))
        << m_ui.ui().History()[0].text.toStdString();
    // Not one more time for the same file.
    m_sessao.FecharArquivo();
    // Closing and connecting again goes through the lock call once more; the history staying at
    // one entry shows that the notice is remembered beyond the closing.
    ASSERT_TRUE(m_sessao.ConectarBancoDados());
    EXPECT_EQ(m_ui.ui().History().size(), 1u);
}

} // namespace

} // namespace diops_main_sessao_test
