// The wizard that imports filed registration XML, offscreen, over a folder of fixture
// filings: the folder checks, the list (another operator's files red and not
// checkable, "Todos" leaving them), the import of the checked files and a failing
// file that keeps the wizard open with the earlier files imported.
#include "registration/ui/import/importa_xml_cadastral_view.h"

#include "framework/ui/kv_frm_form.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace importa_xml_cadastral_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOp = u"123456"_s;

QByteArray filing(const QString &registro, const QString &periodo, const QString &controlada)
{
    // The fixture must hold exactly these three values, since replace() leaves the bytes alone
    // when it finds no match and reports nothing. The tag before and the bracket after each value
    // keep the match to a whole element. The new texts go through Latin-1, so characters outside
    // it cannot be used here.
    QByteArray bytes = ReadExistingFile(DataPath(u"xml_arquivado/cadastral_atual.xml"_s));
    bytes.replace("<ans:registroANS>123456<", QByteArray("<ans:registroANS>" + registro.toLatin1() + "<"));
    bytes.replace("<ans:periodo>2024-05-02<", QByteArray("<ans:periodo>" + periodo.toLatin1() + "<"));
    bytes.replace("<ans:razaoSocial>CONTROLADA S.A.<", QByteArray("<ans:razaoSocial>" + controlada.toLatin1() + "<"));
    return bytes;
}

class RegistrationImportWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The operator and quarter are set before the wizard exists, because files are told apart
        // by comparing their operator with this one.
        SetCurrent(kOp, u"202402"_s);
        // The options row the program keeps from its first start.
        if (m_db.count(u"select count(*) from opcao"_s) == 0)
            m_db.exec({u"insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, '123456', '202402')"_s});
        // The three files cover the cases of the list: an own file of the current quarter, an own
        // file of an older quarter with the extra ending .bak, and one of another operator. The
        // prefixes a, b and c fix their order in the list, and so the order of import.
        WriteFile(m_pasta.file(u"a_2024.xml"_s), filing(kOp, u"2024-05-02"_s, u"DE 2024 S.A."_s));
        WriteFile(m_pasta.file(u"b_2016.xml.bak"_s), filing(kOp, u"2016-03-31"_s, u"DE 2016 S.A."_s));
        WriteFile(m_pasta.file(u"c_outra.xml"_s), filing(u"654321"_s, u"2024-05-02"_s, u"DA OUTRA S.A."_s));
        m_wizard = std::make_unique<TImportaXMLCadastralView>();
        m_wizard->show();
        // Forgets whatever was shown while opening, so that caixas() returns only the messages a
        // test has caused.
        m_ui.ui().ClearHistory();
    }

    QStringList linhas() const
    {
        // Turns each row into one text. Column 0 holds the check box and has no text, hence the
        // leading bar in "|2024/02|12345-6|a_2024.xml marcável". The colour and the checkable flag
        // are read from that same column. The loop stops before ColumnArquivoValido, so this
        // hidden column stays out of the result.
        QStringList out;
        const QTableWidget *g = Child<QTableWidget>(*m_wizard, u"cxGridView"_s);
        for (int i = 0; i < g->rowCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < TImportaXMLAssistente::ColumnArquivoValido; ++c)
                celulas << g->item(i, c)->text();
            const bool vermelha = g->item(i, 0)->foreground().color() == Qt::red;
            const bool marcavel = g->item(i, 0)->flags().testFlag(Qt::ItemIsUserCheckable);
            out << celulas.join(u'|') + (vermelha ? u" vermelha"_s : QString()) +
                       (marcavel ? u" marcável"_s : QString());
        }
        return out;
    }

    QStringList caixas()
    {
        // Keeps the messages in the order they were shown, each as "caption: text", so a test can
        // check the whole conversation at once.
        QStringList out;
        for (const auto &s : m_ui.ui().History())
            out << s.caption + u": "_s + s.text;
        return out;
    }

    QStringList controladas() const
    {
        // Each filing names its company after its own period, so a row such as "201601 DE 2016
        // S.A." proves both which file was imported and into which quarter.
        return m_db.texts(u"select id_trimestre || ' ' || nome from controlada order by id_trimestre"_s);
    }

    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_ui;
    TempFolder m_pasta;
    // Declared last so that it is destroyed first, while the database, the scripted messages and
    // the folder still exist.
    std::unique_ptr<TImportaXMLCadastralView> m_wizard;
};

