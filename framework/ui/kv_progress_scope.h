#pragma once
// A progress window shown for the scope of this object: shown when it is made, hidden
// when it goes, also when the work in between throws. Modal (the default), the rest of
// the program is disabled meanwhile and given back at the end. Attached to an operation
// as its observer, it hands the operation's notifications and the user's cancelling on
// to the window.
#include "framework/files/kv_patterns.h"
#include "framework/ui/kv_frm_progress_base.h"

#include <memory>

class TKVProgressScope : public IObserver {
public:
    // window: a progress window that observes (TKVFrmProgress and its kin), set up and
    // not yet shown.
    template <class TWindow>
    explicit TKVProgressScope(std::unique_ptr<TWindow> window, bool modal = true)
        : m_observer(window.get()), m_window(std::move(window)), m_modal(modal)
    {
        show();
    }
    ~TKVProgressScope() override;
    TKVProgressScope(const TKVProgressScope &) = delete;
    TKVProgressScope &operator=(const TKVProgressScope &) = delete;

    void Update(TSubject *subject) override { m_observer->Update(subject); }
    bool UserCanceled() override { return m_observer->UserCanceled(); }

private:
    void show();

    IObserver *m_observer;
    std::unique_ptr<TKVFrmProgressBase> m_window;
    bool m_modal;
};
