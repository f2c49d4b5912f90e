/*
 * Runs the report windows without a person at the screen: preview, go to page, saving, mail and
 * the printing of alert lists. The ReportWindows fixture replaces the process's user interface
 * with a scripted one, so questions take their answers from a queue and every message can be read
 * back from its history. Exports are written to real files and checked by their first bytes or by
 * their zip entries, while mail ends in a fake client. A call that opens a modal window returns
 * only when that window closes, so the code that closes it has to be set up before the call.
 */
#include "framework/data/kv_windows_application.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_exception.h"
#include "framework/system/framework_services.h"
#include "framework/ui/kv_dialog_folder.h"
#include "framework/ui/kv_frm_alert_list.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/report/kv_frm_fast_report.h"
#include "framework/ui/report/kv_frm_send_mail.h"
#include "framework/ui/report/kv_report.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <quazip.h>
#include <tuple>

namespace report_windows_test {

using diops::test::Child;
using diops::test::TempFolder;

namespace {

// Takes the place of the mail client. Tests change its fields between calls to go through the
// cases: not configured, failing with a given text, or accepting.
class TFakeMailClient : public IKVReportMailClient {
public:
    bool Configured = true;
    QString Failure;
    std::vector<TKVReportMailMessage> Sent;
    bool IsConfigured() const override { return Configured; }
    bool Send(const TKVReportMailMessage &message) override
    {
        // Throws before the message is stored, so Sent holds the accepted messages alone.
        if (!Failure.isEmpty())
            throw EKVError(Failure);
        Sent.push_back(message);
        return true;
    }
};

// Installs a scripted user interface for one test.
class ReportWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before ownership moves to KVUserInterface; it serves to queue
        // answers and read the history until TearDown. Install hands back the interface it
        // replaced, which is kept for restoring.
        auto scripted = std::make_unique<TKVScriptedUserInterface>();
        ui = scripted.get();
        previous = KVUserInterface::Install(std::move(scripted));
    }
    void TearDown() override
    {
        // The tests that register the printing of alert lists leave the process without it.
        KVServiceRegistry::Unregister(KVFrameworkServices::ImprimirAlertas);
        // After this call the scripted interface is no longer installed, so ui must not be used
        // any more.
        KVUserInterface::Install(std::move(previous));
    }

    // Builds one table under a page header. Row i holds "Conta i" and the amount i.50, so row 3
    // reads "Conta 3" and "3.50". The row count steers the length: 150 rows take three pages and 3
    // rows take one. The total at the end is what the search test looks for.
    static TKVReportDocument report(int rows)
    {
        TKVReportDocument doc;
        doc.Header.Lines = {
            {QStringLiteral("DIOPS"), QStringLiteral("RELATÓRIO"), QStringLiteral("Páginas [Page#] de [TotalPages#]")}};
        TKVReportTable table;
        table.Columns = {TKVReportColumn::Text(QStringLiteral("Conta"), 1),
                         TKVReportColumn::Number(QStringLiteral("Valor"), 1, 2, true)};
        table.ShowTotal = true;
        for (int i = 0; i < rows; ++i)
            table.AddRow({QStringLiteral("Conta %1").arg(i), QStringLiteral("%1.50").arg(i)});
        doc.AddPart().Items.push_back(table);
        return doc;
    }

    TKVScriptedUserInterface *ui = nullptr;
    std::unique_ptr<IKVUserInterface> previous;
};

} // namespace

