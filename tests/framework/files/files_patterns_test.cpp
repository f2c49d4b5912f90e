/*
 * Tests how a subject reports progress and learns of a cancel request. The subject stores position
 * and maximum in its info, NotifyObservers calls the registered observers, and their answer lands
 * in UserCanceled, which the working loop reads after each notification. The subject holds plain
 * pointers, so the tests also pin registration, removal and lifetimes.
 */
#include "framework/files/kv_patterns.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace files_patterns_test {

namespace {

// Counts its updates and gives a fixed answer that a test can change between runs.
struct Observer : IObserver {
    explicit Observer(bool cancel) : cancel(cancel) {}
    void Update(TSubject *subject) override
    {
        ++updates;
        lastPosition = subject->SubjectInfo().Position;
    }
    bool UserCanceled() override { return cancel; }
    bool cancel;
    int updates = 0;
    int lastPosition = -1;
};

// A long operation that stops when its observers ask it to.
struct Operation : TSubject {
    int Run(int items)
    {
        SubjectInfo().Max = items;
        int done = 0;
        for (int i = 1; i <= items; ++i) {
            SubjectInfo().Position = i;
            NotifyObservers();
            // The check stands before the count, so the item at which the user cancels is not
            // counted as done: a cancel at the first of 10 items returns 0.
            if (SubjectInfo().UserCanceled)
                break;
            ++done;
        }
        return done;
    }
};

} // namespace

TEST(Observer, CancelAnswerReachesTheSubject)
{
    Operation op;
    Observer window(false);
    op.AddObserver(&window);
    EXPECT_EQ(op.Run(3), 3);
    EXPECT_EQ(window.updates, 3);
    EXPECT_EQ(window.lastPosition, 3);
    window.cancel = true;
    EXPECT_EQ(op.Run(10), 0);
    EXPECT_TRUE(op.SubjectInfo().UserCanceled);
}

TEST(Observer, AScopedObserverWatchesUntilItsScopeEndsAlsoWhenTheWorkThrows)
{
    Operation op;
    Observer window(false);
    {
        const TScopedObserver watching(op, window);
        EXPECT_EQ(op.ObserverCount(), 1);
        op.Run(2);
    }
    EXPECT_EQ(op.ObserverCount(), 0);
    try {
        const TScopedObserver watching(op, window);
        op.Run(1);
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(op.ObserverCount(), 0);
    // Two updates from the first scope and one from the second; the throw came after the last
    // notification.
    EXPECT_EQ(window.updates, 3);
}

TEST(Observer, LastObserversAnswerStands)
{
    Operation op;
    Observer first(true), second(false);
    op.AddObserver(&first);
    op.AddObserver(&second);
    op.NotifyObservers();
    // Each answer overwrites the one before it, so the first observer's cancel is lost.
    EXPECT_FALSE(op.SubjectInfo().UserCanceled);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 1);
}

TEST(Observer, ListLifecycle)
{
    Operation op;
    EXPECT_FALSE(op.HasObserverList());
    op.SubjectInfo().UserCanceled = true;
    op.NotifyObservers();
    EXPECT_TRUE(op.SubjectInfo().UserCanceled); // nobody answered
    EXPECT_EQ(op.GetObserver(), nullptr);

    Observer a(false), b(false);
    op.AddObserver(&a);
    op.AddObserver(&a);
    // Adding the same observer twice registers it once.
    EXPECT_EQ(op.ObserverCount(), 1);
    op.DeleteObserver(&b);
    EXPECT_EQ(op.ObserverCount(), 1);
    EXPECT_EQ(op.GetObserver(), &a);
    op.DeleteObserver(&a);
    EXPECT_FALSE(op.HasObserverList());
    op.AddObserver(&b);
    EXPECT_TRUE(op.HasObserverList());
    EXPECT_EQ(op.GetObserver(), &b);
}

TEST(Observer, DestroyingTheSubjectTouchesNoObserver)
{
    auto *freed = new Observer(false);
    {
        Operation op;
        op.AddObserver(freed);
        // The subject still holds this pointer when it is destroyed, so its destructor must not
        // call through it. Reaching the end without a crash is the whole check.
        delete freed; // the window went away first
    }
    SUCCEED();
}

} // namespace files_patterns_test
