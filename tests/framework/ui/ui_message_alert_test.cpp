/*
 * Checks the message boxes, the alert list window and the global error window as the user meets
 * them: texts, buttons, sizes and returned codes. Calls through KVWindows run inside a
 * ScriptedScope, which supplies queued answers and keeps a history to compare. Tests of the real
 * widgets call TKVWidgetUserInterface or open the window themselves. Where such a call blocks on a
 * dialog, WhenModal is set up first with a lambda that inspects the dialog and then ends it, and
 * the values it stored are checked after the call returns.
 */
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/framework_services.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_alert_list.h"
#include "framework/ui/kv_frm_global_error.h"
#include "framework/ui/kv_widget_user_interface.h"
#include "tests/support/test_locale.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"

#include <QCoreApplication>
#include <QDate>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include "framework/ui/kv_windows_widgets.h"
#include "tests/support/ui/test_child.h"
#include <gtest/gtest.h>

namespace ui_message_alert_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

TEST(KVWindowsMessages, ScriptedAnswersAndDefaults)
{
    ScriptedScope scope;
    // The queued No serves the next question only. The calls after it find nothing queued and get
    // the default, IdOK for MessageBox and 0 for AlertBox with a plain text.
    scope.ui().QueueAnswer(KVMsg::IdNo);
    EXPECT_EQ(KVWindows::MessageBox(QStringLiteral("Continuar?"), QStringLiteral("Pergunta"), 0x24), KVMsg::IdNo);
    EXPECT_EQ(KVWindows::MessageBox(QStringLiteral("Aviso"), QStringLiteral("Atenção")), KVMsg::IdOK);
    // Flags left out by the caller differ by overload: a single text is recorded with 0x30, a list
    // of lines with 0.
    EXPECT_EQ(scope.ui().History().back().flags, 0x30);
    EXPECT_EQ(KVWindows::MessageBox(QStringList{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("c")),
              KVMsg::IdOK);
    // The list overload joins its items with a carriage return and line feed, so "a" and "b"
    // arrive as one text.
    EXPECT_EQ(scope.ui().History().back().text, QStringLiteral("a\r\nb"));
    EXPECT_EQ(scope.ui().History().back().flags, 0);
    EXPECT_EQ(KVWindows::AlertBox(QStringLiteral("texto")), 0);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(scope.ui().History().back().flags, 0x30);
}

TEST(KVWindowsMessages, AlertBoxDefaultsAndErrorsBlock)
{
    ScriptedScope scope;
    TKVAlertList list;
    list.AddWarning(QStringLiteral("aviso"));
    // With warnings only, the box can be accepted. The same list gets an error added below, and
    // from then on the result is IdCancel.
    EXPECT_EQ(KVWindows::AlertBox(list), KVMsg::IdOK);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Erros e Avisos"));
    list.AddError(QStringLiteral("erro"));
    scope.ui().QueueAnswer(KVMsg::IdOK); // even a script that presses OK cannot pass an error
    EXPECT_EQ(KVWindows::AlertBox(list, QStringLiteral("Operadora X")), KVMsg::IdCancel);
}

TEST(KVWindowsMessages, ValidNameFileAndThemeNames)
{
    EXPECT_EQ(KVWindows::ValidNameFile(QString()), QStringLiteral("O Arquivo não foi informado."));
    EXPECT_EQ(KVWindows::ValidNameFile(QStringLiteral("/nao/existe/arquivo.txt")),
              QStringLiteral("Arquivo não encontrado."));
    // An empty result means the name is valid. The running test program is a file sure to exist,
    // so no fixture is needed.
    EXPECT_EQ(KVWindows::ValidNameFile(QCoreApplication::applicationFilePath()), QString());
    EXPECT_EQ(KVWindows::ThemeNameToTheme(QStringLiteral("vtBlack")), KVWindows::TKVVisualTheme::vtBlack);
    // Both directions have a fallback instead of failing: an unknown name gives vtNative, and a
    // number outside the known themes gives a fixed name.
    EXPECT_EQ(KVWindows::ThemeNameToTheme(QStringLiteral("qualquer")), KVWindows::TKVVisualTheme::vtNative);
    EXPECT_EQ(KVWindows::ThemeToThemeName(KVWindows::TKVVisualTheme::vtGreen), QStringLiteral("vtGreen"));
    EXPECT_EQ(KVWindows::ThemeToThemeName(static_cast<KVWindows::TKVVisualTheme>(42)), QStringLiteral("tmNative"));
    EXPECT_EQ(KVWindows::ThemeSkinName(KVWindows::TKVVisualTheme::vtBlue), QStringLiteral("Office2010Blue"));
}

TEST(KVWindowsMessages, DefaultFormatsAreBrazilian)
{
    LocaleGuard locale; // the call below sets the default
    KVWindows::SetDefaultFormatDate();
    // A QLocale built without arguments takes the default locale, so these two lines read what
    // SetDefaultFormatDate has just set: point for thousands, comma for decimals, day before
    // month.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(QLocale().toString(QDate(2024, 12, 31), QLocale::ShortFormat), QStringLiteral("31/12/2024"));
}

TEST(KVWindowsMessages, OpenDialogFilterPairs)
{
    // The input alternates label and pattern between bars. Each pair becomes "label (pattern)" and
    // the pairs are joined with ";;", the form Qt's file dialogs expect.
    EXPECT_EQ(KVWindows::FilterToDialogFilter(QStringLiteral("Texto|*.txt|Todos|*.*")),
              QStringLiteral("Texto (*.txt);;Todos (*.*)"));
    // Several patterns in one pair are parted by semicolons on input and by spaces on output. The
    // label is kept as it is, so its own parentheses stay in front of the added ones.
    EXPECT_EQ(KVWindows::FilterToDialogFilter(QStringLiteral("Imagem JPEG(*.jpeg;*.jpg)|*.jpeg;*.jpg")),
              QStringLiteral("Imagem JPEG(*.jpeg;*.jpg) (*.jpeg *.jpg)"));
    ScriptedScope scope;
    EXPECT_TRUE(KVWindows::OpenDialog().isEmpty()); // cancelled
}

TEST(WidgetMessageBox, PortugueseButtonsAndAnswer)
{
    TKVWidgetUserInterface ui;
    QString yesText;
    // Set up before the call because MessageBox does not return until the box is answered. The
    // button text is copied out while the box is open.
    WhenModal([&yesText](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        yesText = box->button(QMessageBox::Yes)->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ui.MessageBox(QStringLiteral("Deseja continuar?"), QStringLiteral("Pergunta"), 0x24), KVMsg::IdNo);
    EXPECT_FALSE(yesText.isEmpty());
}

TEST(WidgetMessageBox, AShortMessageWithALongTitleShowsTheWholeTitle)
{
    // Qt may add the display name to window titles, which makes the title to be fitted longer
    // still than the caption passed below.
    QApplication::setApplicationDisplayName(QStringLiteral("KELVORA DIOPS"));
    TKVWidgetUserInterface ui;
    int width = 0, needed = 0;
    WhenModal([&](QWidget *w) {
        // After the box has sized itself.
        QTimer::singleShot(0, w, [&, w] {
            // Both values are taken before the click, since the click ends the box.
            width = w->width();
            needed = KVWindows::TitleWidth(w);
            qobject_cast<QMessageBox *>(w)->button(QMessageBox::No)->click();
        });
    });
    ui.MessageBox(QStringLiteral("Deseja abrir outra?"),
                  QStringLiteral("Já existe uma instância em execução"),
                  KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2);
    // Guards the next check: with both values still at their initial 0, 0 >= 0 would pass without
    // anything having been measured.
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed);
    // The display name is global to the application, so it is cleared for the tests that follow.
    QApplication::setApplicationDisplayName(QString());
}

TEST(WidgetMessageBox, TheTitleStaysWholeWhenTheBoxSizesItselfAgain)
{
    QApplication::setApplicationDisplayName(QStringLiteral("DIOPS"));
    // Clears the global display name however the test is left.
    const auto restore = qScopeGuard([] { QApplication::setApplicationDisplayName(QString()); });
    // A theme or font change, and each layout request a real display sends after the
    // show, make the box compute its size anew.
    for (const QEvent::Type again : {QEvent::StyleChange, QEvent::LayoutRequest}) {
        // Puts the event type in any failure message, so the two passes can be told apart.
        SCOPED_TRACE(again);
        TKVWidgetUserInterface ui;
        int width = 0, needed = 0;
        WhenModal([&](QWidget *w) {
            QTimer::singleShot(0, w, [&, w] {
                QEvent mudanca(again);
                // sendEvent handles the event before it returns, so the width read next is the one
                // after the new layout. It takes no ownership, which is why the event can live on
                // the stack.
                QApplication::sendEvent(w, &mudanca);
                width = w->width();
                needed = KVWindows::TitleWidth(w);
                qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
            });
        });
        ui.MessageBox(
            QStringLiteral("Feito."), QStringLiteral("Já existe uma instância em execução"), KVMsg::IconWarning);
        EXPECT_GT(needed, 0);
        EXPECT_GE(width, needed);
    }
}

namespace {
// Whether the box shows its whole text and its buttons: the text label as tall as its
// text needs at its width, every button inside the box.
QString WhatDoesNotFit(QMessageBox *box)
{
    // Returns the first thing that is cut off, or an empty string when all fits, so a failed
    // comparison prints the reason. The label is found by the object name Qt gives to the text of
    // a QMessageBox.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label || !label->isVisible())
        return QStringLiteral("no text");
    // The height a wrapped text needs depends on the width the label really got. A label that does
    // not wrap has no such relation, and its size hint serves instead.
    const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (label->height() < needed)
        return QStringLiteral("text %1 < %2").arg(label->height()).arg(needed);
    // mapTo turns the label's own origin into box coordinates; without it the two rectangles could
    // not be compared.
    if (!box->rect().contains(QRect(label->mapTo(box, QPoint()), label->size())))
        return QStringLiteral("text outside the box");
    for (QAbstractButton *b : box->buttons())
        if (!b->isVisible() || !box->rect().contains(QRect(b->mapTo(box, QPoint()), b->size())))
            return QStringLiteral("button %1 outside the box").arg(b->text());
    return QString();
}
} // namespace

TEST(WidgetMessageBox, ABoxAlwaysFitsItsTextAndButtons)
{
    // A send's answer: a long reply of the server, then the question.
    const QString resposta = QStringLiteral("Arquivo recebido com sucesso. Protocolo 2026050000123. ").repeated(12) +
                             QStringLiteral("\r\n\r\nDeseja visualizar o recibo de entrega ?");
    // The reply is 55 characters repeated 12 times, 660 in all before the question, so the text
    // has to wrap over many lines.
    TKVWidgetUserInterface ui;
    QString aoMostrar, depoisDeApertado, tamanho;
    WhenModal([&](QWidget *w) {
        QTimer::singleShot(0, w, [&, w] {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            aoMostrar = WhatDoesNotFit(box);
            // Squashed as a window manager or a late event left it: the next layout
            // request gives it back the size of its text.
            box->setFixedSize(368, 30);
            QEvent pedido(QEvent::LayoutRequest);
            QApplication::sendEvent(box, &pedido);
            depoisDeApertado = WhatDoesNotFit(box);
            // Kept only for the failure message: the size tells how far the box recovered.
            tamanho = QStringLiteral("%1x%2").arg(box->width()).arg(box->height());
            // Last, because the click ends the modal call; both measurements must be stored by
            // then.
            box->button(QMessageBox::No)->click();
        });
    });
    EXPECT_EQ(ui.MessageBox(resposta, QStringLiteral("Arquivo enviado"), KVMsg::IconInformation | KVMsg::YesNo),
              KVMsg::IdNo);
    EXPECT_EQ(aoMostrar, QString());
    EXPECT_EQ(depoisDeApertado, QString()) << tamanho.toStdString();
}

TEST(WidgetMessageBox, TheSecondButtonIsTheDefaultWhenAskedSoThatEnterAnswersNo)
{
    TKVWidgetUserInterface ui;
    bool padraoNao = false;
    WhenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        padraoNao = box->defaultButton() == box->button(QMessageBox::No);
        // Return presses the default button of a dialog, so the No expected below comes from the
        // key and not from a click on a given button.
        SendKey(box, Qt::Key_Return);
    });
    EXPECT_EQ(ui.MessageBox(QStringLiteral("Deseja excluir?"),
                            QStringLiteral("Excluir"),
                            KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2),
              KVMsg::IdNo);
    EXPECT_TRUE(padraoNao);
}