TEST_F(ReportWindows, PreviewNavigatesZoomsAndFinds)
{
    // The window receives the address of the document, so the document is declared first and
    // outlives it.
    const TKVReportDocument doc = report(150);
    TKVfrmFastReport window(nullptr, &doc, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Visualizar Relatório"));
    // The page numbers expected further down rest on these three pages.
    ASSERT_EQ(window.PageCount(), 3);
    EXPECT_EQ(window.StatusText(), QStringLiteral("Pronto"));
    EXPECT_EQ(window.PageBoxText(), QStringLiteral("1"));
    for (const char *name : {"alFind",
                             "alToFile",
                             "alPrint",
                             "alEmail",
                             "alFirstPage",
                             "alPriorPage",
                             "alNextPage",
                             "alLastPage",
                             "alGoToPage",
                             "alZoomIn",
                             "alSair"})
        EXPECT_TRUE(window.Action(QLatin1String(name))->isEnabled()) << name;
    EXPECT_EQ(window.Action(QStringLiteral("alPrint"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(window.Action(QStringLiteral("alLastPage"))->toolTip(), QStringLiteral("Ultima página"));

    window.NextPage();
    EXPECT_EQ(window.CurrentPage(), 2);
    window.LastPage();
    EXPECT_EQ(window.PageBoxText(), QStringLiteral("3"));
    // The action stays enabled on the last page; going further simply leaves the page where it is.
    EXPECT_TRUE(window.Action(QStringLiteral("alNextPage"))->isEnabled());
    window.NextPage();
    EXPECT_EQ(window.CurrentPage(), 3);
    // From page 3 this goes to 2, then to 1, and the last step back stays at 1.
    window.PriorPage();
    window.FirstPage();
    window.PriorPage();
    EXPECT_EQ(window.CurrentPage(), 1);

    // The zoom opens at 1.25 and moves in steps of 0.25, so one step in gives 1.5, and one step
    // out from 1.0 gives 0.75.
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.25);
    window.ZoomIn();
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.5);
    window.Zoom100();
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.0);
    window.ZoomOut();
    EXPECT_DOUBLE_EQ(window.Zoom(), 0.75);

    // The total closes the table, so the match lies on the last page, and finding it moves the
    // view there from page 1 with no message.
    EXPECT_TRUE(window.Find(QStringLiteral("total geral")));
    EXPECT_EQ(window.CurrentPage(), 3);
    EXPECT_TRUE(ui->History().empty());
    // A search without a match tells the user and leaves the view on the page it was showing.
    EXPECT_FALSE(window.Find(QStringLiteral("inexistente")));
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].text, QStringLiteral("Texto não encontrado"));
    EXPECT_EQ(ui->History()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(window.CurrentPage(), 3);
}

TEST_F(ReportWindows, GoToPageRefusesNumbersAboveThePageCount)
{
    TKVFrmReportGoPage dialog;
    dialog.NumTotalPag = 3;
    // The spin box itself lets 4 through; Confirm compares it with NumTotalPag and refuses.
    // NumActualPag is read only after the accepted value.
    dialog.Number()->setValue(4);
    EXPECT_FALSE(dialog.Confirm());
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].text, QStringLiteral("O número da página deve ser menor ou igual a 3."));
    EXPECT_EQ(ui->History()[0].caption, QStringLiteral("Atenção!"));
    dialog.Number()->setValue(2);
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.NumActualPag, 2);
}

