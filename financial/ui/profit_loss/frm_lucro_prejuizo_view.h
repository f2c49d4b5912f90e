#pragma once
// "Lucros ou Prejuízos": the profit-and-loss lines of the current operator and
// quarter. Each typed amount takes the sign of its line and is saved at once; the
// total line follows and takes no input; the grid adds no lines.
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "framework/ui/kv_frm_form.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;
class TLucroPrejuizoGradeModel;

class TFrmLucroPrejuizoView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmLucroPrejuizoView(QWidget *parent = nullptr);
    ~TFrmLucroPrejuizoView() override;

    TLucroPrejuizoQuadro &Quadro() { return *m_quadro; }
    void Carregar();
    void alImprimirExecute();

    // Position of the description column in the grid.
    int FindexColumnDescricao = 0;
    TKVGridView *cxGridLucroPrej = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void falhaAoGravar(const QString &mensagem);

    std::unique_ptr<TLucroPrejuizoQuadro> m_quadro;
    TLucroPrejuizoGradeModel *m_modelo = nullptr;
    bool m_carregado = false;
};
