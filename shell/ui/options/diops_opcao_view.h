#pragma once
// "Opções do <product>": the product's pages of the options dialog, the checks made
// at OK and the save of the options row.
#include "shell/ui/options/zq_frm_opcao.h"

class TOpcaoView : public TZQFrmOpcao {
    Q_OBJECT
public:
    explicit TOpcaoView(QWidget *parent = nullptr);

    // The checks of OK; true when there is nothing to show.
    bool Validar(TKVAlertList &alerts);

protected:
    void showEvent(QShowEvent *event) override;
    void ControlarNavBar(const QString &Item) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void FormShow();
    // The page of a link (nullptr for none); bind: whether it edits the options row.
    QWidget *novaPagina(const QString &Item, bool &bind);
    bool m_mostrado = false;
};