namespace {
// One list to build and the button states it must lead to: OK depends on there being no errors,
// printing on there being anything to print.
struct AlertCase {
    int errors;
    int warnings;
    bool okEnabled;
    bool printEnabled;
};
} // namespace

TEST(AlertListWindow, CountsAndButtons)
{
    // An empty list can be accepted but not printed, three warnings allow both, and one error
    // among four warnings blocks OK while its five rows can still be printed.
    for (const AlertCase &c :
         {AlertCase{0, 0, true, false}, AlertCase{0, 3, true, true}, AlertCase{1, 4, false, true}}) {
        TKVAlertList list;
        for (int i = 0; i < c.warnings; ++i)
            list.AddWarning(QStringLiteral("aviso %1").arg(i));
        for (int i = 0; i < c.errors; ++i)
            list.AddError(QStringLiteral("erro %1").arg(i));
        TKVFrmAlertList window;
        // The window is given the address of the list, which is declared before it and so is
        // destroyed after it.
        window.SetAlertlist(&list);
        window.show();
        EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblErrorsCount"))->text(), QString::number(c.errors));
        EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblWarningsCount"))->text(), QString::number(c.warnings));
        EXPECT_EQ(Child<QPushButton>(window, QStringLiteral("btnOk"))->isEnabled(), c.okEnabled);
        EXPECT_EQ(Child<QPushButton>(window, QStringLiteral("btnImprimir"))->isEnabled(), c.printEnabled);
        // Stops the test on a mismatch, because the loop below uses the row number as an index
        // into the list.
        ASSERT_EQ(Child<QStandardItemModel>(window, QStringLiteral("tbTemp"))->rowCount(), c.errors + c.warnings);
        // Rows keep the list order with the picture of their kind.
        for (int r = 0; r < Child<QStandardItemModel>(window, QStringLiteral("tbTemp"))->rowCount(); ++r) {
            EXPECT_EQ(Child<QStandardItemModel>(window, QStringLiteral("tbTemp"))
                          ->item(r, TKVFrmAlertList::colDescricao)
                          ->text(),
                      list.At(r).Text);
            // The picture's kind is also stored as a number under UserRole, 0 for an error and 1
            // otherwise, which lets it be checked without comparing images.
            EXPECT_EQ(Child<QStandardItemModel>(window, QStringLiteral("tbTemp"))
                          ->item(r, TKVFrmAlertList::colImagem)
                          ->data(Qt::UserRole)
                          .toInt(),
                      list.At(r).AlertType == TAlertType::atError ? 0 : 1);
        }
        // The error code has a column of its own in the model, but the view does not show it.
        EXPECT_TRUE(Child<QTableView>(window, QStringLiteral("cxGridAlertListView"))
                        ->isColumnHidden(TKVFrmAlertList::colCodigoErro));
        window.close();
    }
}

