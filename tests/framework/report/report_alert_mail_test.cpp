/*
 * Checks the alert report and the mail helpers entirely in memory. An alert list is built into a
 * report document, KVReportPrepare lays it out into pages, and the pages are read back by band
 * name or box by box. The mail tests look at when the SMTP client counts as configured and convert
 * one message to the other message type and back; no message is sent.
 */
#include "framework/data/kv_windows_alert_list.h"
#include "framework/net/kv_net_mail.h"
#include "framework/report/kv_report_alert_list.h"
#include "framework/report/kv_report_layout.h"
#include "framework/report/kv_report_mail.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace report_alert_mail_test {

TEST(ReportAlertList, PrintsOneLinePerAlertAndTheCounts)
{
    TKVAlertList list;
    list.AddError(QStringLiteral("CNPJ inválido"));
    list.AddWarning(QStringLiteral("Telefone sem DDD"));
    list.AddError(QStringLiteral("Conta sem saldo"));
    const TKVReportDocument doc = KVReportAlertList::Build(
        list, QStringLiteral("Operadora Exemplo"), QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    const TKVReportPages pages = KVReportPrepare(doc);
    // Stops the test on a wrong page count, since the first page is indexed next.
    ASSERT_EQ(pages.Count(), 1);
    const auto &page = pages.Pages[0];
    const QString header = page.BandsOf(QStringLiteral("header")).join(QString());
    // The version is looked for by its label alone, so the test does not depend on the number
    // printed after it.
    for (const QString &part : {QStringLiteral("Erros e Avisos"),
                                QStringLiteral("Operadora Exemplo"),
                                QStringLiteral("15/12/2026"),
                                QStringLiteral("10:30:00"),
                                QStringLiteral("Páginas 1 de 1"),
                                QStringLiteral("Versão Aplicativo: ")})
        EXPECT_TRUE(header.contains(part)) << part.toStdString();
    EXPECT_FALSE(header.contains(QStringLiteral("Page"))); // every word of it in Portuguese
    EXPECT_EQ(page.BandsOf(QStringLiteral("captions")), QStringList{QStringLiteral("Tipo | Descrição do Erro")});
    // Rows keep the order in which the alerts were added and are not grouped by kind; the line of
    // totals counts each kind, here 2 errors and 1 warning.
    EXPECT_EQ(page.BandsOf(QStringLiteral("row")),
              (QStringList{QStringLiteral("Erro | CNPJ inválido"),
                           QStringLiteral("Aviso | Telefone sem DDD"),
                           QStringLiteral("Erro | Conta sem saldo")}));
    EXPECT_EQ(page.BandsOf(QStringLiteral("fields")),
              QStringList{QStringLiteral("Total Erro(s): | 2 | Total Aviso(s): | 1")});
}

TEST(ReportAlertList, WithPicturesEachLineStartsWithItsKindsPicture)
{
    TKVAlertList list;
    list.AddError(QStringLiteral("CNPJ inválido"));
    list.AddWarning(QStringLiteral("Telefone sem DDD"));
    // Two solid colours, so that the comparison at the end can tell which picture was printed.
    QImage erro(16, 16, QImage::Format_ARGB32);
    erro.fill(Qt::red);
    QImage aviso(16, 16, QImage::Format_ARGB32);
    aviso.fill(Qt::yellow);
    // The order is error picture, then warning picture; swapped, both comparisons at the end would
    // fail.
    const KVReportAlertList::TPictures pictures{erro, aviso};
    const TKVReportPages pages = KVReportPrepare(
        KVReportAlertList::Build(list, QStringLiteral("Operadora Exemplo"), QDateTime(), &pictures));
    const auto &page = pages.Pages[0];
    EXPECT_EQ(page.BandsOf(QStringLiteral("row")),
              (QStringList{QStringLiteral("Erro | CNPJ inválido"), QStringLiteral("Aviso | Telefone sem DDD")}));
    std::vector<QImage> printed;
    // Boxes without a picture are skipped; what remains stands in row order, the error first.
    for (const TKVReportBox &box : page.Boxes)
        if (!box.Picture.isNull())
            printed.push_back(box.Picture);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], erro);
    EXPECT_EQ(printed[1], aviso);
}

TEST(ReportMail, SmtpClientIsConfiguredOnlyWithUserPasswordAndHost)
{
    EXPECT_FALSE(TKVReportSmtpClient(nullptr).IsConfigured());
    // The conditions are added one by one: a user name alone is not enough, the password completes
    // it, and clearing the host undoes it again. Port 0 does not count against it. A new client is
    // built for every check, so the result reflects the settings at that moment.
    TKVClientSmtp smtp(QStringLiteral("smtp.example.com"), 0);
    smtp.Credentials.UserName = QStringLiteral("usuario");
    EXPECT_FALSE(TKVReportSmtpClient(&smtp).IsConfigured());
    smtp.Credentials.Password = QStringLiteral("segredo");
    EXPECT_TRUE(TKVReportSmtpClient(&smtp).IsConfigured());
    smtp.Host.clear();
    EXPECT_FALSE(TKVReportSmtpClient(&smtp).IsConfigured());
}

TEST(ReportMail, MessagesConvertBothWays)
{
    TKVReportMailMessage m;
    m.From = {QStringLiteral("de@example.com"), QStringLiteral("Operadora")};
    m.To = {{QStringLiteral("a@example.com"), QString()}, {QStringLiteral("b@example.com"), QString()}};
    m.BCC = {{QStringLiteral("c@example.com"), QString()}};
    m.Subject = QStringLiteral("Balancete");
    m.Body = QStringLiteral("texto<br>");
    m.IsHTML = true;
    // The attachment is just a path here; the test creates no such file.
    m.Attachments = {QStringLiteral("/tmp/RELATORIO.PDF")};
    const TKVMailMessage mail = KVReportMail::ToMailMessage(m);
    EXPECT_EQ(mail.To.size(), 2);
    EXPECT_EQ(mail.From.DisplayName, QStringLiteral("Operadora"));
    EXPECT_TRUE(mail.IsBodyHtml);
    // Guards the index on the next line.
    ASSERT_EQ(mail.Attachments.size(), 1);
    EXPECT_EQ(mail.Attachments[0].FileName, QStringLiteral("/tmp/RELATORIO.PDF"));
    // Converts the already converted message, so a checked field lost in either direction shows up
    // below.
    const TKVReportMailMessage back = KVReportMail::FromMailMessage(mail);
    EXPECT_EQ(back.To.size(), 2u);
    EXPECT_EQ(back.BCC[0].Address, QStringLiteral("c@example.com"));
    EXPECT_EQ(back.Subject, m.Subject);
    EXPECT_EQ(back.Attachments, m.Attachments);
}

} // namespace report_alert_mail_test
