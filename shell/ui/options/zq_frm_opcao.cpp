#include "shell/ui/options/zq_frm_opcao.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_windows_widgets.h"
#include "shell/core/diops_opcao.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
const TKVFieldDescription *fieldOf(const QString &column)
{
    for (const TKVFieldDescription &f : TOpcaoModel::Description().Fields)
        if (KVString::Equals(f.FieldName, column))
            return &f;
    return nullptr;
}

bool isPassword(const QString &column)
{
    return KVString::Equals(column, QStringLiteral("ProxySenha")) || KVString::Equals(column, QStringLiteral("SMTPSenha"));
}
} // namespace

TZQFrmOpcaoPagina::TZQFrmOpcaoPagina(QWidget *parent) : TKVfrmForm(parent) {}

void TZQFrmOpcaoPagina::SetDataSource(TOpcaoModel *row)
{
    dsMain = row;
    Recarregar();
    FormShow();
}

void TZQFrmOpcaoPagina::Recarregar()
{
    for (const auto &load : m_loaders)
        load();
}

QString TZQFrmOpcaoPagina::Valor(const QString &column) const
{
    return dsMain ? dsMain->AsString(column) : QString();
}

void TZQFrmOpcaoPagina::Gravar(const QString &column, const QVariant &value)
{
    if (dsMain)
        dsMain->SetValue(column, value);
}

QCheckBox *TZQFrmOpcaoPagina::CheckBox(const QString &caption, const QString &column, const QString &on,
                                       const QString &off)
{
    auto *box = new QCheckBox(caption, this);
    m_loaders.push_back([this, box, column, on] {
        const QSignalBlocker block(box);
        box->setChecked(dsMain && dsMain->AsString(column) == on);
    });
    connect(box, &QCheckBox::toggled, this, [this, column, on, off](bool checked) { Gravar(column, checked ? on : off); });
    return box;
}

QLineEdit *TZQFrmOpcaoPagina::Edit(const QString &column)
{
    auto *edit = new QLineEdit(this);
    const TKVFieldDescription *field = fieldOf(column);
    const bool integer = field && field->FieldType == TKVFieldKind::ftInteger;
    if (integer)
        edit->setValidator(new QIntValidator(0, 999999999, edit));
    else if (field && field->Length > 0 && !isPassword(column))
        edit->setMaxLength(field->Length);
    const bool password = isPassword(column);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(field ? field->Length : 50);
    }
    m_loaders.push_back([this, edit, column, integer, password] {
        const QSignalBlocker block(edit);
        edit->setPlaceholderText(QString());
        if (!dsMain) {
            edit->clear();
        } else if (integer) {
            const int v = dsMain->AsInteger(column);
            edit->setText(v == 0 ? QString() : QString::number(v));
        } else if (password) {
            try {
                edit->setText(KVSecret::Unprotect(dsMain->AsString(column)));
            } catch (const EKVError &) {
                // Saved by another installation: kept as stored unless typed again.
                edit->clear();
                edit->setPlaceholderText(QStringLiteral("Informe a senha novamente"));
            }
        } else {
            edit->setText(dsMain->AsString(column));
        }
    });
    connect(edit, &QLineEdit::textEdited, this, [this, column, integer](const QString &text) {
        Gravar(column, integer ? QVariant(text.toInt()) : QVariant(text));
    });
    return edit;
}

TZQFrmOpcao::TZQFrmOpcao(QWidget *parent) : TKVfrmDialog(parent)
{
    resize(720, 480);
    if (TdmUIKV *ui = TdmUIKV::Instance())
        FTemaAtual = ui->SkinName();
    auto *row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(4, 4, 4, 0);
    NavBar = new QListWidget(ClientArea());
    NavBar->setFixedWidth(210);
    row->addWidget(NavBar);
    PForm = new QWidget(ClientArea());
    auto *pageLayout = new QVBoxLayout(PForm);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PForm, 1);
    connect(NavBar, &QListWidget::itemClicked, this, &TZQFrmOpcao::linkClicado);
}

TZQFrmOpcao::~TZQFrmOpcao() = default;

void TZQFrmOpcao::CarregarNavBar(const QStringList &sl)
{
    NavBar->clear();
    for (const QString &caption : sl) {
        if (caption == u"Servidor Proxy") {
            auto *separator = new QListWidgetItem(NavBar);
            separator->setFlags(Qt::NoItemFlags);
            separator->setSizeHint(QSize(10, 8));
        }
        new QListWidgetItem(caption, NavBar);
    }
}

QStringList TZQFrmOpcao::Links() const
{
    QStringList links;
    for (int i = 0; i < NavBar->count(); ++i)
        if (NavBar->item(i)->flags() != Qt::NoItemFlags)
            links << NavBar->item(i)->text();
    return links;
}

bool TZQFrmOpcao::SelecionarLink(const QString &caption)
{
    for (int i = 0; i < NavBar->count(); ++i) {
        QListWidgetItem *item = NavBar->item(i);
        if (item->flags() != Qt::NoItemFlags && KVString::Equals(item->text(), caption)) {
            NavBar->setCurrentItem(item);
            linkClicado(item);
            return true;
        }
    }
    return false;
}

void TZQFrmOpcao::linkClicado(QListWidgetItem *item)
{
    if (!item || item->flags() == Qt::NoItemFlags)
        return;
    try {
        ControlarNavBar(item->text().toUpper());
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"),
                                              KVMsg::OK | KVMsg::IconWarning);
    }
}

void TZQFrmOpcao::AbrirOpcao()
{
    m_novo = DiopsOpcao::AbrirOpcao(qryOpcao);
}

void TZQFrmOpcao::MostrarPagina(QWidget *page, bool bind)
{
    if (!page)
        return;
    if (m_pagina) {
        m_pagina->close();
        m_pagina->deleteLater();
    }
    m_pagina = page;
    page->setParent(PForm);
    page->setWindowFlags(Qt::Widget);
    PForm->layout()->addWidget(page);
    if (bind)
        if (auto *p = qobject_cast<TZQFrmOpcaoPagina *>(page))
            p->SetDataSource(&qryOpcao);
    page->show();
}

void TZQFrmOpcao::btnCancelClick()
{
    TKVfrmDialog::btnCancelClick();
    if (TdmUIKV *ui = TdmUIKV::Instance())
        ui->SetSkinName(FTemaAtual);
}
