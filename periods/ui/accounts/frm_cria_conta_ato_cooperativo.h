#pragma once
// "Criar contas dos Atos Cooperativos" up to quarter 201504: the groups and the act
// digits with their descriptions chosen by the user; the run is
// TCriaContaAtoCooperativo::Executar. Findings and errors keep the dialog open.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <array>

class QCheckBox;
class QComboBox;

class TFrmCriaContaAtoCooperativo : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmCriaContaAtoCooperativo(QWidget *parent = nullptr);

    std::array<QCheckBox *, 9> chkDigito{};
    std::array<QComboBox *, 9> cb{};
    std::array<QCheckBox *, 5> chkGrupo{};

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QCheckBox *m_chkExcluir = nullptr;
};