TEST_F(ReportWindows, SaveAddsTheExtensionOnlyWhenMissingAndOffersToOpen)
{
    TempFolder dir;
    const TKVReportDocument doc = report(5);
    TKVfrmFastReport window(nullptr, &doc, true);
    QStringList opened;
    // Replaces the opening of the file, so a Yes records the path and starts no program.
    window.OpenFile = [&](const QString &file) { opened << file; };

    // A successful save asks whether to open the file, so an answer is queued before each one.
    // Type 3 writes a Word document and type 1 a spreadsheet.
    ui->QueueAnswer(KVMsg::IdYes);
    const QString word = window.SaveToFile(dir.file(QStringLiteral("balancete")), 3);
    EXPECT_EQ(word, dir.file(QStringLiteral("balancete.DOCX")));
    QFile docx(word);
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    // An Office Open XML file is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(docx.read(2) == "PK");
    EXPECT_EQ(opened, QStringList{word});
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].text,
              QStringLiteral("Arquivo ") + QDir::toNativeSeparators(word) +
                  QStringLiteral(" gerado com sucesso.\n\nDeseja abrir o arquivo agora ?"));
    EXPECT_EQ(ui->History()[0].caption, QStringLiteral("Arquivo Salvo"));

    ui->QueueAnswer(KVMsg::IdNo);
    // The extension is recognised whatever its case, so the name stays as typed and does not
    // become "x.xlsx.XLSX".
    EXPECT_EQ(window.SaveToFile(dir.file(QStringLiteral("x.xlsx")), 1), dir.file(QStringLiteral("x.xlsx")));
    EXPECT_EQ(opened.size(), 1);
    // A name typed with the extension of the older binary formats gets the one of the content.
    ui->QueueAnswer(KVMsg::IdNo);
    EXPECT_EQ(window.SaveToFile(dir.file(QStringLiteral("x.xls")), 1), dir.file(QStringLiteral("x.xls.XLSX")));

    // Emptied so that the count and index 0 below refer to the failed save alone.
    ui->ClearHistory();
    // The folder "sem" does not exist, so the file cannot be created. The empty result tells the
    // caller that nothing was saved, and there is no question about opening.
    EXPECT_TRUE(window.SaveToFile(dir.file(QStringLiteral("sem/pasta")), 0).isEmpty());
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_TRUE(ui->History()[0].text.startsWith(QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo. ")));
    EXPECT_EQ(ui->History()[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(window.StatusText(), QStringLiteral("Pronto"));
}

TEST_F(ReportWindows, SaveDialogStartsInTheFolderLastUsedWithTheReportsName)
{
    TempFolder store;
    TempFolder relatorios;
    KVDialogFolder::SetStoreFile(store.file(QStringLiteral("dialogos.ini")));
    // Declared after the folders, so the setting is undone before the folder holding the store
    // file goes away.
    const auto restaura = qScopeGuard([] { KVDialogFolder::SetStoreFile(QString()); });
    // A report saved in the user's folder, then the database opened in the program's.
    KVDialogFolder::Remember(relatorios.file(QStringLiteral("Balancete.pdf")));
    // This is the later of the two, yet the dialog below has to open in the first folder: the
    // program's own folder does not count as the one last used.
    KVDialogFolder::Remember(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("foltra.foltrad")));

    const TKVReportDocument doc = report(2);
    TKVfrmFastReport window(nullptr, &doc, true);
    window.NomeArquivo = QStringLiteral("Ativo_Vinculado_123455_2024T4");
    QString pasta;
    QString nome;
    // Set up before the action is triggered, because the trigger returns only once the dialog has
    // closed. The folder and the proposed name are read while the dialog is still open.
    diops::test::WhenModalThenClose([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        pasta = QDir::cleanPath(dialog->directory().absolutePath());
        const QStringList escolhidos = dialog->selectedFiles();
        nome = escolhidos.isEmpty() ? QString() : QFileInfo(escolhidos.constFirst()).fileName();
        // Leaves without choosing, so the preview saves nothing.
        dialog->reject();
    });
    Child<QAction>(window, QStringLiteral("alToFile"))->trigger();
    EXPECT_EQ(pasta, QDir::cleanPath(relatorios.path()));
    EXPECT_EQ(nome, QStringLiteral("Ativo_Vinculado_123455_2024T4"));
}

// The dialog cannot ask about the file a save replaces, whose extension it never saw:
// the preview asks for the name it will write, and No leaves the file as it was.
TEST_F(ReportWindows, SavingOverAnExistingFileAsksOnceAndNoKeepsIt)
{
    TempFolder dir;
    // The name already carries the extension that the preview adds; the dialog will be given the
    // name without it.
    const QString earlier = dir.file(QStringLiteral("Balancete.PDF"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const TKVReportDocument doc = report(2);
    TKVfrmFastReport window(nullptr, &doc, true);
    window.OpenFile = [](const QString &) {};
    // Goes through the save dialog once: it arranges the choice of "Balancete", then triggers the
    // action and returns when the save has ended.
    const auto escolher = [&] {
        diops::test::WhenModalThenClose([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(dir.file(QStringLiteral("Balancete")));
            // QFileDialog keeps accept protected while QDialog has it public. The call through the
            // base class is allowed and still runs the file dialog's own version, since the method
            // is virtual.
            static_cast<QDialog *>(dialog)->accept();
        });
        Child<QAction>(window, QStringLiteral("alToFile"))->trigger();
    };
    const QString pergunta = QStringLiteral("O arquivo \"") + QDir::toNativeSeparators(earlier) +
                             QStringLiteral("\" já existe.\r\n\r\nDeseja substituí-lo?");
    ui->QueueAnswer(KVMsg::IdNo);
    escolher();
    // One entry means that No ended the save at once, with no second question and no success
    // message.
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].text, pergunta);
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("anterior"));
    kept.close();

    // The answers are used in the order they are queued: first the replacement, then the opening
    // of the file.
    ui->QueueAnswer(KVMsg::IdYes);
    ui->QueueAnswer(KVMsg::IdNo); // "Deseja abrir o arquivo agora ?"
    escolher();
    // One question from the first round and two from the second; index 1 is the replacement asked
    // again.
    ASSERT_EQ(ui->History().size(), 3u);
    EXPECT_EQ(ui->History()[1].text, pergunta);
    QFile replaced(earlier);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    // A PDF starts with these characters, so the earlier content is gone.
    EXPECT_TRUE(replaced.readAll().startsWith("%PDF"));
}

// Spreadsheet programs warn about a workbook whose extension names another
// format: the Office Open XML exports carry .XLSX and .DOCX.
TEST_F(ReportWindows, SpreadsheetAndWordFilesCarryTheExtensionOfTheirContent)
{
    TempFolder dir;
    const TKVReportDocument doc = report(5);
    TKVfrmFastReport window(nullptr, &doc, true);
    window.OpenFile = [](const QString &) {};
    // The extension proves nothing about the content, so each case also names the main part its
    // format keeps inside the zip.
    const std::tuple<int, const char *, const char *> cases[] = {{1, "balancete.XLSX", "xl/workbook.xml"},
                                                                 {3, "balancete.DOCX", "word/document.xml"}};
    for (const auto &[type, name, mainPart] : cases) {
        ui->QueueAnswer(KVMsg::IdNo);
        const QString file = window.SaveToFile(dir.file(QStringLiteral("balancete")), type);
        EXPECT_EQ(file, dir.file(QLatin1String(name)));
        QuaZip zip(file);
        ASSERT_TRUE(zip.open(QuaZip::mdUnzip)) << name;
        EXPECT_TRUE(zip.getFileNameList().contains(QLatin1String(mainPart))) << name;
    }
}

TEST_F(ReportWindows, MailNeedsAConfiguredClientAndAttachesTheExport)
{
    const TKVReportDocument doc = report(5);
    TKVfrmFastReport window(nullptr, &doc, true);
    int opened = 0;
    TKVReportMailMessage mailed;
    // Takes the place of the mail window: it counts the calls and keeps the message. Answering
    // Rejected ends the call as if the user had closed the window without sending.
    window.OpenSendMail = [&](const TKVReportMailMessage &m, IKVReportMailClient *) {
        ++opened;
        mailed = m;
        return int(QDialog::Rejected);
    };
    // No client has been set at this point. The second call below has one that is not configured,
    // and both must give the same message without opening the mail window.
    window.MailAs(QStringLiteral("PDF"));
    TFakeMailClient client;
    client.Configured = false;
    window.ClientSMTP = &client;
    window.MailAs(QStringLiteral("PDF"));
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(ui->History().size(), 2u);
    for (const auto &shown : ui->History()) {
        EXPECT_EQ(
            shown.text,
            QStringLiteral("O Servidor SMTP não está configurado.\nConfigurar em Ferramentas/Opções/Servidor SMTP"));
        EXPECT_EQ(shown.caption, QStringLiteral("Servidor SMTP não configurado"));
    }

    client.Configured = true;
    window.Email = QStringLiteral("contador@example.com");
    window.De = {QStringLiteral("operadora@example.com"), QStringLiteral("Operadora")};
    // NomeArquivo has not been set, so the export takes the name RELATORIO in the system's
    // temporary folder.
    const QString target = QDir(QDir::tempPath()).filePath(QStringLiteral("RELATORIO.PDF"));
    {
        // An older file under the same name is put there first. The check of the first bytes
        // further down fails if that file were attached instead of a new export.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    window.MailAs(QStringLiteral("PDF"));
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(mailed.Attachments, QStringList{target});
    ASSERT_EQ(mailed.To.size(), 1u);
    EXPECT_EQ(mailed.To[0].Address, QStringLiteral("contador@example.com"));
    EXPECT_EQ(mailed.From.DisplayName, QStringLiteral("Operadora"));
    EXPECT_TRUE(mailed.IsHTML);
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    pdf.close();
    // The system's temporary folder is not cleared by the test's own scope, so the export is
    // removed by hand.
    QFile::remove(target);

    // The folder part of the name must be dropped: the file is expected directly in the temporary
    // folder and not one level above it.
    window.NomeArquivo = QStringLiteral("../Balancete_123456_2023T4");
    window.MailAs(QStringLiteral("Excel"));
    ASSERT_EQ(opened, 2);
    const QString xls = QDir(QDir::tempPath()).filePath(QStringLiteral("Balancete_123456_2023T4.XLSX"));
    EXPECT_EQ(mailed.Attachments, QStringList{xls});
    QFile::remove(xls);
}

TEST_F(ReportWindows, SendMailChecksAddressesSubjectAndAttachments)
{
    TempFolder dir;
    const QString attachment = dir.file(QStringLiteral("relatorio.PDF"));
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    TFakeMailClient client;
    TKVReportMailMessage message;
    message.From = {QStringLiteral("de@example.com"), QStringLiteral("Remetente")};
    message.To = {{QStringLiteral("a@example.com"), QString()}};
    message.Attachments = {attachment};
    TKVFrmSendMail window(message, &client);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Enviar e-mail"));
    EXPECT_EQ(window.EdtTo()->text(), QStringLiteral("a@example.com"));
    // The same path in capitals is taken as the file already listed, so the count stays at one.
    window.AddAttachment(attachment.toUpper());
    EXPECT_EQ(window.LbxAttachments()->count(), 1);

    // From here each step spoils one thing, sees Send refuse, and mends it before the next, so the
    // cause of a refusal is known. The window is the same throughout, so what was typed has to
    // outlast the refusals.
    window.EdtTo()->clear();
    EXPECT_FALSE(window.Send());
    EXPECT_EQ(ui->LastText(), QStringLiteral("Informe o email."));

    window.EdtTo()->setText(QStringLiteral("a@example.com;b@example.com"));
    // The middle address of three is the bad one. The alert must name it with its field and leave
    // out the valid address before it.
    window.EdtCc()->setText(QStringLiteral("c@example.com;errado@;d@example.com"));
    EXPECT_FALSE(window.Send());
    EXPECT_EQ(ui->History().back().kind, QStringLiteral("alert"));
    EXPECT_TRUE(ui->LastText().contains(QStringLiteral("O campo Cc contém email com erro errado@")));
    EXPECT_FALSE(ui->LastText().contains(QStringLiteral("c@example.com")));
    window.EdtCc()->clear();

    // An empty subject is a question and not an error: No stops the sending, and the client
    // receives nothing.
    ui->QueueAnswer(KVMsg::IdNo);
    EXPECT_FALSE(window.Send());
    EXPECT_EQ(ui->LastText(), QStringLiteral("Deseja enviar esta mensagem sem um assunto?"));
    EXPECT_EQ(ui->History().back().caption, TKVApplication::GetInstance()->ProductName());
    EXPECT_TRUE(client.Sent.empty());

    window.EdtSubject()->setText(QStringLiteral("Balancete"));
    // No such file was created. The window accepts it into the list, and Send is where the missing
    // file is noticed.
    window.AddAttachment(dir.file(QStringLiteral("apagado.pdf")));
    EXPECT_FALSE(window.Send());
    EXPECT_EQ(ui->History().back().kind, QStringLiteral("alert"));
    EXPECT_TRUE(ui->LastText().contains(QStringLiteral("Arquivo anexo não encontrado ") +
                                        dir.file(QStringLiteral("apagado.pdf"))));
    // Deleting a QListWidgetItem also takes it out of its list. Item 0 is the real attachment and
    // item 1 the missing one.
    delete window.LbxAttachments()->item(1);

    // From here everything in the window is in order, so the refusal comes from the client. Its
    // text is shown unchanged, and the window keeps its fields for another try.
    client.Failure = QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.");
    window.TxtMensagem()->setPlainText(QStringLiteral("linha 1\nlinha 2"));
    EXPECT_FALSE(window.Send());
    EXPECT_EQ(ui->LastText(), client.Failure);
    EXPECT_EQ(ui->History().back().caption, QStringLiteral("Erro"));
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
    EXPECT_EQ(window.EdtSubject()->text(), QStringLiteral("Balancete"));

    // The same window is sent again with nothing retyped.
    client.Failure.clear();
    EXPECT_TRUE(window.Send());
    // A single message after all the attempts: the refused ones left nothing behind.
    ASSERT_EQ(client.Sent.size(), 1u);
    const TKVReportMailMessage &sent = client.Sent[0];
    // The recipient field was split at the semicolon into two addresses.
    ASSERT_EQ(sent.To.size(), 2u);
    EXPECT_EQ(sent.To[1].Address, QStringLiteral("b@example.com"));
    EXPECT_EQ(sent.From.Address, QStringLiteral("de@example.com"));
    EXPECT_TRUE(sent.IsHTML);
    // The plain text becomes HTML: the line break turns into <br>, and a rule separates the
    // signature added below it.
    EXPECT_TRUE(sent.Body.startsWith(QStringLiteral("linha 1<br>linha 2<hr>Enviado através do software ")));
    EXPECT_EQ(sent.Attachments, QStringList{attachment});
    EXPECT_EQ(ui->LastText(), QStringLiteral("E-mail enviado com sucesso"));
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(window.StatusText(), QStringLiteral("Pronto"));
}

TEST_F(ReportWindows, SendMailWithoutConfiguredClientSendsNothing)
{
    TFakeMailClient client;
    client.Configured = false;
    TKVReportMailMessage message;
    // An address is given, so a missing recipient cannot be the reason for the refusal.
    message.To = {{QStringLiteral("a@example.com"), QString()}};
    TKVFrmSendMail window(message, &client);
    EXPECT_FALSE(window.Send());
    EXPECT_EQ(ui->LastText(), QStringLiteral("O Servidor SMTP não está configurado."));
    EXPECT_EQ(ui->History().back().caption, QStringLiteral("Servidor SMTP não configurado"));
}

TEST_F(ReportWindows, FacadePreviewReturnsWhenTheWindowCloses)
{
    const TKVReportDocument doc = report(3);
    TKVReport facade(&doc);
    facade.NomeArquivo = QStringLiteral("Balancete");
    facade.From = TKVMailAddress(QStringLiteral("de@example.com"));
    QString seen;
    // Preview runs an event loop of its own until the window closes, and this timer fires inside
    // that loop. It looks for the window every 10 ms and closes it.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TKVfrmFastReport *>(w);
            // Waits until the window is really shown, and acts once: after the first time seen is
            // no longer empty.
            if (window && window->isVisible() && seen.isEmpty()) {
                // The values are read before the window is closed, joined into one text so that a
                // single comparison covers the name, the sender and the page count.
                seen = window->NomeArquivo + QLatin1Char('|') + window->De.Address + QLatin1Char('|') +
                       QString::number(window->PageCount());
                window->reject();
            }
        }
    });
    closer.start();
    // Blocks until the timer has closed the window; the timer therefore has to be running already.
    facade.Preview();
    EXPECT_EQ(seen, QStringLiteral("Balancete|de@example.com|1"));
}

