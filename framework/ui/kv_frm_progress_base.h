#pragma once
// The base of progress windows: title, a Cancel button that asks before
// cancelling, and a modal mode that disables the rest of the program while
// the window is shown non-modally.
#include "framework/ui/kv_frm_form.h"

#include <QPointer>
#include <vector>

class QPushButton;
class QWidget;

class TKVFrmProgressBase : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TKVFrmProgressBase(QWidget *parent = nullptr);
    ~TKVFrmProgressBase() override;

    QString TitleText = QStringLiteral("Processando");
    QString SucessTextMsg = QStringLiteral("Processo concluído com Sucesso");
    QString CancelTextMsg = QStringLiteral("Deseja cancelar o processo ?");
    bool ShowSucessMsg = false;
    // False hides the Cancel panel when the window is shown.
    bool CanCancel = true;

    bool UserCanceledByUser() const { return m_userCanceled; }

    // Disables every other top-level window of the program; DisableModalMode
    // enables again exactly the ones it disabled.
    void EnableModalMode();
    void DisableModalMode();

public Q_SLOTS:
    // Asks CancelTextMsg (Yes/No); on Yes the request is recorded and the button disabled.
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyPress(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool m_userCanceled = false;
    // The row of the Cancel button, which the progress windows place.
    QWidget *m_panelCancel = nullptr;

private:
    std::vector<QPointer<QWidget>> m_windowList;
    bool m_prepared = false;
    QPushButton *m_btnCancel = nullptr;
};
