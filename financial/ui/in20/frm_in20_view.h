#pragma once
// "IN 20 - Cooperados": the quarter's tax liability accounts of a cooperative with their
// balances and the descriptions of the chart in force; starts the account dialog, the
// import, the copy from the previous quarter, the link dialog and the report.
#include "framework/ui/kv_frm_form.h"

#include <QString>
#include <functional>

class QAction;
class QLabel;
class QStandardItemModel;
class QTableView;

class TFrmIN20View : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmIN20View(QWidget *parent = nullptr);

    // Reads the quarter's accounts again.
    void Carregar();
    // The account of the current row ("" when none).
    QString ContaAtual() const;
    // Runs a modal dialog; exec() unless replaced (tests).
    std::function<int(QDialog &)> Executar;

    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImportarExecute();
    void alImprimirExecute();
    void alCopiarExecute();
    void alVincularExecute();

    QAction *alNovo = nullptr;
    QAction *alEditar = nullptr;
    QAction *alExcluir = nullptr;
    QAction *alImportar = nullptr;
    QAction *alImprimir = nullptr;
    QAction *alCopiar = nullptr;
    QAction *alVincular = nullptr;
    QTableView *cxGrid = nullptr;
    QLabel *lblRodape = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void atualizarAcoes();
    QStandardItemModel *m_modelo = nullptr;
    bool m_carregado = false;
};
