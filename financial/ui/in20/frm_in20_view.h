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
    void SetExecutar(std::function<int(QDialog &)> executar) { m_executar = std::move(executar); }

    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImportarExecute();
    void alImprimirExecute();
    void alCopiarExecute();
    void alVincularExecute();

protected:
    void FirstShow() override;

private:
    void atualizarAcoes();
    std::function<int(QDialog &)> m_executar;
    QStandardItemModel *m_modelo = nullptr;
    QAction *m_alNovo = nullptr;
    QAction *m_alEditar = nullptr;
    QAction *m_alExcluir = nullptr;
    QAction *m_alImportar = nullptr;
    QAction *m_alImprimir = nullptr;
    QAction *m_alCopiar = nullptr;
    QAction *m_alVincular = nullptr;
    QTableView *m_cxGrid = nullptr;
    QLabel *m_lblRodape = nullptr;
};
