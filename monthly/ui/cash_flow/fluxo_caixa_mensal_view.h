#pragma once
// "Fluxo Caixa Mensal": the cash flow of the current monthly period, its values typed
// in place. Each typed value takes the sign its description implies, is rounded to two
// decimals and stored at once, and the total lines 100, 200, 300 and 400 (bold, in the
// total colour, no input) show their new sums. Import and print from the tool bar.
#include "framework/ui/kv_frm_form.h"

class QAction;
class QLabel;
class QToolBar;
class TFluxoCaixaMensalValoresModel;
class TKVGridView;

class TFluxoCaixaMensalView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFluxoCaixaMensalView(QWidget *parent = nullptr);

    TFluxoCaixaMensalValoresModel *Modelo() const { return m_modelo; }
    void Carregar();

public Q_SLOTS:
    void Importar();
    void Imprimir();
    void Analisar();

protected:
    void FirstShow() override;

private:
    QString m_id;
    TFluxoCaixaMensalValoresModel *m_modelo = nullptr;

    TKVGridView *m_cxGridFluxoCaixaMensal = nullptr;
    QToolBar *m_barTools = nullptr;
    QAction *m_actImportar = nullptr;
    QAction *m_actImprimir = nullptr;
    // Exists but no visible control triggers it.
    QAction *m_actAnalisar = nullptr;
    QLabel *m_pRecebemEntradaDados = nullptr;
    QLabel *m_lblLegenda = nullptr;
};
