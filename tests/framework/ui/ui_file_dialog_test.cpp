#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dialog_folder.h"
#include "framework/ui/kv_widget_user_interface.h"
#include "tests/support/ui/test_widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace ui_file_dialog_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

QString documentsOrHome()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::cleanPath(QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

// What the next file dialog showed; it is cancelled.
struct TShown {
    QString folder;
    QString name;
};

void noteAndCancelNextDialog(TShown &shown)
{
    WhenModalThenClose([&shown](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        shown.folder = QDir::cleanPath(dialog->directory().absolutePath());
        const QStringList selected = dialog->selectedFiles();
        shown.name = selected.isEmpty() ? QString() : QFileInfo(selected.constFirst()).fileName();
        dialog->reject();
    });
}

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        ASSERT_TRUE(m_files.isValid());
        KVDialogFolder::SetStoreFile(m_store.filePath(u"pastas/dialogos.ini"_s));
        QFile file(m_files.filePath(u"balancete.csv"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1;2\n");
    }
    void TearDown() override { KVDialogFolder::SetStoreFile(QString()); }

    // The folder the next widget file dialog opens in; the dialog is cancelled.
    QString folderOfNextOpen(const QString &initialDir)
    {
        TShown shown;
        noteAndCancelNextDialog(shown);
        EXPECT_TRUE(m_ui.OpenDialog(u"Texto|*.csv"_s, u"csv"_s, initialDir, u"Abrir"_s, QString()).isEmpty());
        return shown.folder;
    }

    QTemporaryDir m_store;
    QTemporaryDir m_files;
    TKVWidgetUserInterface m_ui;
};

TEST_F(FileDialogs, WithoutAFolderOfTheirOwnTheyStartInTheDocumentsNeverInTheProgramFolder)
{
    EXPECT_EQ(folderOfNextOpen(QString()), documentsOrHome());
    EXPECT_EQ(folderOfNextOpen(QCoreApplication::applicationDirPath()), documentsOrHome());
    // The caller's own folder is kept.
    EXPECT_EQ(folderOfNextOpen(m_files.path()), QDir::cleanPath(m_files.path()));
}

TEST_F(FileDialogs, TheNextDialogStartsInTheFolderOfTheFileLastChosenEvenInANewSession)
{
    const QString chosenFile = m_files.filePath(u"balancete.csv"_s);
    WhenModalThenClose([&chosenFile](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(chosenFile);
        static_cast<QDialog *>(dialog)->accept(); // the dialog's own check of the chosen name
    });
    EXPECT_EQ(
        QFileInfo(m_ui.OpenDialog(u"Texto|*.csv"_s, u"csv"_s, QString(), u"Abrir"_s, QString())).absoluteFilePath(),
        QFileInfo(chosenFile).absoluteFilePath());

    EXPECT_EQ(folderOfNextOpen(QString()), QDir::cleanPath(m_files.path()));
    // The wrapper that fills an empty folder with the program's one gives the same.
    TShown viaWindows;
    noteAndCancelNextDialog(viaWindows);
    {
        auto previous = KVUserInterface::Install(std::make_unique<TKVWidgetUserInterface>());
        KVWindows::OpenDialog();
        KVUserInterface::Install(std::move(previous));
    }
    EXPECT_EQ(viaWindows.folder, QDir::cleanPath(m_files.path()));

    // The save dialog starts there too, with the proposed name.
    TShown saved;
    noteAndCancelNextDialog(saved);
    EXPECT_TRUE(m_ui.SaveDialog(u"PDF|*.pdf"_s, u"*.pdf"_s, QString(), u"Salvar"_s, u"Demonstrativo.pdf"_s).isEmpty());
    EXPECT_EQ(saved.folder, QDir::cleanPath(m_files.path()));
    EXPECT_EQ(saved.name, u"Demonstrativo.pdf"_s);

    // Kept per user on disk: a new session reads it back.
    EXPECT_EQ(
        QDir::cleanPath(
            QSettings(KVDialogFolder::StoreFile(), QSettings::IniFormat).value(u"FileDialogs/LastFolder"_s).toString()),
        QDir::cleanPath(m_files.path()));
}

// A caller that asks itself before it replaces a file gets a dialog that does not ask too.
TEST_F(FileDialogs, OnlyOneOfTheDialogAndItsCallerAsksBeforeAFileIsReplaced)
{
    for (const bool dialogoPergunta : {true, false}) {
        bool confirma = false;
        WhenModalThenClose([&confirma](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            confirma = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->reject();
        });
        if (dialogoPergunta)
            m_ui.SaveDialog(u"PDF|*.pdf"_s, u"pdf"_s, m_files.path(), u"Salvar"_s, u"balancete.csv"_s);
        else
            m_ui.SaveDialogWithoutOverwritePrompt(
                u"PDF|*.pdf"_s, u"pdf"_s, m_files.path(), u"Salvar"_s, u"balancete.csv"_s);
        EXPECT_EQ(confirma, dialogoPergunta);
    }
}

TEST_F(FileDialogs, AFolderLastUsedThatIsGoneGivesTheDocumentsAgain)
{
    {
        QTemporaryDir gone;
        KVDialogFolder::Remember(gone.filePath(u"arquivo.txt"_s));
        EXPECT_EQ(KVDialogFolder::StartFolder(), QDir::cleanPath(gone.path()));
    }
    EXPECT_EQ(folderOfNextOpen(QString()), documentsOrHome());
    KVDialogFolder::Remember(QString()); // a cancelled dialog keeps nothing
    EXPECT_EQ(KVDialogFolder::StartFolder(), documentsOrHome());
}

TEST_F(FileDialogs, AFileOfTheProgramFolderLeavesTheFolderLastUsedForTheNextDialog)
{
    // A report saved in the user's folder, then the database opened where it lives.
    KVDialogFolder::Remember(m_files.filePath(u"relatorio.pdf"_s));
    KVDialogFolder::Remember(QDir(QCoreApplication::applicationDirPath()).filePath(u"foltra.foltrad"_s));
    EXPECT_EQ(KVDialogFolder::StartFolder(), QDir::cleanPath(m_files.path()));
    TShown shown;
    noteAndCancelNextDialog(shown);
    EXPECT_TRUE(m_ui.SaveDialog(u"PDF|*.pdf"_s, u"pdf"_s, QString(), u"Salvar"_s, u"Ativos.pdf"_s).isEmpty());
    EXPECT_EQ(shown.folder, QDir::cleanPath(m_files.path()));

    // The program folder kept by an earlier version is not offered either.
    QSettings(KVDialogFolder::StoreFile(), QSettings::IniFormat)
        .setValue(u"FileDialogs/LastFolder"_s, QCoreApplication::applicationDirPath());
    EXPECT_EQ(KVDialogFolder::StartFolder(), documentsOrHome());
}

} // namespace ui_file_dialog_test
