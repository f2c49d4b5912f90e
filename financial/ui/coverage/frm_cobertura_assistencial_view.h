#pragma once
// "Cobertura Assistencial": the coverage rows of the current operator and quarter
// (medical-hospital or, before 2016, dental), each edited in the value dialog of the
// quarter; import of a file and print.
#include "framework/data/kv_data_mem_table.h"
#include "framework/ui/kv_frm_form.h"

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QRadioButton;
class QTableWidget;
class QToolBar;

class TFrmCoberturaAssistencialView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmCoberturaAssistencialView(QWidget *parent = nullptr);

    // Reads the rows of the chosen type again, staying on the current account.
    void Recarregar();
    // The value dialog of the quarter on the current row (the view keeps the table).
    std::unique_ptr<QDialog> CriarDialogo();
    void alEditarExecute();
    void alImportarExecute();
    void alImprimirExecute();

    // Runs a dialog modally (replaced by tests).
    std::function<int(QDialog &)> Executar;

    QToolBar *barTools = nullptr;
    QAction *alEditar = nullptr, *alImportar = nullptr, *alImprimir = nullptr;
    QRadioButton *rbnMedicoHospitalar = nullptr, *rbnOdontologico = nullptr;
    QTableWidget *cxGridCobertura = nullptr;
    TKVMemTable qryMain;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configurarColunas();

    QString FID_Trimestre;
    bool m_carregado = false;
};
