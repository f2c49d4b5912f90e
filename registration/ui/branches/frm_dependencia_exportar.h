#pragma once
// "Dependência - Exportar": asks for the file and writes the branch file.
#include "framework/ui/kv_frm_dialog_wh.h"

class QCheckBox;
class QRadioButton;

class TFrmDependenciaExportar : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmDependenciaExportar(QWidget *parent = nullptr);

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QRadioButton *m_rbCSV = nullptr;
    QCheckBox *m_chkAbrir = nullptr;
};
