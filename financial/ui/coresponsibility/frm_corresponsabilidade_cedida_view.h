#pragma once
// "Mov Corresponsabilidade Cedida (3117)": the ceded co-responsibility of every month
// from the start date to the end of the quarter, typed month by month; the group
// totals are computed in the grid, every change is saved at once.
#include "financial/coresponsibility/corresponsabilidade_cedida.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/ui/kv_frm_form.h"

#include <memory>

class QAction;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;

class TfrmCorresponsabilidadeCedidaView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TfrmCorresponsabilidadeCedidaView(QWidget *parent = nullptr);

    void MontarGrid();
    void alZerarExecute();
    void alImprimirExecute();
    void alEditarDataExecute();
    // Stores a typed value of a month cell (row and grid column); false when the cell
    // takes no input.
    bool Digitar(int Linha, int Coluna, const QString &Texto);

    QString m_trimestreID;
    std::unique_ptr<TCorresponsabilidadeCedida> m_corresponsabilidadeCedida;
    int m_columnIndexIdentificador = -1;
    int m_columnIndexCodigo = -1;
    TKVMemTable tbTemp;

protected:
    void FirstShow() override;

private:
    void mostrarValores();
    void mostrarInicio();
    void salvar();
    void celulaAlterada(QTableWidgetItem *item);
    bool irPara(int linha);

    bool m_preenchendo = false;
    QToolBar *m_barTools = nullptr;
    QLabel *m_lblInicio = nullptr;
    QTableWidget *m_cxGrid = nullptr;
    QLabel *m_lblLegenda = nullptr;
    QAction *m_alZerar = nullptr;
    QAction *m_alImprimir = nullptr;
    QAction *m_alEditarData = nullptr;
};