TEST_F(RegistrationImportWizard, ListsChecksTheOperatorsFilesAndImportsEachIntoItsQuarter)
{
    TImportaXMLCadastralView &w = *m_wizard;
    EXPECT_EQ(w.windowTitle(), u"Importar Arquivo XML Cadastral"_s);
    // An empty path, a missing folder and a real one are tried in turn. next() keeps the page when
    // its validation fails, so the unchanged page id shows the first two refusals.
    Child<QLineEdit>(w, u"edtPathXml"_s)->clear();
    w.next();
    EXPECT_EQ(w.currentId(), TImportaXMLAssistente::dxWizardSelecionar);
    Child<QLineEdit>(w, u"edtPathXml"_s)->setText(m_pasta.file(u"nao_existe"_s));
    w.next();
    EXPECT_EQ(w.currentId(), TImportaXMLAssistente::dxWizardSelecionar);
    Child<QLineEdit>(w, u"edtPathXml"_s)->setText(m_pasta.path());
    w.next();
    ASSERT_EQ(w.currentId(), TImportaXMLAssistente::dxWizardConfirmar);
    EXPECT_EQ(linhas(),
              (QStringList{u"|2024/02|12345-6|a_2024.xml marcável"_s,
                           u"|2016/01|12345-6|b_2016.xml.bak marcável"_s,
                           u"|2024/02|65432-1|c_outra.xml vermelha"_s}));
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents. The
    // legend is due here because the list has a red row.
    EXPECT_FALSE(Child<QLabel>(w, u"lblLegenda"_s)->isHidden());
    EXPECT_TRUE(Child<QTableWidget>(w, u"cxGridView"_s)->isColumnHidden(TImportaXMLAssistente::ColumnArquivoValido));
    EXPECT_TRUE(Child<QTableWidget>(w, u"cxGridView"_s)->isColumnHidden(TImportaXMLAssistente::ColumnCNPJ));
    // Saves a picture of the list only when the variable names a file; an ordinary run skips it.
    const QString imagem = qEnvironmentVariable("DIOPS_SCREENSHOT");
    if (!imagem.isEmpty())
        w.grab().save(imagem);
    // Nothing is checked yet, so the page must hold and give the third message of the list
    // compared below.
    w.next();
    EXPECT_EQ(w.currentId(), TImportaXMLAssistente::dxWizardConfirmar);
    Child<QCheckBox>(w, u"cbxTodos"_s)->click();
    EXPECT_EQ(w.Marcados(), (QStringList{m_pasta.file(u"a_2024.xml"_s), m_pasta.file(u"b_2016.xml.bak"_s)}));
    w.next();
    ASSERT_EQ(w.currentId(), TImportaXMLAssistente::dxWizardConcluir);
    EXPECT_FALSE(Child<QLabel>(w, u"lblAviso"_s)->isHidden());
    EXPECT_EQ(Child<QLabel>(w, u"lblAviso"_s)->text(),
              u"Todos os dados referente ao trimestre do xml serão substituídos."_s);
    w.button(QWizard::FinishButton)->click();
    EXPECT_EQ(w.result(), int(KVModalResult::mrOk));
    // One message for each step taken above, in order: no folder, missing folder, nothing checked,
    // success. An extra or a missing box breaks the comparison.
    EXPECT_EQ(caixas(),
              (QStringList{u"Pasta não informada: A pasta que contém os arquivos XML Não foi informado."_s,
                           u"Pasta não encontrada: A Pasta informada não foi encontrada no sistema."_s,
                           u"Nenhuma opção marcada: Deve ser marcado pelo menos um xml para ser importado"_s,
                           u"Atenção!: Importação concluída com sucesso!"_s}));
    // The quarter comes from the period in each file and not from the current quarter: 2016-03-31
    // went into 201601 although 202402 is current.
    EXPECT_EQ(controladas(), (QStringList{u"201601 DE 2016 S.A."_s, u"202402 DE 2024 S.A."_s}));
    // The folder is remembered in the options row, which is why SetUp() makes sure that the row
    // exists.
    EXPECT_EQ(m_db.scalar(u"select pastaimportaxml from opcao"_s), m_pasta.path());
}

TEST_F(RegistrationImportWizard, AnEmptyFolderListsNothingAndTheNextButtonStaysOff)
{
    // The folder does exist, so its page lets the user through. The only file in it is not a
    // filing, which leaves the list without rows and nothing to go on with.
    TempFolder vazia;
    WriteFile(vazia.file(u"notas.txt"_s), "nada");
    Child<QLineEdit>(*m_wizard, u"edtPathXml"_s)->setText(vazia.path());
    m_wizard->next();
    ASSERT_EQ(m_wizard->currentId(), TImportaXMLAssistente::dxWizardConfirmar);
    EXPECT_EQ(Child<QTableWidget>(*m_wizard, u"cxGridView"_s)->rowCount(), 0);
    EXPECT_FALSE(m_wizard->button(QWizard::NextButton)->isEnabled());
}

