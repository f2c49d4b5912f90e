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

TDBVersionView::TDBVersionView(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Versão do Banco de dados"));
    SetCentreOnMainWindow(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    cxLabel1 = new QLabel(QStringLiteral("Versão do Banco de dados"), this);
    edtDbVersion = new QLineEdit(this);
    edtDbVersion->setReadOnly(true);
    layout->addWidget(cxLabel1);
    layout->addWidget(edtDbVersion);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnUpdate = new QPushButton(QStringLiteral("&Atualizar"), this);
    btnUpdate->setVisible(false);
    bntOk = new QPushButton(QStringLiteral("&OK"), this);
    for (QPushButton *b : {btnUpdate, bntOk}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setFixedSize(300, 120);
    connect(btnUpdate, &QPushButton::clicked, this, &TDBVersionView::btnUpdateClick);
    connect(bntOk, &QPushButton::clicked, this, [this] { done(KVModalResult::mrOk); });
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
        edtDbVersion->setText(updater.GetDBVersion());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}

bool TDBVersionView::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        edtDbVersion->setReadOnly(false);
        btnUpdate->setVisible(true);
        edtDbVersion->setFocus();
        return true;
    }
    return TKVfrmForm::FormKeyDown(event);
}

void TDBVersionView::btnUpdateClick()
{
    try {
        FOLTRADBVersion::Gravar(edtDbVersion->text());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}
