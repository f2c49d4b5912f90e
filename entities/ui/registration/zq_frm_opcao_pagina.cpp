/*
 * Builds option editors bound to columns of one options row. Each editor registers a loader that
 * copies the row into it, and a signal handler that writes the user's change back to the row at
 * once. SetDataSource keeps the row by pointer and runs the loaders, so the row must outlive its
 * use here, and editors created later stay blank until the next Recarregar. Without a row, editors
 * load empty and changes are dropped.
 */
#include "entities/ui/registration/zq_frm_opcao_pagina.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLineEdit>

namespace {
// Returns a pointer into the model's own field list, or null for a column it does not describe;
// Edit accepts null.
const TKVFieldDescription *campoDaPaginaOpcao(const QString &column)
{
    for (const TKVFieldDescription &f : TOpcaoModel::Description().Fields)
        if (KVString::Equals(f.FieldName, column))
            return &f;
    return nullptr;
}

bool senhaDaPaginaOpcao(const QString &column)
{
    return KVString::Equals(column, QStringLiteral("ProxySenha")) ||
           KVString::Equals(column, QStringLiteral("SMTPSenha"));
}
} // namespace

TZQFrmOpcaoPagina::TZQFrmOpcaoPagina(QWidget *parent) : TKVfrmForm(parent) {}

void TZQFrmOpcaoPagina::SetDataSource(TOpcaoModel *row)
{
    m_dsMain = row;
    // The editors are loaded before FormShow runs, so it finds the row's values in them.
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
    return m_dsMain ? m_dsMain->AsString(column) : QString();
}

void TZQFrmOpcaoPagina::Gravar(const QString &column, const QVariant &value)
{
    if (m_dsMain)
        m_dsMain->SetValue(column, value);
}

QCheckBox *
TZQFrmOpcaoPagina::CheckBox(const QString &caption, const QString &column, const QString &on, const QString &off)
{
    auto *box = new QCheckBox(caption, this);
    m_loaders.push_back([this, box, column, on] {
        // Without the blocker, setChecked would emit toggled and write to the row while loading: a
        // stored value that is neither on nor off could be overwritten by off.
        const QSignalBlocker block(box);
        box->setChecked(m_dsMain && m_dsMain->AsString(column) == on);
    });
    connect(
        box, &QCheckBox::toggled, this, [this, column, on, off](bool checked) { Gravar(column, checked ? on : off); });
    return box;
}

QLineEdit *TZQFrmOpcaoPagina::Edit(const QString &column)
{
    auto *edit = new QLineEdit(this);
    const TKVFieldDescription *field = campoDaPaginaOpcao(column);
    const bool integer = field && field->FieldType == TKVFieldKind::ftInteger;
    // Integer columns accept 0 to 999999999, which fits an int; described text columns are limited
    // to their length. Password columns are left out here and limited below.
    if (integer)
        edit->setValidator(new QIntValidator(0, 999999999, edit));
    else if (field && field->Length > 0 && !senhaDaPaginaOpcao(column))
        KVCampoLimitado::Limitar(edit, field->Length, field->RowLabel);
    const bool password = senhaDaPaginaOpcao(column);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        // A password column missing from the description is still limited, to 50 characters.
        KVCampoLimitado::Limitar(edit, field ? field->Length : 50, field ? field->RowLabel : QString());
    }
    m_loaders.push_back([this, edit, column, integer, password] {
        const QSignalBlocker block(edit);
        // Clears the request to retype a password left by an earlier row.
        edit->setPlaceholderText(QString());
        if (!m_dsMain) {
            edit->clear();
        } else if (integer) {
            const int v = m_dsMain->AsInteger(column);
            // 0 is shown as empty, and an emptied editor is written back as 0.
            edit->setText(v == 0 ? QString() : QString::number(v));
        } else if (password) {
            try {
                edit->setText(KVSecret::Unprotect(m_dsMain->AsString(column)));
            } catch (const EKVError &) {
                // Saved by another installation: kept as stored unless typed again.
                edit->clear();
                edit->setPlaceholderText(QStringLiteral("Informe a senha novamente"));
            }
        } else {
            edit->setText(m_dsMain->AsString(column));
        }
    });
    // textEdited fires only for the user's typing, not for setText, so a password that could not
    // be read stays stored until someone types a new one.
    connect(edit, &QLineEdit::textEdited, this, [this, column, integer](const QString &text) {
        Gravar(column, integer ? QVariant(text.toInt()) : QVariant(text));
    });
    return edit;
}
