// The receipt viewer: the page shown without running its script, printing only
// through the print dialog; what the regulator wrote outside Windows-1252 shown as
// written, receipts stored before read as before.
#include "tests/support/ui/test_child.h"
#include "transmission/ui/receipt/frm_visualiza_recibo.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "transmission/receipt/zq_envia_diops_lib.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"
#include "transmission/ui/transmission_views.h"

#include <QAction>
#include <QLineEdit>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace frm_visualiza_recibo_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Writes a small receipt whose script, onload handler and links would each leave a visible trace
// if they were carried out. The tests then look for those traces.
class ReceiptViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.file(QStringLiteral("RECIBO_ANS_FINANCEIRO_12345.HTML"));
        // Running the script would set the title to "executado", and the onload handler would
        // replace the body with "trocado". The page declares no encoding and is stored in the
        // Windows code page, so "nº" and the dash also test how the viewer decodes it.
        WriteFile(m_file,
                  KVAnsi::Encode(QStringLiteral(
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
    // setProperty returns true only for a property the class declares. A misspelt or missing name
    // would become a dynamic property and return false, so this also fixes the name that callers
    // use.
    ASSERT_TRUE(dialog->setProperty("FileName", m_file));
    dialog->show();
    // CreateDialog hands back a plain QDialog; the cast relies on the class registered under that
    // view name.
    auto *viewer = static_cast<TFrmVisualizaRecibo *>(dialog.get());
    const QString text = Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Recibo de Entrega nº 12345 – Operação"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("trocado")));
    EXPECT_NE(Child<QTextBrowser>(viewer, u"WebBrowser"_s)->documentTitle(), QStringLiteral("executado"));
    EXPECT_EQ(Child<QLineEdit>(viewer, u"edtArquivo"_s)->text(), m_file);
    // The path is shown for information and may be copied but not edited.
    EXPECT_TRUE(Child<QLineEdit>(viewer, u"edtArquivo"_s)->isReadOnly());
}

TEST_F(ReceiptViewer, PrintsOnlyThroughTheDialog)
{
    TFrmVisualizaRecibo viewer;
    viewer.SetFileName(m_file);
    viewer.show();
    int asked = 0;
    int answer = QDialog::Rejected;
    // Takes the place of the modal print dialog, which would wait for a user. It counts the calls
    // and sends the output to a file, whether the answer is to accept or to reject.
    viewer.ExecutarDialogoImpressao = [&](QPrintDialog &dialog) {
        ++asked;
        // A file stands in for the printer the user would choose.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(m_folder.file(QStringLiteral("impresso.pdf")));
        return answer;
    };
    // The page's links: only its print link reaches the dialog; the others do nothing.
    const QString before = Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toHtml();
    // The signal is emitted directly, as a click on the link would do. Of the three addresses just
    // the last may ask for the dialog, so the count ends at 1, and the rejected dialog leaves the
    // number of printouts at 0.
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "javascript:window.print()"})
        Q_EMIT Child<QTextBrowser>(viewer, u"WebBrowser"_s)->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(viewer.Impressoes(), 0);
    // An unchanged page shows that none of the links was followed and no other document was
    // loaded.
    EXPECT_EQ(Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toHtml(), before);

    Child<QAction>(viewer, u"actImprimir"_s)->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(viewer.Impressoes(), 0);
    // The output file was already set on the printer, so its absence shows that nothing is painted
    // after a rejection.
    EXPECT_FALSE(QFileInfo::exists(m_folder.file(QStringLiteral("impresso.pdf"))));
    answer = QDialog::Accepted;
    Child<QAction>(viewer, u"actImprimir"_s)->trigger();
    // Asked three times in all, printed once: the count of printouts rises after an accepted
    // dialog and not with each request.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(viewer.Impressoes(), 1);
    EXPECT_GT(QFileInfo(m_folder.file(QStringLiteral("impresso.pdf"))).size(), 0);
}

