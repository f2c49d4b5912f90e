#pragma once
// The product family's main-window base: maximised at creation and, when shown,
// placed at the top left corner with the whole size of the screen.
#include "framework/ui/kv_frm_main.h"

class TZQFrmMain : public TKVFrmMain {
    Q_OBJECT
public:
    explicit TZQFrmMain(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
