#pragma once
// The generic search window of the lookups: a read-only grid over the rows of
// a lookup, Localizar (also by typing in the grid), Filtrar, Selecionar and
// Fechar. The caller loads the rows and reads the chosen row after OK.
#include <QDialog>

class QAction;
class QLabel;
class QToolBar;
class TKVDataSetModel;
class TKVGridView;

class TfrmPesquisa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisa(QWidget *parent = nullptr);

    bool ApplyBestFit() const { return m_applyBestFit; }
    void SetApplyBestFit(bool value) { m_applyBestFit = value; }
    // The column Localizar proposes first.
    QString DefaultSearchField;

    // The rows shown (owned by the window; filled by the caller before exec).
    TKVDataSetModel *DataModel() const { return m_model; }
    // Row of DataModel() that is current in the grid, -1 when none.
    int CurrentRow() const;

    // Opens Localizar with ckey already typed and the default column proposed.
    void Dialogo_Localizar(const QString &ckey);
    // Asks for a column and a text and shows only the rows whose column contains
    // the text (any case); an empty text shows every row again.
    void Filtrar();
    void AplicarFiltro(const QString &fieldName, const QString &text);
    // "Registros:" shows the number of rows the grid shows.
    void AtualizarTotal();
    // Shows text above the rows, whole and wrapped (why the list is empty); an empty
    // text hides it.
    void MostrarAviso(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formShow();
    bool m_applyBestFit = false;
    bool m_shown = false;
    TKVDataSetModel *m_model = nullptr;
    QToolBar *m_barTools = nullptr;
    QAction *m_alLocalizar = nullptr;
    QAction *m_alFiltrar = nullptr;
    QAction *m_alSelecionar = nullptr;
    QAction *m_alCancelar = nullptr;
    TKVGridView *m_cxGridPesquisaView = nullptr;
    QLabel *m_lblRegistros = nullptr;
    QLabel *m_lblTotal = nullptr;
    QLabel *m_lblAjuda = nullptr;
    QLabel *m_lblAviso = nullptr;
};