TEST(AlertListWindow, EveryRowCarriesItsWholeTextAsTooltip)
{
    // Rows are 36 pixels high: a long alert is cut with "…" and only its tooltip shows
    // the rest, line breaks and characters that mean something in HTML included.
    TKVAlertList list;
    QString longo = QStringLiteral("O saldo da conta 411111019 diverge do Balancete ");
    // Starts at 48 characters and adds 55 each time: ten rounds give 598, still short, so it ends
    // at 653, or 656 with the closing "fim". That last word shows whether the end of the text got
    // through.
    while (longo.size() < 600)
        longo += QStringLiteral("e a descrição continua muito além da largura da janela ");
    list.AddError(longo + QStringLiteral("fim"));
    // Has "<", "&", quotes and a line break, which would be lost or misread if the text went into
    // the tooltip's HTML unescaped.
    list.AddWarning(QStringLiteral("Valor < 0 & \"R$\"\r\nDetalhe: segunda linha"));
    TKVFrmAlertList window;
    window.SetAlertlist(&list);
    window.show();
    auto *model = Child<QStandardItemModel>(window, QStringLiteral("tbTemp"));
    ASSERT_EQ(model->rowCount(), 2);
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c : {int(TKVFrmAlertList::colImagem), int(TKVFrmAlertList::colDescricao)}) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QString tooltip = model->item(r, c)->toolTip();
            // Rich text shown as it is: as wide as its longest line, not narrowed.
            EXPECT_TRUE(Qt::mightBeRichText(tooltip));
            // The closing quote is part of the match, so "pre-wrap" would not pass.
            EXPECT_TRUE(tooltip.contains(QStringLiteral("white-space:pre'"))) << tooltip.toStdString();
            // Parsing the tooltip gives back the text as it is displayed, with tags removed and
            // escaped characters restored, so the checks below do not depend on the markup.
            QTextDocument shown;
            shown.setHtml(tooltip);
            const QStringList lines = shown.toPlainText().split(QLatin1Char('\n'));
            for (const QString &line : lines)
                EXPECT_LE(line.size(), 100) << line.toStdString();
            // Breaks added for wrapping and breaks of the original text must not count as
            // differences. Joining with spaces and simplifying turns each run of white space into
            // one space on both sides, leaving only the words to compare.
            EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), QString(list.At(r).Text).simplified());
        }
    // The long alert is broken into lines; the text's own line break is kept.
    QTextDocument longa, quebrada;
    longa.setHtml(model->item(0, TKVFrmAlertList::colDescricao)->toolTip());
    quebrada.setHtml(model->item(1, TKVFrmAlertList::colDescricao)->toolTip());
    // 656 characters at no more than 100 a line need at least seven lines, hence six breaks; five
    // leaves a little room.
    EXPECT_GE(longa.toPlainText().count(QLatin1Char('\n')), 5);
    // The original "\r\n" must show as exactly one line break, with no empty line and no stray
    // carriage return.
    EXPECT_EQ(quebrada.toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Valor < 0 & \"R$\""), QStringLiteral("Detalhe: segunda linha")}));
    window.close();
}

