#pragma once
// The notice page: a warning picture and an HTML text in a coloured box,
// docked where a section cannot be opened.
#include "framework/ui/kv_frm_form.h"

class QLabel;

class TZQFrmPaginaAviso : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TZQFrmPaginaAviso(QWidget *parent = nullptr);
    // The HTML text, lines joined with line breaks.
    QString aviso() const { return m_lines.join(QLatin1Char('\n')); }
    // Replaces the text; its line breaks give the label's lines.
    void setAviso(const QString &value);

Q_SIGNALS:
    // A link of the text was clicked.
    void LinkAtivado(const QString &link);

private:
    QStringList m_lines;
    QWidget *m_p2 = nullptr;
    QLabel *m_htmlLabel = nullptr;
    QLabel *m_imgHeader = nullptr;
};