// Cancelling on the folder page closes without its checks (no folder, a missing one).
TEST_F(RegistrationImportWizard, CancelClosesWithoutCheckingTheFolder)
{
    for (const QString &pasta : {QString(), m_pasta.file(u"nao_existe"_s)}) {
        SCOPED_TRACE(pasta.toStdString());
        // Cancelling closed the wizard in the previous round, so each round starts again from the
        // first page and shows the window anew.
        m_wizard->restart();
        m_wizard->show();
        ASSERT_EQ(m_wizard->currentId(), TImportaXMLAssistente::dxWizardSelecionar);
        Child<QLineEdit>(*m_wizard, u"edtPathXml"_s)->setText(pasta);
        m_ui.ui().ClearHistory();
        m_wizard->button(QWizard::CancelButton)->click();
        // Either folder would bring up a message on next(); cancelling must not run that check.
        EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
        EXPECT_FALSE(m_wizard->isVisible());
        EXPECT_EQ(m_wizard->result(), KVModalResult::mrCancel);
    }
}

TEST_F(RegistrationImportWizard, AFailingFileIsNamedTheWizardStaysOpenAndTheEarlierFileStaysImported)
{
    // The second file in the list is refused once its branches are stored.
    m_db.exec({u"create exception e_importa_recusada 'importacao recusada no teste'"_s,
               u"create trigger t_recusa_2016 for dependencia before insert as begin"
               u" if (new.id_trimestre = '201601') then exception e_importa_recusada; end"_s});
    // The trigger refuses only quarter 201601. The 2024 file comes first in the list and goes
    // through, and the import then stops at the second one.
    TImportaXMLCadastralView &w = *m_wizard;
    Child<QLineEdit>(w, u"edtPathXml"_s)->setText(m_pasta.path());
    w.next();
    Child<QCheckBox>(w, u"cbxTodos"_s)->click();
    w.next();
    w.button(QWizard::FinishButton)->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentId(), TImportaXMLAssistente::dxWizardConcluir);
    // The import has ended, so the user must be able to go back, try again or give up.
    for (QWizard::WizardButton b : {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton})
        EXPECT_TRUE(w.button(b)->isEnabled()) << b;
    EXPECT_FALSE(Child<QLabel>(w, u"lblConcluir"_s)->isHidden());
    const QStringList vistas = caixas();
    // Exactly one box also means that no success message followed the error. The check is fatal
    // because the first element is read next.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].startsWith(u"Erro importação: Erro ao tentar importar o arquivo: "_s +
                                     m_pasta.file(u"b_2016.xml.bak"_s) + u"\r\n\r\n"_s))
        << vistas[0].toStdString();
    EXPECT_TRUE(vistas[0].contains(u"importacao recusada no teste"_s));
    // The first file stays; the failing one left nothing of itself.
    EXPECT_EQ(controladas(), QStringList{u"202402 DE 2024 S.A."_s});
}

TEST_F(RegistrationImportWizard, TheFolderDialogStartsInTheDocumentsFolderWhenTheEditIsEmpty)
{
    // The edit is still empty here, so the documents folder is the start.
    EXPECT_EQ(m_wizard->PastaInicial(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The mark differs from any path used here, so it would remain visible if the button never
    // called the function.
    QString inicio = u"?"_s;
    // Replaces the folder dialog by a function that notes the folder it would start in and returns
    // a choice, so that no modal window blocks the test.
    m_wizard->SelecionarPasta = [&](const QString &atual) {
        inicio = atual;
        return m_pasta.path();
    };
    Child<QLineEdit>(*m_wizard, u"edtPathXml"_s)->setText(u"/algum/lugar"_s);
    Child<QToolButton>(*m_wizard, u"btnPathXml"_s)->click();
    // A typed path is passed on as the start even though no such folder was made, and the chosen
    // folder then replaces it in the edit.
    EXPECT_EQ(inicio, u"/algum/lugar"_s);
    EXPECT_EQ(Child<QLineEdit>(*m_wizard, u"edtPathXml"_s)->text(), m_pasta.path());
}

} // namespace

} // namespace importa_xml_cadastral_view_test
