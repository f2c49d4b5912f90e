#pragma once
// A generic browse window over a statement (or a data set): the user picks a
// row, which comes back as a one-row in-memory table.
#include "framework/ui/kv_frm_form.h"

#include <memory>

class QLabel;
class QToolBar;
class TKVBrowse;
class TKVDataSet;
class TKVDataSetModel;
class TKVGridView;
class TKVMemTable;

class TKVFrmBrowse : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TKVFrmBrowse(QWidget *parent = nullptr);
    ~TKVFrmBrowse() override;

    // Runs the browse's statement (bound to nothing the user typed) and shows
    // its rows with its field descriptions; raises the query's error unchanged.
    void SetBrowse(TKVBrowse *browse);
    // Shows the rows of a data set instead of a statement.
    void LoadDataSet(TKVDataSet &dataSet);

    // The chosen row, or nullptr after Cancelar or when there are no rows.
    std::unique_ptr<TKVMemTable> TakeResult();

public Q_SLOTS:
    void Confirmar();
    void Cancelar();
    void Localizar(const QString &initialText = QString());

protected:
    bool FormKeyPress(QKeyEvent *event) override;

private:
    void showRows();
    TKVBrowse *m_browse = nullptr;
    TKVDataSetModel *m_model = nullptr;
    std::unique_ptr<TKVMemTable> m_result;
    QToolBar *m_barTools = nullptr;
    TKVGridView *m_cxGridView = nullptr;
    QLabel *m_lblStatus = nullptr;
};

namespace KVWindows {
// Opens the browse window modally; true with dataSet set when a row was confirmed.
bool ShowBrowse(TKVBrowse &browse, std::unique_ptr<TKVMemTable> &dataSet);
} // namespace KVWindows
