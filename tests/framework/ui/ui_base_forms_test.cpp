#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_frm_dialog.h"
#include "framework/ui/kv_frm_dialog_wh.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_main.h"
#include "framework/ui/kv_frm_splash.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/report/kv_frm_fast_report.h"
#include <QLayout>
#include "framework/system/kv_exception.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ui_base_forms_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

class ThreeEdits : public TKVfrmForm {
public:
    ThreeEdits()
    {
        auto *l = new QVBoxLayout(this);
        for (QLineEdit **e : {&a, &b, &c}) {
            *e = new QLineEdit(this);
            l->addWidget(*e);
        }
    }
    QLineEdit *a = nullptr, *b = nullptr, *c = nullptr;
};

class RoutedDialog : public TKVfrmDialog {
    Q_OBJECT
};

class RoutedBorderless : public TKVfrmForm {
    Q_OBJECT
public:
    RoutedBorderless() { setWindowFlags(Qt::FramelessWindowHint); }
};

} // namespace

TEST(BaseForm, EnterAndArrowsMoveFocusAndEnterIsSwallowed)
{
    ThreeEdits form;
    form.show();
    form.a->setFocus();
    ASSERT_EQ(form.focusWidget(), form.a);

    SendKey(form.a, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.b);
    SendKey(form.b, Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.c);
    SendKey(form.c, Qt::Key_Down); // wraps around
    EXPECT_EQ(form.focusWidget(), form.a);
    SendKey(form.a, Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.c);

    // Enter with the arrows off: swallowed, focus stays, no character typed.
    form.SetKeyArrow(false);
    SendKey(form.c, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(form.focusWidget(), form.c);
    EXPECT_TRUE(form.c->text().isEmpty());
    form.close();
}

TEST(BaseForm, TheKeyRulesReachControlsPlacedAfterTheFormWasBuilt)
{
    ThreeEdits form;
    form.show();
    // A control added to the shown form, and a panel built apart with its own
    // controls, then placed in the form.
    auto *added = new QLineEdit(&form);
    form.layout()->addWidget(added);
    auto *panel = new QWidget();
    auto *inner = new QVBoxLayout(panel);
    auto *deep = new QLineEdit(new QWidget(panel));
    inner->addWidget(deep->parentWidget());
    form.layout()->addWidget(panel);
    added->show();
    panel->show();

    form.c->setFocus();
    SendKey(form.c, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), added);
    SendKey(added, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), deep);
    SendKey(deep, Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), added);
    deep->setFocus();
    SendKey(deep, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(BaseForm, KeysOfAnotherWindowAreLeftToIt)
{
    ThreeEdits form;
    form.show();
    QWidget other;
    auto *l = new QVBoxLayout(&other);
    auto *first = new QLineEdit(&other);
    auto *second = new QLineEdit(&other);
    l->addWidget(first);
    l->addWidget(second);
    other.show();
    first->setFocus();
    SendKey(first, Qt::Key_Return);
    SendKey(first, Qt::Key_Escape);
    EXPECT_EQ(other.focusWidget(), first);
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(form.isVisible());
}

TEST(BaseForm, AClosedFormIsFreedOnlyWhenItsOpenerAskedSo)
{
    // Owned by the test: closing hides it, the owner frees it once.
    {
        ThreeEdits kept;
        kept.show();
        kept.a->setFocus();
        SendKey(kept.a, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(kept.isVisible());
        WhenModal([](QWidget *w) { w->close(); });
        EXPECT_EQ(kept.exec(), KVModalResult::mrCancel); // runs again, and is not freed by it
    }
    // Owned by a parent: lives as long as the parent.
    QWidget parent;
    QPointer<ThreeEdits> child = new ThreeEdits();
    child->setParent(&parent, Qt::Dialog);
    child->show();
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(child.isNull());
}

TEST(BaseForm, EscClosesAndFreesUnlessKeyEscIsOff)
{
    // Shown the way the view router shows a window without owner.
    QPointer<ThreeEdits> form = new ThreeEdits();
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->a->setFocus();
    form->SetKeyEsc(false);
    SendKey(form->a, Qt::Key_Escape);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());

    form->SetKeyEsc(true);
    SendKey(form->a, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()); // closing frees the window
}

TEST(BaseForm, EscInADockedViewDoesNothing)
{
    // A section shown inside the main window, as the navigation docks it.
    QWidget main;
    main.resize(800, 600);
    auto *panel = new QWidget(&main);
    panel->resize(700, 500);
    main.show();
    QPointer<ThreeEdits> docked = new ThreeEdits();
    KVWindows::ShowFormInPanel(docked, panel, true);
    ASSERT_FALSE(docked->isWindow());
    docked->b->setFocus();
    docked->b->setText(QStringLiteral("digitado"));
    SendKey(docked->b, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(docked.isNull()); // not closed, not freed
    EXPECT_TRUE(docked->isVisible());
    EXPECT_EQ(docked->parentWidget(), panel);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(docked->b->text(), QStringLiteral("digitado"));
    // The same form as a window of its own still closes.
    ThreeEdits window;
    window.show();
    window.a->setFocus();
    SendKey(window.a, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(BaseForm, KeysOfAChildMessageBoxStayWithTheBox)
{
    ThreeEdits form;
    form.show();
    QMessageBox box(QMessageBox::Question,
                    QStringLiteral("Pergunta"),
                    QStringLiteral("Continuar?"),
                    QMessageBox::Yes | QMessageBox::No,
                    &form);
    WhenModal([](QWidget *w) {
        auto *b = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(b, nullptr);
        SendKey(b->button(QMessageBox::No), Qt::Key_Escape);
    });
    EXPECT_EQ(box.exec(), QMessageBox::No); // Esc answered the box...
    EXPECT_TRUE(form.isVisible());          // ...and did not close the form behind it
    form.close();
}

TEST(BaseForm, ModalEscReturnsCancel)
{
    ThreeEdits form;
    WhenModal([](QWidget *w) {
        auto *f = static_cast<ThreeEdits *>(w);
        f->a->setFocus();
        SendKey(f->a, Qt::Key_Escape);
    });
    EXPECT_EQ(form.exec(), KVModalResult::mrCancel);
}

TEST(BaseForm, CentredOnWorkAreaUnlessDocked)
{
    {
        ThreeEdits form;
        form.show();
        const QRect area = form.screen()->availableGeometry();
        const QPoint centre = form.frameGeometry().center();
        EXPECT_LE(std::abs(centre.x() - area.center().x()), 2);
        EXPECT_LE(std::abs(centre.y() - area.center().y()), 2);
        form.close();
    }

    QWidget panel;
    panel.resize(800, 600);
    auto *docked = new ThreeEdits();
    docked->setParent(&panel, Qt::Widget);
    docked->move(7, 9);
    panel.show();
    docked->show();
    EXPECT_EQ(docked->pos(), QPoint(7, 9));
}

TEST(WindowPlacement, CentredWithinKeepsTheFrameInTheWorkArea)
{
    const QRect area(0, 30, 1280, 770); // a panel along the top
    struct Case {
        QSize frame;
        QRect over;
        QPoint expected;
    };
    const Case cases[] = {
        {{400, 300}, {0, 30, 1280, 770}, {440, 265}},    // on the whole work area
        {{400, 300}, {100, 100, 200, 100}, {0, 30}},     // an origin at the top-left: not above the panel
        {{400, 300}, {1100, 700, 200, 100}, {880, 500}}, // at the bottom-right: not past the edges
        {{1400, 900}, {0, 30, 1280, 770}, {0, 30}},      // larger than the area: its title bar stays inside
        {{200, 100}, {500, 400, 300, 200}, {550, 450}},  // well inside: centred on the origin
    };
    for (const Case &c : cases)
        EXPECT_EQ(KVWindows::CentredWithin(c.frame, c.over, area), c.expected) << c.over.x() << "," << c.over.y();
}

TEST(BaseForm, ADialogOpensCentredOnTheWindowItCameFromWithinTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window the user works in, off the screen's centre.
    QWidget origem;
    origem.setWindowTitle(QStringLiteral("Origem"));
    origem.setGeometry(area.left() + 40, area.top() + 60, 300, 200);
    origem.show();
    origem.activateWindow();

    // Its child dialog, and a dialog without parent opened while it is the active window.
    for (const bool filho : {true, false}) {
        SCOPED_TRACE(filho);
        if (!filho && QApplication::activeWindow() != &origem)
            continue; // no window is active on this platform
        TKVfrmDialog dialog(filho ? &origem : nullptr);
        dialog.resize(220, 120);
        dialog.show();
        EXPECT_LE(std::abs(dialog.frameGeometry().center().x() - origem.frameGeometry().center().x()), 2);
        EXPECT_LE(std::abs(dialog.frameGeometry().center().y() - origem.frameGeometry().center().y()), 2);
        dialog.close();
    }

    // A dialog larger than the room around its origin stays within the work area.
    origem.move(area.left(), area.top());
    TKVfrmDialog grande(&origem);
    grande.resize(area.width() / 2, area.height() / 2);
    grande.show();
    EXPECT_TRUE(area.contains(grande.frameGeometry()))
        << grande.frameGeometry().x() << "," << grande.frameGeometry().y();
    EXPECT_EQ(grande.frameGeometry().topLeft(), area.topLeft());

    // One the window manager put with its title bar above the screen comes back onto it.
    grande.move(area.left() - 50, area.top() - 30);
    EXPECT_TRUE(KVWindows::KeepOnScreen(&grande));
    EXPECT_TRUE(area.contains(grande.frameGeometry()));
    EXPECT_FALSE(KVWindows::KeepOnScreen(&grande)); // already inside: left alone
}

TEST(BaseForm, WindowsGrowToShowTheirWholeTitleAndContents)
{
    // A small fixed-size window whose title is wider than it.
    ThreeEdits fixed;
    fixed.setWindowTitle(QStringLiteral("Versão do Banco de dados do Aplicativo"));
    fixed.setFixedSize(200, 40);
    fixed.show();
    EXPECT_GE(fixed.width(), KVWindows::TitleWidth(&fixed));
    EXPECT_GE(fixed.height(), fixed.layout()->totalMinimumSize().height());
    EXPECT_EQ(fixed.minimumSize(), fixed.maximumSize()); // still fixed
    const QSize shown = fixed.size();
    fixed.close();

    // A window already wide enough keeps its size.
    ThreeEdits wide;
    wide.setWindowTitle(QStringLiteral("Curto"));
    wide.resize(shown.width() + 100, 300);
    wide.show();
    EXPECT_EQ(wide.size(), QSize(shown.width() + 100, 300));
    wide.close();

    // Any dialog of the program, once the shared look is in place (a plain one here).
    TdmUIKV::Create();
    QDialog plain;
    plain.setWindowTitle(QStringLiteral("Filtrar os registros da pesquisa"));
    plain.resize(120, 60);
    plain.show();
    EXPECT_GE(plain.width(), KVWindows::TitleWidth(&plain));
    plain.close();

    // The report's go-to-page dialog: its title is set when it is shown.
    TKVFrmReportGoPage page;
    page.NumTotalPag = 1234;
    page.show();
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Selecionar uma página de 1 a 1234"));
    EXPECT_GE(page.width(), KVWindows::TitleWidth(&page));
    page.close();
}

TEST(BaseForm, DialogButtonsAndHeader)
{
    TKVfrmDialog dialog;
    EXPECT_EQ(Child<QPushButton>(&dialog, QStringLiteral("btnOK"))->text(), QStringLiteral("&OK"));
    EXPECT_EQ(Child<QPushButton>(&dialog, QStringLiteral("btnCancel"))->text(), QStringLiteral("&Cancelar"));
    EXPECT_FALSE(Child<QPushButton>(&dialog, QStringLiteral("btnOK"))->isDefault());
    WhenModal([](QWidget *w) { Child<QPushButton>(w, u"btnOK"_s)->click(); });
    EXPECT_EQ(dialog.exec(), KVModalResult::mrOk);

    auto *wh = new TKVfrmDialogWH();
    wh->SetTextHeader(QStringLiteral("<b>Primeira</b>"));
    wh->SetTextHeader(QStringLiteral("Segunda"));
    EXPECT_EQ(wh->TextHeader(), QStringLiteral("<b>Primeira</b>\nSegunda"));
    EXPECT_FALSE(Child<QLabel>(*wh, QStringLiteral("imgHeader"))->pixmap().isNull());
    wh->SetImageHeader(QStringLiteral("nao_existe32")); // fallback picture, never empty
    EXPECT_FALSE(Child<QLabel>(*wh, QStringLiteral("imgHeader"))->pixmap().isNull());
    wh->SetHeaderHeight(80);
    EXPECT_EQ(Child<QWidget>(*wh, QStringLiteral("PHeader"))->height() == 80 ||
                  Child<QWidget>(*wh, QStringLiteral("PHeader"))->maximumHeight() == 80,
              true);
    delete wh;
}

TEST(BaseForm, TheDialogHeaderGrowsToItsText)
{
    // Three lines, the last one long, in a header asked to be 60 high.
    TKVfrmDialogWH dialog;
    dialog.resize(500, 400);
    dialog.SetTextHeader(QStringLiteral("Para adicionar um novo Trimestre, clique em Novo.<br>"));
    dialog.SetTextHeader(QStringLiteral("Para excluir um Trimestre, selecione-o e clique em Excluir.<br>"));
    dialog.SetTextHeader(QStringLiteral("Para alternar para um Trimestre, selecione-o e clique em Selecionar, ou dê um "
                                        "duplo clique sobre o mesmo"));
    dialog.SetHeaderHeight(60);
    dialog.show();
    QCoreApplication::sendPostedEvents();
    auto *texto = Child<QLabel>(dialog, QStringLiteral("HTMLabel"));
    auto *cabecalho = Child<QWidget>(dialog, QStringLiteral("PHeader"));
    ASSERT_TRUE(texto->hasHeightForWidth());
    EXPECT_GT(texto->heightForWidth(texto->width()) + 10, 60); // more than the asked height needs
    EXPECT_GE(texto->height(), texto->heightForWidth(texto->width()));
    EXPECT_GE(cabecalho->height(), texto->heightForWidth(texto->width()) + 10);

    // A text changed afterwards, as windows replace words in it, and a narrower window.
    texto->setText(texto->text() + QStringLiteral("<br>Uma quarta linha."));
    dialog.resize(420, 420);
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(texto->height(), texto->heightForWidth(texto->width()));

    // A short text keeps the height asked for.
    TKVfrmDialogWH curto;
    curto.SetTextHeader(QStringLiteral("Uma linha."));
    curto.SetHeaderHeight(80);
    curto.show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Child<QWidget>(curto, QStringLiteral("PHeader"))->height(), 80);
}

TEST(MainWindow, CaptionCarriesBuildMarkOnlyForPreRelease)
{
    EXPECT_EQ(TKVFrmMain::MainCaption(QStringLiteral("DIOPS"), QStringLiteral("4.7.6.1"), false),
              QStringLiteral("DIOPS (4.7.6.1)"));
    EXPECT_EQ(TKVFrmMain::MainCaption(QStringLiteral("DIOPS"), QStringLiteral("4.7.6.1"), true),
              QStringLiteral("DIOPS (4.7.6.1) [Build]"));
    // Esc does not close the main window.
    TKVFrmMain main;
    main.show();
    SendKey(&main, Qt::Key_Escape);
    EXPECT_TRUE(main.isVisible());
}

// The program builds its main window right after the splash without taking any message:
// the splash has to be on screen and drawn when showing it returns, not merely shown.
TEST(Splash, IsDrawnWhenShowingItReturns)
{
    struct TContaPinturas : QObject {
        int pinturas = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++pinturas;
            return false;
        }
    } contador;
    TKVfrmSplash splash;
    QPixmap figura(420, 240);
    figura.fill(Qt::darkBlue);
    splash.SetPicture(figura);
    auto *imagem = Child<QLabel>(splash, QStringLiteral("imgSplash"));
    imagem->installEventFilter(&contador);
    splash.MostrarDesenhado();
    EXPECT_TRUE(splash.isVisible());
    ASSERT_TRUE(splash.windowHandle() && splash.windowHandle()->isExposed());
    EXPECT_GE(contador.pinturas, 1);
}

TEST(ViewRouter, LooksUpIgnoringCaseAndLatestRegistrationWins)
{
    KVViewRegistry::RegisterClass<RoutedDialog>(QStringLiteral("TRoutedView"));
    int created = 0;
    KVViewRegistry::RegisterClass(QStringLiteral("troutedview"), [&created] {
        ++created;
        return static_cast<QWidget *>(new RoutedDialog());
    });
    auto router = TKVViewRouter::New();
    WhenModal([](QWidget *w) {
        ASSERT_NE(qobject_cast<RoutedDialog *>(w), nullptr);
        Child<QPushButton>(w, u"btnOK"_s)->click();
    });
    EXPECT_EQ(router->ShowModal(QStringLiteral("TROUTEDVIEW")), KVModalResult::mrOk);
    EXPECT_EQ(created, 1);

    KVViewRegistry::UnRegisterClass(QStringLiteral("TRoutedView"));
    EXPECT_TRUE(KVViewRegistry::IsRegistered(QStringLiteral("troutedView"))); // the first registration remains
    KVViewRegistry::UnRegisterClass(QStringLiteral("TRoutedView"));
    EXPECT_FALSE(KVViewRegistry::IsRegistered(QStringLiteral("TRoutedView")));
}

TEST(ViewRouter, UnknownNameRaisesTheFullMessageAndCreatesNothing)
{
    const int before = QApplication::topLevelWidgets().size();
    TKVViewRouter router;
    try {
        router.Show(QStringLiteral("TNaoRegistrada"));
        FAIL() << "expected an error";
    } catch (const EKVError &e) {
        const QString expected = QStringLiteral(
            "Não foi possível mostrar a View \"TNaoRegistrada\" \r\n\r\nClass TNaoRegistrada not found\r\n\r\n"
            "Atenção:\r\n\r\n1. Verifique se o nome está correto\r\n\r\n"
            "2. Verifique se a mesma foi registrada nas devidas sessões do formulário:\r\n"
            "   initialization \r\n      RegisterClass(TNaoRegistrada)\r\n"
            "   finalization \r\n      UnRegisterClass(TNaoRegistrada)");
        EXPECT_EQ(e.message(), expected);
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST(ViewRouter, ModalBorderlessStaysBorderlessAndDockedFillsPanel)
{
    KVViewRegistry::RegisterClass<RoutedBorderless>(QStringLiteral("TRoutedBorderless"));
    TKVViewRouter router;
    bool frameless = false;
    WhenModal([&frameless](QWidget *w) {
        frameless = w->windowFlags() & Qt::FramelessWindowHint;
        w->close();
    });
    EXPECT_EQ(router.ShowModal(QStringLiteral("tRoutedBorderless")), KVModalResult::mrCancel);
    EXPECT_TRUE(frameless);

    QWidget panel;
    panel.resize(640, 480);
    panel.show();
    router.ShowDocked(QStringLiteral("TRoutedBorderless"), &panel);
    auto docked = panel.findChildren<RoutedBorderless *>();
    ASSERT_EQ(docked.size(), 1);
    EXPECT_FALSE(docked.front()->isWindow());
    EXPECT_EQ(docked.front()->parentWidget(), &panel);
    KVViewRegistry::UnRegisterClass(QStringLiteral("TRoutedBorderless"));
}

TEST(ViewRouter, WhatItShowsIsFreedOnceClosedOrAfterItsModalRun)
{
    std::vector<QPointer<QWidget>> created;
    KVViewRegistry::RegisterClass(QStringLiteral("TRoutedFreed"), [&created] {
        auto *w = new ThreeEdits();
        created.emplace_back(w);
        return static_cast<QWidget *>(w);
    });
    const auto freed = [&created](size_t i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return created.size() > i && created[i].isNull();
    };
    TKVViewRouter router;

    router.Show(QStringLiteral("TRoutedFreed"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_FALSE(freed(0));
    created[0]->close();
    EXPECT_TRUE(freed(0));

    WhenModal([](QWidget *w) { w->close(); });
    EXPECT_EQ(router.ShowModal(QStringLiteral("TRoutedFreed")), KVModalResult::mrCancel);
    EXPECT_TRUE(freed(1));

    QWidget panel;
    router.ShowDocked(QStringLiteral("TRoutedFreed"), &panel);
    EXPECT_FALSE(freed(2));
    KVWindows::FreeFormsPanel(&panel);
    EXPECT_TRUE(freed(2));

    // A window the caller runs itself stays the caller's after closing.
    std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(QStringLiteral("TRoutedFreed"));
    WhenModal([](QWidget *w) { w->close(); });
    dialog->exec();
    EXPECT_FALSE(freed(3));
    KVViewRegistry::UnRegisterClass(QStringLiteral("TRoutedFreed"));
}

} // namespace ui_base_forms_test

#include "ui_base_forms_test.moc"