TEST(AlertListWindow, ErrorsBlockOkAndWarningsCanBeAccepted)
{
    TKVWidgetUserInterface ui;
    TKVAlertList warnings;
    warnings.AddWarning(QStringLiteral("só um aviso"));
    WhenModal([](QWidget *w) { Child<QPushButton>(w, QStringLiteral("btnOk"))->click(); });
    EXPECT_EQ(ui.AlertBox(warnings, {}, {}, {}, true), KVMsg::IdOK);

    TKVAlertList errors;
    errors.AddWarning(QStringLiteral("aviso"));
    errors.AddError(QStringLiteral("erro impeditivo"));
    WhenModal([](QWidget *w) {
        // The cast relies on AlertBox opening a TKVFrmAlertList as its modal window.
        auto *window = static_cast<TKVFrmAlertList *>(w);
        Child<QPushButton>(*window, QStringLiteral("btnOk"))->click(); // disabled: nothing happens
        EXPECT_TRUE(window->isVisible());
        // Closing the window is what ends the modal call here, and it counts as a cancel.
        window->close();
    });
    EXPECT_EQ(ui.AlertBox(errors, {}, {}, {}, false), KVMsg::IdCancel);
}

TEST(AlertListWindow, PrintGoesToTheRegisteredService)
{
    ScriptedScope scope;
    TKVAlertList list;
    list.AddWarning(QStringLiteral("aviso"));
    TKVFrmAlertList window;
    window.SetAlertlist(&list);
    window.SetReportTitle(QStringLiteral("Operadora Teste"));
    window.show();
    Child<QPushButton>(window, QStringLiteral("btnImprimir"))->click(); // no report engine yet: a clear message
    ASSERT_FALSE(scope.ui().History().empty());
    EXPECT_TRUE(scope.ui().LastText().contains(QStringLiteral("não está disponível")));

    QString printedTitle;
    // A value no list can have, so the 1 expected later can come only from the registered
    // function.
    int printedCount = -1;
    // The function holds references to the two locals above, so it must be unregistered before
    // they go out of scope.
    KVServiceRegistry::Register(KVFrameworkServices::ImprimirAlertas, [&](const TKVAlertList &l, const QString &title) {
        printedTitle = title;
        printedCount = l.Count();
    });
    // The same window, opened before the registration, now reaches the service, so it is looked up
    // at each click and not when the window is built.
    Child<QPushButton>(window, QStringLiteral("btnImprimir"))->click();
    EXPECT_EQ(printedTitle, QStringLiteral("Operadora Teste"));
    EXPECT_EQ(printedCount, 1);
    KVServiceRegistry::Unregister(KVFrameworkServices::ImprimirAlertas);
    window.close();
}

