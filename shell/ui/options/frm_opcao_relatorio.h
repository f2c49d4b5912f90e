#pragma once
// Options page "Relatórios": the program name in report headers and the
// trial-balance report orientation.
#include "shell/ui/options/zq_frm_opcao.h"

class QRadioButton;

class TFrmOpcaoRelatorio : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TFrmOpcaoRelatorio(QWidget *parent = nullptr);

    QCheckBox *chkMostrarNomeAplicativo = nullptr;
    QRadioButton *rbRetrato = nullptr;
    QRadioButton *rbPaisagem = nullptr;

protected:
    void FormShow() override;
};
