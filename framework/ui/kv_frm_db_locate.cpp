/*
 * Searches one column of a grid from the top and makes the first matching row current. The view,
 * the initial text and DefaultFieldLocate have to be set before the first show, since formShow
 * then fills the column list once. The combo box holds sorted labels while m_fields keeps the
 * model columns, and the label is the link between them. The base dialog's OK button leads to
 * btnOKClick, which closes only if Localizar returns true.
 */
#include "framework/ui/kv_frm_db_locate.h"

#include "framework/system/kv_ordem_alfabetica.h"
#include "framework/system/kv_windows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

TKVFrmDBLocate::TKVFrmDBLocate(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Localizar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(426, 233);
    SetCentreOnMainWindow(false);
    auto *l = new QVBoxLayout(ClientArea());
    l->setContentsMargins(10, 10, 10, 0);
    auto *form = new QFormLayout();
    m_cbFields = new QComboBox(ClientArea());
    m_cbFields->setObjectName(QStringLiteral("cbFields"));
    m_cbFields->setEditable(false);
    m_dbeLocalizar = new QLineEdit(ClientArea());
    m_dbeLocalizar->setObjectName(QStringLiteral("dbeLocalizar"));
    // The limit also cuts a longer initial value.
    m_dbeLocalizar->setMaxLength(80);
    auto *lblFields = new QLabel(QStringLiteral("E&xaminar:"), ClientArea());
    lblFields->setBuddy(m_cbFields);
    auto *lblText = new QLabel(QStringLiteral("L&ocalizar:"), ClientArea());
    lblText->setBuddy(m_dbeLocalizar);
    form->addRow(lblFields, m_cbFields);
    form->addRow(lblText, m_dbeLocalizar);
    l->addLayout(form);
    auto *options = new QGroupBox(QStringLiteral("Opções "), ClientArea());
    auto *ol = new QVBoxLayout(options);
    m_chkDiferenciar = new QCheckBox(QStringLiteral("Diferenciar maiúsculas/Minúsculas"), options);
    m_chkDiferenciar->setObjectName(QStringLiteral("chkDiferenciar"));
    m_chkCoincindir = new QCheckBox(QStringLiteral("Coincidir campo inteiro"), options);
    m_chkCoincindir->setObjectName(QStringLiteral("chkCoincindir"));
    ol->addWidget(m_chkDiferenciar);
    ol->addWidget(m_chkCoincindir);
    l->addWidget(options);
    l->addStretch(1);
}

void TKVFrmDBLocate::showEvent(QShowEvent *event)
{
    // Runs once, and before the base class handles the event, so the combo box is already filled
    // when the base fits the window to its contents. Showing the same dialog again keeps the
    // earlier choices.
    if (!m_shown) {
        formShow();
        m_shown = true;
    }
    TKVfrmDialog::showEvent(event);
}

void TKVFrmDBLocate::formShow()
{
    m_btnOK->setDefault(true);
    setWindowTitle(QStringLiteral("Localizar"));
    // m_fields is emptied here but refilled only while the combo box is empty. The m_shown guard
    // keeps the two in step; a second run would leave labels without entries.
    m_fields.clear();
    QString remembered;
    if (m_cbFields->count() == 0 && m_view && m_view->model()) {
        QAbstractItemModel *model = m_view->model();
        // Null for a view that is not a table; then no column is skipped as hidden.
        auto *table = qobject_cast<QTableView *>(m_view.data());
        static const QStringList notSearchable = {QStringLiteral("Blob"),
                                                  QStringLiteral("Memo"),
                                                  QStringLiteral("Graphic"),
                                                  QStringLiteral("FmtMemo"),
                                                  QStringLiteral("TypedBinary")};
        QStringList labels;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table && table->isColumnHidden(c))
                continue;
            // A model that gives no type yields an empty string, so its column stays searchable.
            const QString type = model->headerData(c, Qt::Horizontal, KVGridRoles::FieldTypeRole).toString();
            if (notSearchable.contains(type, Qt::CaseInsensitive))
                continue;
            const QString label = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QString name = model->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString();
            if (name.isEmpty())
                name = label;
            // Stores the model's column number, so hidden or skipped columns do not shift the
            // later lookup.
            m_fields.push_back({name, label, c});
            labels << label;
            // The default is given as a field name but selected by label: "Nome" matches a field
            // "NOME", whatever its heading says.
            if (name.compare(DefaultFieldLocate, Qt::CaseInsensitive) == 0)
                remembered = label;
        }
        // Sorts only the labels, so a position in the combo box says nothing about m_fields. That
        // is why the default is selected with findText and Localizar looks up by label.
        KVOrdemAlfabetica::Ordenar(labels);
        m_cbFields->addItems(labels);
    }
    if (m_cbFields->count() > 0)
        m_cbFields->setCurrentIndex(0);
    if (!remembered.isEmpty())
        m_cbFields->setCurrentIndex(m_cbFields->findText(remembered));
    m_chkCoincindir->setChecked(false);
    m_dbeLocalizar->setFocus();
    // A blank initial value leaves the box empty. Otherwise the cursor goes behind the text, so
    // typing "a" after an initial "m" gives "ma".
    if (!m_initialValue.trimmed().isEmpty()) {
        m_dbeLocalizar->setText(m_initialValue);
        m_dbeLocalizar->setCursorPosition(static_cast<int>(m_initialValue.size()));
    }
}

bool TKVFrmDBLocate::Localizar()
{
    const bool partial = !m_chkCoincindir->isChecked();
    const Qt::CaseSensitivity cs = m_chkDiferenciar->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString label = m_cbFields->currentText();
    // If two columns share a label, the first in column order is searched.
    auto field = std::find_if(m_fields.begin(), m_fields.end(), [&](const FieldEntry &f) { return f.label == label; });
    // Reached, for example, when no column could be offered. Returning true lets the dialog close
    // after the message.
    if (field == m_fields.end()) {
        KVWindows::MessageBox(QStringLiteral("Erro interno ao localizar campo \"") + label + QStringLiteral("!"),
                              QStringLiteral("Localizar"));
        return true;
    }
    const QString text = m_dbeLocalizar->text();
    // The guarded pointer is null once the grid is destroyed; the search then ends in the
    // not-found message.
    QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
    if (model) {
        // Always starts at row 0, not at the current row, so repeating a search finds the same
        // row.
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex idx = model->index(r, field->column);
            const QString value = idx.data(Qt::DisplayRole).toString();
            // Partial means a prefix: "mar" finds "Maria" but not "Ana Maria". An empty text is a
            // prefix of every value and hits the first row; with the whole field required it
            // matches only an empty cell.
            const bool hit = partial ? value.startsWith(text, cs) : value.compare(text, cs) == 0;
            if (hit) {
                m_view->setCurrentIndex(idx);
                m_view->scrollTo(idx);
                return true;
            }
        }
    }
    KVWindows::MessageBox(QStringLiteral("Não foi possível localizar o campo: \r\n\r\n") + label +
                              QStringLiteral(": ") + text,
                          QStringLiteral("Atenção"));
    return false;
}

void TKVFrmDBLocate::btnOKClick()
{
    if (Localizar())
        done(KVModalResult::mrOk);
}
