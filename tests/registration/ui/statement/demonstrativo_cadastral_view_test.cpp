/*
 * Opens the statement window, sets check marks in its section tree, presses OK and inspects what
 * comes out: messages, the PDF on disk and the paths the window asked to open. The fixture seeds
 * rows for some sections and leaves others empty, so a test can tell a section left out for lack
 * of rows from one left out because it is unchecked. File names and answers for the scripted
 * dialogs have to be queued before the click, since the whole exchange runs inside it.
 */
#include "registration/ui/registration_views.h"
#include "registration/ui/statement/demonstrativo_cadastral_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace demonstrativo_cadastral_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class RegistrationStatement : public RegistrationWindowTest {
protected:
    void SetUp() override
    {
        RegistrationWindowTest::SetUp();
        // Needed before abrir(), which asks the view registry for the window by name.
        RegistrationViews::Register();
        // No representative, controlled company or branch is added here; the PDF test relies on
        // those sections having nothing to print.
        db.exec({u"insert into administrador (administradorid, id_operadora, id_trimestre, cpf_cnpj, nome,"
                 u" data_inicio_mandato, responsavel_tecnico, estrangeiro) values (1, '123456', '202301',"
                 u" '52998224725', 'Ana Souza', '2020-01-01', 'Não', 'N')"_s,
                 u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total) values"
                 u" ('123456', '202301', 'Não', 1000)"_s,
                 u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade,"
                 u" percentual) values ('123456', '202301', '11144477735', 'Física', 'Bruno Lima', 100, 10)"_s,
                 u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio)"
                 u" values ('123456', '202301', 'SP', 355030)"_s});
        // Only the path is prepared. The file must not exist yet, because
        // MunicipalitiesAloneAddNothing takes its absence as the result.
        arquivo = pasta.filePath(u"demonstrativo.pdf"_s);
    }

    // Creates the view by its registered name and shows it. Returns null when the registry gives
    // nothing or a widget of another class; in the latter case w still owns the widget and deletes
    // it.
    std::unique_ptr<TDemonstrativoCadastralView> abrir()
    {
        std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TDemonstrativoCadastralView));
        std::unique_ptr<TDemonstrativoCadastralView> v(qobject_cast<TDemonstrativoCadastralView *>(w.get()));
        if (v) {
            // Both pointers hold the same widget at this point, so w has to let go or it would be
            // deleted twice.
            w.release();
            // Replaces the opening of the PDF with a note of its path. The lambda captures the
            // fixture, so the view must not outlive it.
            v->AbrirArquivo = [this](const QString &f) { abertos << f; };
            v->show();
        }
        return v;
    }

    // Extracts the PDF's text with the external pdftotext tool, where "-" sends the output to
    // stdout. If the tool cannot start, the result is empty and the checks for expected headings
    // fail.
    static QString texto(const QString &pdf)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {pdf, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A change of state made in code raises the tree's itemChanged signal just as a user's click
    // does, so the window's propagation can run.
    static void marcar(QTreeWidgetItem *item, bool marcado)
    {
        item->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    }

    QTemporaryDir pasta;
    QString arquivo;
    QStringList abertos;
};

TEST_F(RegistrationStatement, TreeOfTheQuarterAndCheckPropagation)
{
    auto v = abrir();
    ASSERT_NE(v, nullptr);
    QTreeWidgetItem *grupo = v->Grupo();
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->text(0), u"XML Cadastral"_s);
    QStringList nos;
    // Caption and state are joined, "+" for checked and "-" for anything else, so that one
    // comparison covers the names, their order and the initial marks.
    for (int i = 0; i < grupo->childCount(); ++i)
        nos << grupo->child(i)->text(0) + (grupo->child(i)->checkState(0) == Qt::Checked ? u"+"_s : u"-"_s);
    EXPECT_EQ(nos,
              (QStringList{u"Operadora e Competência+"_s,
                           u"Administradores+"_s,
                           u"Responsáveis+"_s,
                           u"Representantes+"_s,
                           u"Acionistas+"_s,
                           u"Controladas+"_s,
                           u"Dependências+"_s,
                           u"Municípios de Atuação-"_s}));

    // Clearing one section clears the group but must not spread to its siblings; setting it again
    // does not bring the group's mark back.
    marcar(v->No(u"Administradores"_s), false);
    EXPECT_EQ(grupo->checkState(0), Qt::Unchecked);
    EXPECT_EQ(v->No(u"Acionistas"_s)->checkState(0), Qt::Checked);
    marcar(v->No(u"Administradores"_s), true);
    EXPECT_EQ(grupo->checkState(0), Qt::Unchecked);
    // The group is already unchecked here, and setting the same state again would raise no signal.
    // Checking it first makes the following uncheck a real change that reaches the children.
    marcar(grupo, true);
    marcar(grupo, false);
    for (int i = 0; i < grupo->childCount(); ++i)
        EXPECT_EQ(grupo->child(i)->checkState(0), Qt::Unchecked) << grupo->child(i)->text(0).toStdString();
    Child<QPushButton>(v, u"btnOK"_s)->click();
    EXPECT_EQ(scripted.ui().LastText(), u"Você não selecionou nenhum quadro para impressão."_s);
}

