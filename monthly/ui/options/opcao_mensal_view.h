#pragma once
// The monthly options: a side tree of three nodes and the page docked beside it. Every
// node shows the same page, chosen once when the window is shown.
#include "framework/ui/kv_frm_dialog.h"

class QTreeWidget;

class TOpcaoMensalView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TOpcaoMensalView(QWidget *parent = nullptr);

protected:
    void FirstShow() override;

private:
    QTreeWidget *m_tvOpcoes = nullptr;
    QWidget *m_pnlPagina = nullptr;
};
