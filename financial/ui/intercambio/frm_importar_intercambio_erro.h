#pragma once
// "Importar Intercâmbio": the lines an intercâmbio or eventual intercâmbio import
// read, with their errors, the totals of each direction and the number of lines in
// error. "&Concluir" confirms the import (disabled while any line has an error).
#include "financial/intercambio/intercambio_linha_importada.h"
#include "framework/report/kv_report_model.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/zq_lista_erros_importacao.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class TFrmImportarIntercambioErro : public TKVfrmForm, public TZQListaErrosImportacao {
    Q_OBJECT
public:
    // The lines are not owned and must outlive the window.
    explicit TFrmImportarIntercambioErro(const TIntercambioLinhasImportadas &linhas, QWidget *parent = nullptr);

    int QtdErros() const { return m_qtdErros; }
    void SetQtdErros(int quantidade);
    // "Erros" (only the lines in error) or "Todos Lançamentos".
    void SetSomenteErros(bool somenteErros);
    // "&Concluir" offered or not (not while any line is in error).
    void SetConcluirHabilitado(bool habilitado);

    // The listed lines printed ("RELATÓRIO IMPORTAÇÃO INTERCÂMBIO").
    TKVReportDocument Relatorio() const;
    // Index in the lines of each listed row.
    QList<int> Listadas() const { return m_listadas; }

private:
    void preencher();
    void mostrarAtual();
    const TIntercambioLinhasImportadas &m_linhas;
    QRadioButton *m_rdgErros = nullptr;
    QRadioButton *m_rdgTodos = nullptr;
    QTableView *m_cxGrid = nullptr;
    QLabel *m_lblTotalReceber = nullptr;
    QLabel *m_lblTotalPagar = nullptr;
    QLabel *m_lblTotalErros = nullptr;
    QPlainTextEdit *m_mmErro = nullptr;
    QLineEdit *m_edtLinhaArquivo = nullptr;
    QPushButton *m_btnImprimir = nullptr;
    QPushButton *m_btnConcluir = nullptr;
    QPushButton *m_btnCancelar = nullptr;
    QStandardItemModel *m_modelo = nullptr;
    QList<int> m_listadas;
    int m_qtdErros = 0;
};
