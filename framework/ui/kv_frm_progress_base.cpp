/*
 * Builds the Cancel row that progress windows place, and keeps the state behind it: whether the
 * user confirmed a cancel, and which windows modal mode disabled. A click on Cancel asks first and
 * then sets a flag; nothing here stops the work, which has to read that flag. The disabled windows
 * stay listed until they are released, at the latest by the destructor.
 */
#include "framework/ui/kv_frm_progress_base.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

TKVFrmProgressBase::TKVFrmProgressBase(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Processando"));
    resize(426, 170);
    m_panelCancel = new QWidget(this);
    m_panelCancel->setObjectName(QStringLiteral("panelCancel"));
    m_btnCancel = new QPushButton(QStringLiteral("&Cancelar"), m_panelCancel);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);
    m_btnCancel->setFixedSize(75, 25);
    auto *l = new QHBoxLayout(m_panelCancel);
    l->setContentsMargins(0, 4, 0, 5);
    l->addStretch(1);
    l->addWidget(m_btnCancel);
    l->addStretch(1);
    connect(m_btnCancel, &QPushButton::clicked, this, &TKVFrmProgressBase::btnCancelClick);
}

TKVFrmProgressBase::~TKVFrmProgressBase()
{
    // A window freed while modal mode is on gives the program back.
    DisableModalMode();
}

void TKVFrmProgressBase::showEvent(QShowEvent *event)
{
    // CanCancel and TitleText are applied at the first show, so set them before it; later shows
    // leave the panel and the title alone.
    if (!m_prepared) {
        m_panelCancel->setVisible(CanCancel);
        setWindowTitle(TitleText);
        m_prepared = true;
    }
    TKVfrmForm::showEvent(event);
}

bool TKVFrmProgressBase::FormKeyPress(QKeyEvent *event)
{
    // Esc never closes a progress window.
    if (event->key() == Qt::Key_Escape)
        return true;
    return false;
}

void TKVFrmProgressBase::closeEvent(QCloseEvent *event) { TKVfrmForm::closeEvent(event); }

void TKVFrmProgressBase::btnCancelClick()
{
    if (KVWindows::MessageBox(CancelTextMsg, QStringLiteral("Cancelar"), KVMsg::IconQuestion | KVMsg::YesNo) !=
        KVMsg::IdYes)
        return;
    m_btnCancel->setEnabled(false);
    m_userCanceled = true;
    KVWindows::MessageBox(QStringLiteral("Processo cancelado pelo usuário."), QStringLiteral("Cancelado"));
}

void TKVFrmProgressBase::EnableModalMode()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Windows already disabled stay off the list, so the release cannot enable one that was
        // disabled for another reason.
        if (w == this || !w->isEnabled() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        w->setEnabled(false);
        m_windowList.emplace_back(w);
    }
}

void TKVFrmProgressBase::DisableModalMode()
{
    // A window deleted meanwhile has a null QPointer and is skipped.
    for (const QPointer<QWidget> &w : m_windowList)
        if (w)
            w->setEnabled(true);
    m_windowList.clear();
}
