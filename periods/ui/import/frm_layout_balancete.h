#pragma once
// "Layout do Balancete": the columns a trial-balance file must have, in order,
// their formats and an example line, shown from the layout the import reads
// with when the installation has no address for the layout's description.
#include <QDialog>

class QLabel;
class QTableWidget;

class TFrmLayoutBalancete : public QDialog {
    Q_OBJECT
public:
    // planilha: the workbook form (first sheet, one column per field) rather than a text file.
    explicit TFrmLayoutBalancete(bool planilha, QWidget *parent = nullptr);

    QTableWidget *tbColunas = nullptr;
    QLabel *lblExemplo = nullptr;
};
