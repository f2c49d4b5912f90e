#pragma once
// The base of the program's windows: the same keyboard rules everywhere
// (Enter and the arrows move between controls, Esc closes a window, not a view
// docked in one) and centred on the window it came from. A form belongs to whoever
// created it, as any Qt widget: closing it hides it; a window shown without an owner
// is freed on closing only when its opener asks so (Qt::WA_DeleteOnClose, as the
// view router does).
#include <QDialog>

// Modal results, with the values the callers compare with.
namespace KVModalResult {
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
}

class TKVfrmForm : public QDialog {
    Q_OBJECT
public:
    explicit TKVfrmForm(QWidget *parent = nullptr);
    ~TKVfrmForm() override;

    bool KeyEnter() const { return m_keyEnter; }
    void SetKeyEnter(bool value) { m_keyEnter = value; }
    bool KeyEsc() const { return m_keyEsc; }
    void SetKeyEsc(bool value) { m_keyEsc = value; }
    bool KeyArrow() const { return m_keyArrow; }
    void SetKeyArrow(bool value) { m_keyArrow = value; }

    // Centres the window on the work area of its screen (the screen less the
    // panels), the work area's origin included.
    void CenterForm();
    // Moves the focus to the next (or previous) control of this window that
    // takes focus by Tab, wrapping around.
    void SelectNextControl(bool forward);

    // Cancel, Esc and the close box end a modal run with mrCancel.
    void reject() override;

    // Selects the row that key names (a validation finding's row: the account code of a
    // trial-balance row...), also when the window has not read its rows yet. False when
    // the window lists no rows by key or has no row of that key. Windows that list their
    // rows by a key override it.
    virtual bool SelecionarLinha(const QString &chave);

protected:
    bool event(QEvent *event) override;
    // Sees the keys of the form and of every control placed in it before they do, and
    // watches the controls added later.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Key hooks run before the focused control sees the key; return true to consume it.
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual bool FormKeyPress(QKeyEvent *event);
    // On (the default), a window opens centred on the window it comes from (its
    // parent's, else the one the user is in, else the main window); off, on the work
    // area. Either way it is kept within the work area of the screen.
    void SetCentreOnMainWindow(bool value) { m_centreOnOrigin = value; }
    // Runs once, right after the window's first showEvent: what a window reads or
    // builds only when it is first shown.
    virtual void FirstShow() {}

private:
    // The form filters widget and everything placed in it.
    void watchKeysOf(QWidget *widget);

    bool m_keyEnter = true;
    bool m_keyEsc = true;
    bool m_keyArrow = true;
    bool m_centred = false;
    bool m_centreOnOrigin = true;
    // From the first show to the first activation.
    bool m_placing = false;
    bool m_shown = false;
};
