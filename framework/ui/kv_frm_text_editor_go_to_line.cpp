/*
 * Reads a line number from one field and accepts it only between 1 and QuantLinha, so the caller
 * has to set QuantLinha before showing the dialog and read LineNumber after an OK result.
 */
#include "framework/ui/kv_frm_text_editor_go_to_line.h"

#include "framework/system/kv_windows.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

TKVFrmTextEditorGoToLine::TKVFrmTextEditorGoToLine(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Ir Para Linha"));
    resize(300, 100);
    auto *row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(12, 12, 12, 4);
    row->addWidget(new QLabel(QStringLiteral("Linha Número: "), ClientArea()));
    m_edtLinha = new QLineEdit(ClientArea());
    m_edtLinha->setObjectName(QStringLiteral("edtLinha"));
    // Holds typed numbers to nine digits, which fit in an int; 0 and an empty field can still
    // reach Confirm, which checks again.
    m_edtLinha->setValidator(new QIntValidator(0, 999999999, m_edtLinha));
    m_edtLinha->setMaximumWidth(90);
    row->addWidget(m_edtLinha);
    m_lblIntervalo = new QLabel(ClientArea());
    m_lblIntervalo->setObjectName(QStringLiteral("lblIntervalo"));
    row->addWidget(m_lblIntervalo, 1);
}

void TKVFrmTextEditorGoToLine::showEvent(QShowEvent *event)
{
    // Built on showing rather than in the constructor, because QuantLinha is set later; 120 lines
    // give "1 - 120".
    m_lblIntervalo->setText(QStringLiteral("1 - ") + QString::number(QuantLinha));
    TKVfrmDialog::showEvent(event);
    m_edtLinha->setFocus();
}

bool TKVFrmTextEditorGoToLine::Confirm()
{
    bool ok = false;
    const int number = m_edtLinha->text().trimmed().toInt(&ok);
    // A number below 1 (or no number) is refused like one beyond the last line.
    if (!ok || number < 1 || number > QuantLinha) {
        KVWindows::MessageBox(QStringLiteral("O numero de linha informado é inválido.\r\n o numero máximo de linha "
                                             "permitido para esse arquivo é: ") +
                                  QString::number(QuantLinha),
                              QStringLiteral("Atenção"));
        m_edtLinha->setFocus();
        return false;
    }
    // Set before done(), so the caller finds it when the dialog ends; a refusal leaves it as it
    // was.
    LineNumber = number;
    done(KVModalResult::mrOk);
    return true;
}

void TKVFrmTextEditorGoToLine::btnOKClick() { Confirm(); }
