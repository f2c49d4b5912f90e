#pragma once
// The standard progress window: observes a long operation (a TSubject) and
// shows its step bar and texts, an optional overall bar and an optional busy
// strip. Cancel asks first; the operation learns of it at its next notify.
#include "framework/files/kv_patterns.h"
#include "framework/ui/kv_frm_progress_base.h"

class QLabel;
class QProgressBar;

enum class TAnimateImage { aiDefault };

class TKVFrmProgress : public TKVFrmProgressBase, public IObserver {
    Q_OBJECT
public:
    explicit TKVFrmProgress(QWidget *parent = nullptr);

    bool ShowAnimateImage = false;
    bool ShowProgress = true;
    bool ShowProgressGlobal = false;
    bool ShowVarText = false;
    TAnimateImage AnimateImage = TAnimateImage::aiDefault;

    // IObserver
    void Update(TSubject *subject) override;
    bool UserCanceled() override { return m_userCanceled; }

    // Lays the panels out from the flags; returns the window height (277 with
    // every panel, less each hidden one).
    int SetProgressInformation();
    void SetText(const QString &text);
    void SetVarText(const QString &text);
    void SetGlobalText(const QString &text);
    void SetVarGlobalText(const QString &text);
    void SetCaption(const QString &text) { setWindowTitle(text); }

    // The window's frame height counted in the designed 277 (caption and borders).
    static constexpr int kFrameHeight = 25;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_laidOut = false;
    QWidget *m_pHeader = nullptr;
    QWidget *m_pAnimate = nullptr;
    QProgressBar *m_cxProgressBar = nullptr;
    QWidget *m_pProgress = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_lblFixedText = nullptr;
    QLabel *m_lblVarText = nullptr;
    QWidget *m_pGlobal = nullptr;
    QProgressBar *m_progressBarGlobal = nullptr;
    QLabel *m_lblGlobalFixedText = nullptr;
    QLabel *m_lblGlobalVarText = nullptr;
    QWidget *m_panel1 = nullptr;
};
