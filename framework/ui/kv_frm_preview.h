#pragma once
// "Preview Importação": the first lines of a file about to be imported, under
// the columns the import expects, so that the user sees at once whether the
// file fits. Reads ';'-delimited text files and workbooks (.xls, .xlsx).
#include "framework/files/kv_types.h"

#include <QDialog>
#include <QStringList>
#include <vector>

struct TKVSheetCell;
class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTableView;

class TKVFrmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TKVFrmPreview(QWidget *parent = nullptr);

    TTipoArquivo TipoArquivo = TTipoArquivo::tpArqCSV;
    // The expected columns, ';'-separated captions: the first is the line-number
    // column, the others are the file's columns in order.
    QString Layout;
    QString NomeArquivo;
    // Data lines shown; 0 or less shows every line.
    int NumLinhaMostrar = 10;
    // The file's first line is a header and is not shown.
    bool PrimeiraLinhaCabecalho = false;
    // Column widths fitted to their contents when the window is shown.
    bool ApplyBestFit = false;
    // Output: the file does not fit the layout.
    bool HasError = false;
    QChar Delimiter = QLatin1Char(';');
    // Compare the number of values of the second line with the layout.
    bool ValidarQtdColunaDiferente = false;
    // The file's column (0 the first) from which a workbook's number cells are
    // amounts, shown as amounts are written ("290.000,50": thousands marked, two
    // decimals, more only when the cell has them); -1: every cell as the imports
    // read it (KVSpreadsheet's plain text, "290000,5").
    int PrimeiraColunaValor = -1;
    // The file's column (0 the first) of a long text, such as a description: it
    // takes the width the other columns leave (never less than a readable width),
    // its texts wrap onto more lines and each shows whole in its tooltip; -1: none.
    int ColunaTexto = -1;

    // A workbook cell as the preview shows it in the file's column coluna.
    static QString TextoCelula(const TKVSheetCell &cell, int coluna, int primeiraColunaValor);

    // Caption of the columns of values beyond the layout.
    static QString ErrorColumnCaption() { return QStringLiteral("#ERRO#"); }

    // Loads and shows the file. A text file that cannot be opened gets one
    // message and leaves only the layout columns (HasError set). A workbook
    // that cannot be read raises EKVError "Linha:<row>\r\n\r\n<reason>".
    void Carregar();
    // Removes the columns and resets the properties (Delimiter and
    // ValidarQtdColunaDiferente keep their values).
    void Clear();
    // The box "Primeira linha cabeçalho" as the user left it.
    bool PrimeiraLinhaCabecalhoMarcada() const;

Q_SIGNALS:
    // The user clicked the box; the preview was read again.
    void PrimeiraLinhaCabecalhoClicada();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A row of the file with its line number (the sheet's row number for a workbook),
    // counted from 1 as the imports count them, empty lines included.
    struct TRow {
        int line = 0;
        QStringList values;
    };
    void load();
    // The rows of the file, each the list of its values.
    std::vector<TRow> readText();
    std::vector<TRow> readWorkbook(int columns);
    void fill(const QStringList &captions, const std::vector<TRow> &rows);
    void loadShowingErrors();
    // The width of the text column and the heights of the rows, for the grid's width.
    void fitTextColumn();

    bool m_loaded = false;
    QLabel *m_lblHeader = nullptr;
    QTableView *m_cxGrid = nullptr;
    QStandardItemModel *m_tbDados = nullptr;
    QCheckBox *m_chkPrimeiraLinhaCabecalho = nullptr;
    QLabel *m_lblLayoutIncorreto = nullptr;
};
