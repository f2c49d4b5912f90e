// The monthly XML import window, whose import is not built: OK says why nothing was
// imported, closes without OK, and leaves the database as it was.
#include "monthly/ui/xml/xml_mensal_importa_view.h"

#include "tests/support/test_files.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace xml_mensal_importa_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class ImportaMensal : public MensalTest {};

TEST_F(ImportaMensal, OkShowsItsMessageClosesWithoutOkAndTouchesNothing)
{
    CriarPeriodoComPlano();
    TempFolder pasta;
    // This file exists, so the case that uses it gets past the missing-file message and reaches
    // the explanation that monthly XML files are not imported here.
    const QString existente = WriteFile(pasta.file(u"mensal.xml"_s), "<diops/>");
    // Both counts are taken after the period is seeded, so the comparison at the end sees just
    // what the window itself would add or remove.
    const int periodos = db.rowCount(u"competencia_mensal"_s);
    const int contas = db.rowCount(u"balancete_mensal"_s);
    const struct {
        QString arquivo;
        QString texto;
    } casos[] = {
        // clang-format off
        {u"  "_s, u"Informe o nome do arquivo para importar."_s},
        {existente,
         u"Esta versão do programa não importa arquivos XML Mensais. O balancete de um arquivo XML Mensal é lido pela importação do balancete, com a origem \"XML Mensal\"."_s},
        {pasta.file(u"ausente.xml"_s), u"O arquivo informado não existe."_s},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // The history outlives one pass of the loop; without clearing it, the size check below
        // would also count the messages of earlier cases.
        door.ui().ClearHistory();
        TXmlMensalImportaView w;
        int resultado = -1;
        // exec() blocks until the window closes, so the typing and the click have to be arranged
        // before it is called.
        WhenModalThenClose([&](QWidget *) {
            Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(c.arquivo);
            Child<QPushButton>(w, u"btnOK"_s)->click();
        });
        resultado = w.exec();
        // 1 is QDialog::Accepted.
        EXPECT_NE(resultado, 1);
        EXPECT_FALSE(w.isVisible());
        // A fatal check, because front() on an empty history would be undefined.
        ASSERT_EQ(door.ui().History().size(), 1u);
        EXPECT_EQ(door.ui().History().front().text, c.texto);
    }
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), periodos);
    EXPECT_EQ(db.rowCount(u"balancete_mensal"_s), contas);
}

TEST_F(ImportaMensal, TheBrowseButtonPutsTheChosenFileInTheEdit)
{
    TXmlMensalImportaView w;
    EXPECT_EQ(w.windowTitle(), u"Importar arquivo XML Mensal"_s);
    // The answer must be queued before the click, which asks for the file name at once.
    door.ui().QueueFileName(u"/tmp/escolhido.xml"_s);
    Child<QToolButton>(w, u"btnProcurar"_s)->click();
    EXPECT_EQ(Child<QLineEdit>(w, u"edtNomeArquivo"_s)->text(), u"/tmp/escolhido.xml"_s);
}

} // namespace xml_mensal_importa_view_test
