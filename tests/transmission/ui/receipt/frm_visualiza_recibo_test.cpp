// The receipt viewer: the page shown without running its script, printing only
// through the print dialog.
#include "tests/support/ui/test_child.h"
#include "transmission/ui/receipt/frm_visualiza_recibo.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_support.h"
#include "transmission/ui/transmission_views.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace frm_visualiza_recibo_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

class ReceiptViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.file(QStringLiteral("RECIBO_ANS_FINANCEIRO_12345.HTML"));
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(KVAnsi::Encode(QStringLiteral(
            "<html><head><script>document.title = 'executado';</script></head>"
            "<body onload=\"document.body.innerHTML='trocado'\"><p>Recibo de Entrega nº 12345 – Operação</p>"
            "<a href=\"javascript:window.print()\">imprimir</a> <a href=\"javascript:alert(1)\">outro</a>"
            " <a href=\"file:///etc/passwd\">arquivo</a></body></html>")));
    }

    diops::test::TempFolder m_folder;
    QString m_file;
};

TEST_F(ReceiptViewer, ShowsThePageWithoutRunningItsScript)
{
    TransmissionViews::Register();
    std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(DiopsViews::TFrmVisualizaRecibo);
    ASSERT_TRUE(dialog->setProperty("FileName", m_file));
    dialog->show();
    auto *viewer = static_cast<TFrmVisualizaRecibo *>(dialog.get());
    const QString text = Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Recibo de Entrega nº 12345 – Operação"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("trocado")));
    EXPECT_NE(Child<QTextBrowser>(viewer, u"WebBrowser"_s)->documentTitle(), QStringLiteral("executado"));
    EXPECT_EQ(Child<QLineEdit>(viewer, u"edtArquivo"_s)->text(), m_file);
    EXPECT_TRUE(Child<QLineEdit>(viewer, u"edtArquivo"_s)->isReadOnly());
}

TEST_F(ReceiptViewer, PrintsOnlyThroughTheDialog)
{
    TFrmVisualizaRecibo viewer;
    viewer.SetFileName(m_file);
    viewer.show();
    int asked = 0;
    int answer = QDialog::Rejected;
    viewer.ExecutarDialogoImpressao = [&](QPrintDialog &dialog) {
        ++asked;
        // A file stands in for the printer the user would choose.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(m_folder.file(QStringLiteral("impresso.pdf")));
        return answer;
    };
    // The page's links: only its print link reaches the dialog; the others do nothing.
    const QString before = Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toHtml();
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "javascript:window.print()"})
        Q_EMIT Child<QTextBrowser>(viewer, u"WebBrowser"_s)->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(viewer.Impressoes(), 0);
    EXPECT_EQ(Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toHtml(), before);

    Child<QAction>(viewer, u"actImprimir"_s)->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(viewer.Impressoes(), 0);
    EXPECT_FALSE(QFileInfo::exists(m_folder.file(QStringLiteral("impresso.pdf"))));
    answer = QDialog::Accepted;
    Child<QAction>(viewer, u"actImprimir"_s)->trigger();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(viewer.Impressoes(), 1);
    EXPECT_GT(QFileInfo(m_folder.file(QStringLiteral("impresso.pdf"))).size(), 0);
}

} // namespace

} // namespace frm_visualiza_recibo_test
