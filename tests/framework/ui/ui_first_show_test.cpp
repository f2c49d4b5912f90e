/*
 * Checks when a form runs its once-only work: after its first show event, not again on later
 * shows, and for a docked form only once the panel around it appears. A recording subclass logs
 * show events and that work in one list, and the tests let the event loop run before they compare
 * the order.
 */
#include "framework/ui/kv_frm_form.h"

#include <QApplication>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui_first_show_test {

namespace {

// Notes what ran, in order: its own showEvent and the once-only work.
class Recorded : public TKVfrmForm {
public:
    QStringList ran;

protected:
    void showEvent(QShowEvent *event) override
    {
        // The entry is added after the base handler returns. Were FirstShow called inside that
        // handler, "first" would come before "show" in the list.
        TKVfrmForm::showEvent(event);
        ran << QStringLiteral("show");
    }
    void FirstShow() override { ran << QStringLiteral("first"); }
};

} // namespace

TEST(FirstShow, RunsOnceAfterTheFirstShowEvent)
{
    Recorded form;
    EXPECT_TRUE(form.ran.isEmpty()) << "nothing runs before the window is shown";
    form.show();
    QApplication::processEvents();
    form.hide();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.ran, QStringList({QStringLiteral("show"), QStringLiteral("first"), QStringLiteral("show")}));
    form.hide();
}

TEST(FirstShow, ADockedFormRunsItWhenItsPanelIsShown)
{
    QWidget panel;
    auto *form = new Recorded;
    form->setParent(&panel, Qt::Widget);
    (new QVBoxLayout(&panel))->addWidget(form);
    // A child of a hidden parent gets no show event yet; it comes with the panel's.
    form->show();
    EXPECT_TRUE(form->ran.isEmpty()) << "a hidden panel shows nothing";
    panel.show();
    QApplication::processEvents();
    EXPECT_EQ(form->ran, QStringList({QStringLiteral("show"), QStringLiteral("first")}));
}

} // namespace ui_first_show_test