TEST_F(RegistrationStatement, CheckedSectionsWithRowsGoIntoOnePdf)
{
    // The first case leaves out the municipalities because they are unchecked although they have a
    // row; the other absent headings belong to sections that are checked but empty.
    struct Case {
        const char *name;
        bool municipios;
        QStringList presentes, ausentes;
    } cases[] = {
        // clang-format off
        {"every section",
         false,
         {u"OPERADORA"_s, u"ADMINISTRADORES"_s, u"ACIONISTAS / QUOTISTAS"_s},
         {u"DEPENDÊNCIAS"_s, u"REPRESENTANTES"_s, u"CONTROLADA"_s, u"MUNICÍPIOS DE ATUAÇÃO"_s}},
        {"with the municipalities",
         true,
         {u"OPERADORA"_s, u"MUNICÍPIOS DE ATUAÇÃO"_s, u"ADMINISTRADORES"_s, u"ACIONISTAS / QUOTISTAS"_s},
         {u"DEPENDÊNCIAS"_s}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second case would otherwise find the PDF of the first, and the question about
        // replacing it would use up the answer queued below.
        QFile::remove(arquivo);
        auto v = abrir();
        marcar(v->No(u"Municípios de Atuação"_s), c.municipios);
        scripted.ui().QueueFileName(arquivo);
        // Declines the offer to open the new PDF, which is why abertos must stay empty.
        scripted.ui().QueueAnswer(KVMsg::IdNo);
        Child<QPushButton>(v, u"btnOK"_s)->click();
        EXPECT_TRUE(scripted.ui().LastText().startsWith(u"O arquivo PDF foi gerado com sucesso:\r\n"_s + arquivo));
        const QString t = texto(arquivo);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(t.contains(p)) << p.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(t.contains(a)) << a.toStdString();
        // The municipalities print ahead of the administrators. A missing heading would give -1
        // and pass this comparison, but the loop over presentes has already caught that.
        if (c.municipios) {
            EXPECT_LT(t.indexOf(u"MUNICÍPIOS DE ATUAÇÃO"_s), t.indexOf(u"ADMINISTRADORES"_s));
        }
        EXPECT_TRUE(Child<QPushButton>(v, u"btnOK"_s)->isEnabled());
        EXPECT_TRUE(abertos.isEmpty());
    }
}

// The seeded municipality is not enough for a document of its own: with only that section checked,
// no file is written and the last thing shown is a message without the word for success.
TEST_F(RegistrationStatement, MunicipalitiesAloneAddNothing)
{
    auto v = abrir();
    marcar(v->Grupo(), false);
    marcar(v->No(u"Municípios de Atuação"_s), true);
    scripted.ui().QueueFileName(arquivo);
    Child<QPushButton>(v, u"btnOK"_s)->click();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(scripted.ui().History().back().kind, u"message"_s);
    EXPECT_FALSE(scripted.ui().LastText().contains(u"sucesso"_s));
}

TEST_F(RegistrationStatement, AnExistingFileIsReplacedOnYesAndKeptOnNo)
{
    struct Case {
        const char *name;
        int resposta;
        bool substituido;
    } cases[] = {{"No keeps it", KVMsg::IdNo, false}, {"Yes replaces it", KVMsg::IdYes, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block closes the file, so its text is on disk before the window looks at
            // it.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("arquivo anterior");
        }
        auto v = abrir();
        scripted.ui().QueueFileName(arquivo);
        scripted.ui().QueueAnswer(c.resposta);
        // Only a replaced file leads to the second question, so the No case queues a single
        // answer.
        if (c.substituido)
            scripted.ui().QueueAnswer(KVMsg::IdYes); // open it
        Child<QPushButton>(v, u"btnOK"_s)->click();
        EXPECT_EQ(scripted.ui().History().at(0).text,
                  u"O Arquivo \""_s + arquivo + u"\" já existe. \n\nDeseja sustituir ?"_s);
        // That question is the only one: the file dialog does not ask too.
        ASSERT_FALSE(scripted.SaveDialogs().isEmpty());
        EXPECT_FALSE(scripted.SaveDialogs().back().perguntaNoDialogo);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The old text does not start with "%PDF", so this one test shows whether the file was
        // kept or rewritten.
        EXPECT_EQ(f.readAll().startsWith("%PDF"), c.substituido);
        EXPECT_EQ(abertos, c.substituido ? QStringList{arquivo} : QStringList());
        abertos.clear();
        // The next case reads its question at position 0 of the history, so the entries of this
        // one have to go.
        scripted.ui().ClearHistory();
    }
}

} // namespace demonstrativo_cadastral_view_test
