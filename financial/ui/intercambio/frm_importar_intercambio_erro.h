#pragma once
// "Importar Intercâmbio": the lines an intercâmbio or eventual intercâmbio import
// read, with their errors, the totals of each direction and the number of lines in
// error. "&Concluir" confirms the import (disabled while any line has an error).
#include "financial/intercambio/intercambio_linha_importada.h"
#include "framework/report/kv_report_model.h"
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class TFrmImportarIntercambioErro : public TKVfrmForm {
    Q_OBJECT
public:
    // The lines are not owned and must outlive the window.
    explicit TFrmImportarIntercambioErro(const TIntercambioLinhasImportadas &linhas, QWidget *parent = nullptr);

    int QtdErros() const { return m_qtdErros; }
    void SetQtdErros(int quantidade);
    // "Erros" (only the lines in error) or "Todos Lançamentos".
    void SetSomenteErros(bool somenteErros);

    QRadioButton *rdgErros = nullptr;
    QRadioButton *rdgTodos = nullptr;
    QTableView *cxGrid = nullptr;
    QLabel *lblTotalReceber = nullptr;
    QLabel *lblTotalPagar = nullptr;
    QLabel *lblTotalErros = nullptr;
    QPlainTextEdit *mmErro = nullptr;
    QLineEdit *edtLinhaArquivo = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnConcluir = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The listed lines printed ("RELATÓRIO IMPORTAÇÃO INTERCÂMBIO").
    TKVReportDocument Relatorio() const;
    // Shows a report; the preview window unless replaced (tests).
    std::function<void(const TKVReportDocument &)> ShowReport;
    // Index in the lines of each listed row.
    QList<int> Listadas() const { return m_listadas; }

private:
    void preencher();
    void mostrarAtual();
    const TIntercambioLinhasImportadas &m_linhas;
    QStandardItemModel *m_modelo = nullptr;
    QList<int> m_listadas;
    int m_qtdErros = 0;
};
