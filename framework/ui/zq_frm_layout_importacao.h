#pragma once
// "Layout do …": the columns an import file must have, in order, their formats
// and an example line, shown from the layout definition the import reads with
// when the installation has no address for the layout's description.
#include "framework/files/zq_layout_importacao.h"

#include <QDialog>

class QLabel;
class QTableWidget;

class TZQFrmLayoutImportacao : public QDialog {
    Q_OBJECT
public:
    // planilha: the workbook form (first sheet, one column per field, from A)
    // rather than a text file.
    TZQFrmLayoutImportacao(const TZQLayoutImportacao &layout, bool planilha, QWidget *parent = nullptr);

private:
    QTableWidget *m_tbColunas = nullptr;
    QLabel *m_lblExemplo = nullptr;
};