TEST(GlobalErrorWindow, PlaceholdersSendButtonAndFailedSend)
{
    ScriptedScope scope;
    {
        TKVFrmGlobalError window;
        window.SetMSGErro(QStringLiteral("linha 1\nlinha 2"));
        window.show();
        // Sending depends on SetClientSMTP, which this first window never gets. The second window
        // below gets one, and its button works.
        EXPECT_FALSE(Child<QPushButton>(window, QStringLiteral("btnOK"))->isEnabled()); // no mail client given
        EXPECT_EQ(Child<QPushButton>(window, QStringLiteral("btnCancel"))->text(), QStringLiteral("&Não Enviar"));
        // The placeholders in the label texts must have been replaced by the time the window is
        // shown.
        EXPECT_FALSE(
            Child<QLabel>(window, QStringLiteral("cxLabel2"))->text().contains(QStringLiteral("%NOMEEMPRESA%")));
        EXPECT_FALSE(
            Child<QLabel>(window, QStringLiteral("cxLabel3"))->text().contains(QStringLiteral("%NOMEAPLICATIVO%")));
        EXPECT_EQ(Child<QPlainTextEdit>(window, QStringLiteral("memoError"))->toPlainText(),
                  QStringLiteral("linha 1\nlinha 2"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Ocorreu um Problema"));
    }
    TKVFrmGlobalError window;
    QString subject;
    // Returning false plays a failed send. The subject is kept to show that the function was
    // called at all.
    window.SetClientSMTP([&subject](const QString &s, const QString &) {
        subject = s;
        return false;
    });
    WhenModal([](QWidget *w) { Child<QPushButton>(w, u"btnOK"_s)->click(); });
    // A failed send still closes the window with mrOk; the failure reaches the user only as a
    // separate message, which the scope records instead of opening a second dialog.
    EXPECT_EQ(window.exec(), KVModalResult::mrOk);
    EXPECT_TRUE(subject.startsWith(QStringLiteral("Erro de sistema ")));
    EXPECT_EQ(scope.ui().LastText(), QStringLiteral("Ocorreu um erro ao tentar enviar o Relatório de erros."));
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Erro ao enviar"));
}

} // namespace ui_message_alert_test