TEST(ReceiptViewerText, ShowsWhatTheRegulatorWroteOutsideWindows1252AndOldReceiptsAsBefore)
{
    diops::test::TempFolder folder;
    // The receipt is generated by the program's own code and then opened, so writer and viewer
    // must agree on the encoding.
    TZQEnviaDIOPSRequest request;
    request.PastaRecibo = folder.path();
    request.TipoXML = XMLFinanceiro2024;
    // The leading space is deliberate. The page is expected to show "Número do Recibo: 4321" with
    // a single space after the colon.
    request.Protocolo = QStringLiteral(" 4321");
    // Ω here and ≠ in the reply have no place in Windows-1252; a receipt written in that code page
    // could not bring them back.
    request.RazaoSocial = QStringLiteral("Operadora Ω Saúde");
    request.RegistroANS = QStringLiteral("123456");
    TZQEnviaDIOPSResponse response;
    response.Retorno = QStringLiteral("Saldo ≠ zero: 5 Ω");
    TZQEnviaDiopsLib::GerarRecibo(request, response);

    TFrmVisualizaRecibo viewer;
    // GerarRecibo reports the path of the file it wrote in the response, and the viewer opens
    // exactly that one.
    viewer.SetFileName(response.ArquivoRecibo);
    viewer.show();
    const QString text = Child<QTextBrowser>(viewer, u"WebBrowser"_s)->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo ≠ zero: 5 Ω"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Empresa: Operadora Ω Saúde"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Número do Recibo: 4321"))) << text.toStdString();
    // The banner is in the page's body now, so the window shows it too.
    EXPECT_TRUE(text.contains(QStringLiteral("Recibo de DIOPS Trimestral"))) << text.toStdString();
    EXPECT_EQ(Child<QTextBrowser>(viewer, u"WebBrowser"_s)->documentTitle(),
              QStringLiteral("Recibo de DIOPS Trimestral - ANS"));

    // A receipt stored before the page declared its encoding: Windows-1252, its banner
    // table in the head, which the window leaves out as it always did; the rest reads as before.
    const QString old = folder.file(QStringLiteral("RECIBO_ANS_DIOPS_TRIMESTRAL_1.HTML"));
    // In Windows-1252 the "ã" of "São" is a single byte that is not valid UTF-8 before an "o".
    // Reading old files as UTF-8 would therefore spoil the company name checked below.
    WriteFile(
        old,
        KVAnsi::Encode(QStringLiteral(
            "<HTML>\r\n<HEAD>\r\n<TITLE>Recibo de DIOPS Financeiro - ANS</TITLE>\r\n"
            "<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"10\" CELLSPACING=\"5\" WIDTH = \"10\"> <TR><TD>"
            "<IMG SRC=\"Imagens/Logo1.png\" ALT=\"\" ></TD><TD ALIGN=\"CENTER\"><FONT FACE=\"Verdana\" SIZE=\"5\" "
            "COLOR=\"teal\"><B> Recibo de DIOPS Financeiro </B></font></TD></TR></TABLE>\r\n</HEAD>\r\n<BODY>\r\n"
            "<FONT FACE=\"Courier New\" SIZE=\"2\" COLOR=\"#000000\"> <BR>\r\n Número do Recibo:  1 <BR>\r\n"
            " Empresa: Operadora São João <BR>\r\n<br/><br/>\r\n<TABLE BORDER=\"0\" WIDTH=\"100%\" CELLPADDING=\"1\" "
            "CELLSPACING=\"0\"><FONT FACE=\"Courier New\" SIZE=\"2\" COLOR=\"#000000\">\r\n<TR>\r\n"
            "<TD>Protocolo 1 recebido </TD>\r\n</TR>\r\n</FONT>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n")));
    TFrmVisualizaRecibo oldViewer;
    oldViewer.SetFileName(old);
    oldViewer.show();
    const QString oldText = Child<QTextBrowser>(oldViewer, u"WebBrowser"_s)->toPlainText();
    EXPECT_EQ(Child<QTextBrowser>(oldViewer, u"WebBrowser"_s)->documentTitle(),
              QStringLiteral("Recibo de DIOPS Financeiro - ANS"));
    // The file has two spaces before the 1; HTML folds white space, so one is expected.
    EXPECT_TRUE(oldText.contains(QStringLiteral("Número do Recibo: 1"))) << oldText.toStdString();
    EXPECT_TRUE(oldText.contains(QStringLiteral("Empresa: Operadora São João"))) << oldText.toStdString();
    EXPECT_TRUE(oldText.contains(QStringLiteral("Protocolo 1 recebido"))) << oldText.toStdString();
}

TEST(ReceiptViewerText, ShowsTheLogoAndTheProgramsPrintPicture)
{
    // Leads from a generated receipt to the pictures in its folder: the page names them, the
    // extraction writes them, and the viewer has to find them under those names.
    diops::test::TempFolder folder;
    TZQEnviaDIOPSRequest request;
    request.PastaRecibo = folder.path();
    request.TipoXML = XMLCadastral;
    request.Protocolo = QStringLiteral("77");
    TZQEnviaDIOPSResponse response;
    response.Retorno = QStringLiteral("Protocolo 77");
    TZQEnviaDiopsLib::GerarRecibo(request, response);
    // As the send does before it opens the viewer.
    TZQEnviaDIOPSRecibo().ExtrairImagens(folder.path());

    TFrmVisualizaRecibo viewer;
    viewer.SetFileName(response.ArquivoRecibo);
    viewer.show();
    auto *browser = Child<QTextBrowser>(viewer, u"WebBrowser"_s);
    // Asks the browser itself for the picture, so the name is resolved the way the page's own
    // image tags are. Converting to one format makes the pixels readable as QRgb and lets two
    // images be compared without a difference in format getting in the way.
    const auto imagem = [browser](const QString &nome) {
        const QVariant dados = browser->loadResource(QTextDocument::ImageResource, QUrl(nome));
        return QImage::fromData(dados.toByteArray()).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage logo = imagem(TZQEnviaDIOPSRecibo::ImagemLogo());
    // A null image means the name was not found or the data could not be decoded; there would be
    // no pixels to count.
    ASSERT_FALSE(logo.isNull());
    // A drawing, not a blank frame in two colours.
    QSet<QRgb> cores;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            cores.insert(logo.pixel(x, y));
    // Counts distinct colours over the whole picture; more than 16 rules out a placeholder.
    EXPECT_GT(cores.size(), 16);
    const QImage imprimir = imagem(TZQEnviaDIOPSRecibo::ImagemImprimir());
    ASSERT_FALSE(imprimir.isNull());
    // QImage compares the contents, so the extracted file must match the program's own resource
    // pixel by pixel.
    EXPECT_EQ(imprimir, QImage(u":/images/KV_PRINT16.png"_s).convertToFormat(QImage::Format_ARGB32));
    // The page names both as the viewer finds them.
    const QString html = browser->toHtml();
    EXPECT_TRUE(html.contains(TZQEnviaDIOPSRecibo::ImagemLogo())) << html.toStdString();
    EXPECT_TRUE(html.contains(TZQEnviaDIOPSRecibo::ImagemImprimir())) << html.toStdString();
}

} // namespace

} // namespace frm_visualiza_recibo_test