TEST_F(ReportWindows, AlertListPrintingIsRegistered)
{
    // Removed first, so the check after Register cannot be met by a registration left from before.
    KVServiceRegistry::Unregister(KVFrameworkServices::ImprimirAlertas);
    KVReportServices::Register();
    EXPECT_TRUE(KVServiceRegistry::IsRegistered(KVFrameworkServices::ImprimirAlertas));
    TKVAlertList list;
    list.AddWarning(QStringLiteral("Aviso de teste"));
    QString seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TKVfrmFastReport *>(w);
            if (window && window->isVisible() && seen.isEmpty()) {
                // The printed rows are read from the first page while the window is still open.
                seen = window->Pages().Pages[0].BandsOf(QStringLiteral("row")).join(QString());
                window->reject();
            }
        }
    });
    closer.start();
    // Called through the registry, with no direct link to the report code, and returns once the
    // preview has closed. The single row holds the kind of alert and its text.
    KVServiceRegistry::Get(KVFrameworkServices::ImprimirAlertas)(list, QStringLiteral("Operadora"));
    EXPECT_EQ(seen, QStringLiteral("Aviso | Aviso de teste"));
}

TEST_F(ReportWindows, PreviewAskedFromAModalWindowStaysAboveIt)
{
    KVServiceRegistry::Unregister(KVFrameworkServices::ImprimirAlertas);
    KVReportServices::Register();
    TKVAlertList list;
    list.AddWarning(QStringLiteral("Aviso de teste"));
    TKVFrmAlertList alerts;
    alerts.SetAlertlist(&list);
    QWidget *owner = nullptr;
    // Flags that carry the progress between timer calls: asked keeps the print button from being
    // clicked twice, and seen tells that the preview has come and gone.
    bool onTop = false, asked = false, seen = false;
    QTimer closer;
    closer.setInterval(10);
    // Each call acts on whichever modal window is on top. With the alert list there it asks for
    // the print once; with the preview there it notes the owner and closes it; with the alert list
    // back on top it closes that too, which ends exec below.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *preview = qobject_cast<TKVfrmFastReport *>(modal)) {
            seen = true;
            // Noted while the preview exists; after the run the pointer is only compared and not
            // followed.
            owner = preview->parentWidget();
            onTop = preview->isWindow() && preview->isVisible();
            preview->reject();
        } else if (modal == &alerts && !asked) {
            // Queued: the preview's own modal run must not start inside this timer's call.
            asked = true;
            // A direct click would stay in this call until the preview closed, while it is this
            // same handler that has to close it.
            QMetaObject::invokeMethod(
                Child<QPushButton>(alerts, QStringLiteral("btnImprimir")), &QPushButton::click, Qt::QueuedConnection);
        } else if (modal == &alerts && seen) {
            alerts.reject();
        }
    });
    closer.start();
    // Returns only after the timer has gone through all three steps.
    alerts.exec();
    EXPECT_EQ(owner, &alerts); // a window of its own, kept above the alert list
    EXPECT_TRUE(onTop);
}

} // namespace report_windows_test
