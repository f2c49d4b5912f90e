/*
 * Drives the progress window as an observer of a TSubject, offscreen of any real operation. Data
 * goes one way through SubjectInfo: a test fills the record, calls NotifyObservers, and reads the
 * labels and bars back from the child widgets by name. The user's cancel goes the other way, and
 * the tests read it from the same record after a further notification. The remaining tests need no
 * subject: they check the layout heights, the Esc key, the disabling of other windows, and the
 * plain processing window.
 */
#include "framework/files/kv_patterns.h"
#include "framework/ui/frm_processando.h"
#include "framework/ui/kv_frm_progress.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace ui_progress_test {

using namespace diops::test;

TEST(ProgressWindow, CancelQuestionReachesTheSubject)
{
    ScriptedScope scope;
    TSubject operation;
    auto *window = new TKVFrmProgress();
    window->show();
    operation.AddObserver(window);

    // The answer has to be queued before the click, because click() runs the handler at once and
    // the question is asked inside it.
    scope.ui().QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(*window, QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(scope.ui().History().back().text, QStringLiteral("Deseja cancelar o processo ?"));
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Cancelar"));
    EXPECT_EQ(scope.ui().History().back().flags, 0x24);
    // A round of notification follows the No, so the flag is checked after the window has had its
    // chance to report. The button stays enabled and the question can be asked again.
    operation.NotifyObservers();
    EXPECT_FALSE(operation.SubjectInfo().UserCanceled);
    EXPECT_TRUE(Child<QPushButton>(*window, QStringLiteral("btnCancel"))->isEnabled());

    scope.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(*window, QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(scope.ui().LastText(), QStringLiteral("Processo cancelado pelo usuário."));
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Cancelado"));
    EXPECT_FALSE(Child<QPushButton>(*window, QStringLiteral("btnCancel"))->isEnabled());
    operation.NotifyObservers();
    EXPECT_TRUE(operation.SubjectInfo().UserCanceled);
    // The subject outlives the window here, so the window leaves the list of observers before it
    // is deleted.
    operation.DeleteObserver(window);
    delete window;
}

TEST(ProgressWindow, FollowsTheSubjectAndKeepsBlankTextOut)
{
    TSubject operation;
    TKVFrmProgress window;
    window.ShowVarText = true;
    window.ShowProgressGlobal = true;
    window.show();
    operation.AddObserver(&window);
    // This is a reference to the subject's own record: later writes to info reach the window at
    // the next NotifyObservers, with nothing to hand back.
    TSubjectInfo &info = operation.SubjectInfo();
    info.Max = 10;
    info.Position = 4;
    info.Text = QStringLiteral("Importando");
    info.VarText = QStringLiteral("registro 4");
    info.GlobalMax = 3;
    info.GlobalPosition = 1;
    info.GlobalText = QStringLiteral("Arquivo 1 de 3");
    operation.NotifyObservers();
    EXPECT_EQ(Child<QProgressBar>(window, QStringLiteral("progressBar"))->maximum(), 10);
    EXPECT_EQ(Child<QProgressBar>(window, QStringLiteral("progressBar"))->value(), 4);
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblFixedText"))->text(), QStringLiteral("Importando"));
    EXPECT_TRUE(Child<QLabel>(window, QStringLiteral("lblFixedText"))->isVisible());
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblVarText"))->text(), QStringLiteral("registro 4"));
    // The variable text starts 5 pixels after the fixed label ends: a fixed label at x 10 and 60
    // wide puts it at x 75.
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblVarText"))->x(),
              Child<QLabel>(window, QStringLiteral("lblFixedText"))->x() +
                  Child<QLabel>(window, QStringLiteral("lblFixedText"))->width() + 5);
    EXPECT_EQ(Child<QProgressBar>(window, QStringLiteral("progressBarGlobal"))->maximum(), 3);
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblGlobalFixedText"))->text(), QStringLiteral("Arquivo 1 de 3"));

    // Text made only of spaces leaves the old label in place. The position moves from 4 to 5 in
    // the same round, which proves that the notification was handled and only the text was passed
    // over.
    info.Text = QStringLiteral("   ");
    info.Position = 5;
    operation.NotifyObservers();
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblFixedText"))->text(), QStringLiteral("Importando"));
    EXPECT_EQ(Child<QProgressBar>(window, QStringLiteral("progressBar"))->value(), 5);
    operation.DeleteObserver(&window);
}

TEST(ProgressWindow, LayoutHeightsCancelPanelAndEsc)
{
    struct Case {
        bool animate, progress, global;
        int height;
    };
    // From a full 277, a window without the animation loses 78 and one with it loses 15. Another
    // 53 goes unless both bars are shown, whichever is missing. The results are 146, 209, 262 and
    // 146.
    for (const Case &c : {Case{false, true, false, 277 - 78 - 53},
                          Case{true, true, false, 277 - 53 - 15},
                          Case{true, true, true, 277 - 15},
                          Case{false, false, true, 277 - 78 - 53}}) {
        TKVFrmProgress window;
        window.ShowAnimateImage = c.animate;
        window.ShowProgress = c.progress;
        window.ShowProgressGlobal = c.global;
        // The returned height includes the frame, while height() is the client area, hence the
        // kFrameHeight taken off in the next check.
        EXPECT_EQ(window.SetProgressInformation(), c.height);
        EXPECT_EQ(window.height(), c.height - TKVFrmProgress::kFrameHeight);
        // The window is not shown in this loop, so isVisible() would be false for each child.
        // isVisibleTo() tells whether the header would appear with its window.
        EXPECT_EQ(Child<QWidget>(window, QStringLiteral("PHeader"))->isVisibleTo(&window), !c.animate);
    }
    // QPointer turns null if the window is deleted, so the check after Esc fails cleanly instead
    // of touching freed memory.
    QPointer<TKVFrmProgress> window = new TKVFrmProgress();
    window->CanCancel = false;
    window->TitleText = QStringLiteral("Importando dados");
    window->show();
    EXPECT_FALSE(Child<QWidget>(*window, QStringLiteral("panelCancel"))->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importando dados"));
    SendKey(window, Qt::Key_Escape);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible()); // Esc never closes a progress window
    delete window;
}

TEST(ProgressWindow, ModalModeDisablesAndGivesBackTheOtherWindows)
{
    QWidget main;
    main.show();
    // Disabled before modal mode starts, this window must still be disabled when it ends: only
    // windows that modal mode itself disabled are enabled again.
    QWidget alreadyDisabled;
    alreadyDisabled.setEnabled(false);
    alreadyDisabled.show();
    {
        TKVFrmProgress window;
        window.EnableModalMode();
        window.show();
        EXPECT_FALSE(main.isEnabled());
        EXPECT_TRUE(window.isEnabled());
        window.DisableModalMode();
        EXPECT_TRUE(main.isEnabled());
        EXPECT_FALSE(alreadyDisabled.isEnabled());
        window.EnableModalMode();
        EXPECT_FALSE(main.isEnabled());
    } // freed while modal mode is on: the program comes back
    EXPECT_TRUE(main.isEnabled());
}

TEST(ProgressWindow, PlainProcessingWindow)
{
    TFrmProcessando window;
    // The bar is set directly, without a subject or a notification, and timer1 must not be running
    // on a new window.
    Child<QProgressBar>(window, QStringLiteral("progressBar"))->setMaximum(4);
    Child<QProgressBar>(window, QStringLiteral("progressBar"))->setValue(2);
    window.setWindowTitle(QStringLiteral("Criando Plano de Contas IN-46..."));
    EXPECT_EQ(Child<QProgressBar>(window, QStringLiteral("progressBar"))->value(), 2);
    EXPECT_FALSE(Child<QTimer>(window, QStringLiteral("timer1"))->isActive());
    EXPECT_EQ(window.size(), QSize(537, 100));
}

} // namespace ui_progress_test
