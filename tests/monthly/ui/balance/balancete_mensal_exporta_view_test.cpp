// The monthly trial-balance export dialog: the save dialog of each type with the
// monthly name, the file written and opened, the dialog open for another export, and
// the message of a failed export.
#include "framework/ui/kv_frm_form.h"
#include "monthly/ui/balance/balancete_mensal_exporta_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace balancete_mensal_exporta_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Shows the real dialog over a stored period with one account. File choice and messages are
// answered by the test's user interface, and opening the file is replaced by a hook.
class ExportaBalanceteMensalJanela : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        InserirPeriodo(kReg, kId.right(6));
        Gravar(kId, u"111111111"_s, "1", "2", "3", "0");
        // Stands in for opening the file with the program of the desktop. It records the path and
        // returns true to report that opening worked.
        dialogo.AbrirArquivo = [this](const QString &arquivo) {
            abertos << arquivo;
            return true;
        };
        dialogo.show();
    }
    TBalanceteMensalExportaView dialogo;
    // Paths passed to the hook, in order. It stays empty when no export succeeded.
    QStringList abertos;
    TempFolder pasta;
};

TEST_F(ExportaBalanceteMensalJanela, EachTypeAsksItsFileAndTheDialogStaysOpen)
{
    EXPECT_EQ(dialogo.windowTitle(), u"Exportar Balancete Mensal"_s);
    EXPECT_TRUE(Child<QRadioButton>(dialogo, u"rbExcel"_s)->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialogo, u"chkAbrir"_s)->isChecked());
    struct Caso {
        QRadioButton *tipo;
        QString titulo, filtro, nome;
    };
    // The suggested name joins registration and month, 123456 and 202402, and only the extension
    // changes with the type. The chosen path uses the same name inside the temporary folder.
    const Caso casos[] = {
        // clang-format off
        {Child<QRadioButton>(dialogo, u"rbExcel"_s), u"Exportar Balancete - Excel"_s, u"Excel|*.xlsx"_s,
         u"Balancete-Mensal-123456202402.xlsx"_s},
        {Child<QRadioButton>(dialogo, u"rbCSV"_s), u"Exportar Balancete - CSV"_s,
         u"CSV (separado por ponto-vírgula)|*.csv"_s, u"Balancete-Mensal-123456202402.csv"_s},
        {Child<QRadioButton>(dialogo, u"rbHTML"_s), u"Exportar Balancete - HTML"_s, u"Página Web|*.html"_s,
         u"Balancete-Mensal-123456202402.html"_s},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        const QString arquivo = pasta.file(c.nome);
        // The answer has to be queued before the click, because the save dialog is asked for while
        // click() is still running.
        door.ui().QueueFileName(arquivo);
        door.ui().ClearHistory();
        c.tipo->setChecked(true);
        Child<QPushButton>(dialogo, u"btnOK"_s)->click();
        // Guards the last() calls below, which need a list that is not empty.
        ASSERT_FALSE(door.SaveDialogs().isEmpty());
        EXPECT_EQ(door.SaveDialogs().last().title, c.titulo);
        EXPECT_EQ(door.SaveDialogs().last().filter, c.filtro);
        EXPECT_EQ(door.SaveDialogs().last().fileName, c.nome);
        EXPECT_TRUE(QFile::exists(arquivo));
        EXPECT_EQ(door.ui().LastText(), u"Exportação concluída com sucesso.\r\n"_s + arquivo);
        EXPECT_EQ(abertos.last(), arquivo);
        // The dialog must stay open after each success, as the next case goes on with the same
        // one.
        EXPECT_TRUE(dialogo.isVisible());
    }
    // Cancelling the save dialog exports nothing.
    door.ui().ClearHistory();
    // No file name is queued this time, which counts as cancelling. There is no message, and the
    // number of opened files stays at three, one for each type.
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    EXPECT_TRUE(door.ui().History().empty());
    EXPECT_EQ(abertos.size(), 3);
}

TEST_F(ExportaBalanceteMensalJanela, AFailedExportIsToldAndTheOldFileStays)
{
    const QString arquivo = pasta.file(u"antigo.csv"_s);
    {
        // The inner block closes the file, so its content is on disk before the export runs.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR");
    }
    // Renaming a column that the export reads makes it fail after the target file has been chosen,
    // which is the point where the old file could be lost.
    db.exec({u"ALTER TABLE BALANCETE_MENSAL ALTER COLUMN DESCRICAO TO DESCRICAO_ANTIGA"_s});
    Child<QRadioButton>(dialogo, u"rbCSV"_s)->setChecked(true);
    door.ui().QueueFileName(arquivo);
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    EXPECT_TRUE(door.ui().LastText().startsWith(u"Erro ao Exportar os Dados.\r\n"_s))
        << door.ui().LastText().toStdString();
    // A failed export must not open the file, although the box to open it is ticked by default.
    EXPECT_TRUE(abertos.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content proves that the target is not emptied or partly overwritten before the data
    // has been read.
    EXPECT_EQ(f.readAll(), QByteArray("ANTERIOR"));
    // Puts the column back, so that whatever uses this database afterwards finds the schema
    // unchanged.
    db.exec({u"ALTER TABLE BALANCETE_MENSAL ALTER COLUMN DESCRICAO_ANTIGA TO DESCRICAO"_s});
}

} // namespace balancete_mensal_exporta_view_test
