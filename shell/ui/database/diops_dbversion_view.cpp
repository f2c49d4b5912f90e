/*
 * Shows the schema version of the database in a small fixed-size window and, on request, lets the
 * user write another. Each show event makes FormShow read the version through TKVDBUpdate into a
 * read-only field. F12, caught in FormKeyDown, unlocks that field and reveals the update button,
 * whose slot hands the typed text to FOLTRADBVersion::Gravar. An EKVError from reading or writing
 * comes up as a warning box and leaves the window open.
 */
#include "shell/ui/database/diops_dbversion_view.h"

#include "framework/data/kv_db_update.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_version.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TDBVersionView::TDBVersionView(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Versão do Banco de dados"));
    SetCentreOnMainWindow(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    m_cxLabel1 = new QLabel(QStringLiteral("Versão do Banco de dados"), this);
    m_cxLabel1->setObjectName(u"cxLabel1"_s);
    m_edtDbVersion = new QLineEdit(this);
    m_edtDbVersion->setObjectName(u"edtDbVersion"_s);
    m_edtDbVersion->setReadOnly(true);
    layout->addWidget(m_cxLabel1);
    layout->addWidget(m_edtDbVersion);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnUpdate = new QPushButton(QStringLiteral("&Atualizar"), this);
    m_btnUpdate->setObjectName(u"btnUpdate"_s);
    m_btnUpdate->setVisible(false);
    m_bntOk = new QPushButton(QStringLiteral("&OK"), this);
    m_bntOk->setObjectName(u"bntOk"_s);
    for (QPushButton *b : {m_btnUpdate, m_bntOk}) {
        // With auto-default off, the dialog does not choose a button for Enter by itself;
        // FormKeyDown decides between the update button and OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setFixedSize(300, 120);
    connect(m_btnUpdate, &QPushButton::clicked, this, &TDBVersionView::btnUpdateClick);
    connect(m_bntOk, &QPushButton::clicked, this, [this] { done(KVModalResult::mrOk); });
}

void TDBVersionView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    FormShow();
}

void TDBVersionView::FormShow()
{
    try {
        TKVDBUpdate updater;
        m_edtDbVersion->setText(updater.GetDBVersion());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}

// Returns true for a key dealt with here; other keys are passed to the base class.
bool TDBVersionView::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        m_edtDbVersion->setReadOnly(false);
        m_btnUpdate->setVisible(true);
        m_edtDbVersion->setFocus();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter closes the window, as OK does, unless a version is being written: then it
        // goes from the version to "Atualizar" and presses it there.
        if (m_btnUpdate->isVisible() && focusWidget() == m_edtDbVersion)
            return TKVfrmForm::FormKeyDown(event);
        // Both tests matter: with the button hidden, or the focus on OK, Enter falls through to
        // closing the window.
        if (m_btnUpdate->isVisible() && focusWidget() == m_btnUpdate) {
            m_btnUpdate->click();
            return true;
        }
        m_bntOk->click();
        return true;
    }
    return TKVfrmForm::FormKeyDown(event);
}

void TDBVersionView::btnUpdateClick()
{
    try {
        // A write that fails with EKVError keeps the typed text in the field, so it can be
        // corrected and sent again.
        FOLTRADBVersion::Gravar(m_edtDbVersion->text());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}
