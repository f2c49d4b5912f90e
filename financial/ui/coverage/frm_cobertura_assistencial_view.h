#pragma once
// "Cobertura Assistencial": the coverage rows of the current operator and quarter
// (medical-hospital or, before 2016, dental), each edited in the value dialog of the
// quarter; import of a file and print.
#include "framework/data/kv_data_mem_table.h"
#include "financial/ui/secao_lista_view.h"

#include <memory>

class QRadioButton;

class TFrmCoberturaAssistencialView : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TFrmCoberturaAssistencialView(QWidget *parent = nullptr);

    // Reads the rows of the chosen type again, staying on the current account.
    void Recarregar() override;
    // The value dialog of the quarter on the current row (the view keeps the table).
    std::unique_ptr<QDialog> CriarDialogo();
    void alEditarExecute();
    void alImportarExecute();
    void alImprimirExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The row of a type and account (CoberturaAssistencialQuadro::LerChave), its type
    // chosen first.
    bool SelecionarRegistro(const QString &chave) override;

private:
    void configurarColunas();

    QAction *m_alEditar = nullptr, *m_alImportar = nullptr, *m_alImprimir = nullptr;
    QRadioButton *m_rbnMedicoHospitalar = nullptr, *m_rbnOdontologico = nullptr;
    QTableWidget *m_cxGridCobertura = nullptr;
    TKVMemTable m_qryMain;
    QString m_idTrimestre;
};
