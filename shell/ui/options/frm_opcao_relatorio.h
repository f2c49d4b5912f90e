#pragma once
// Options page "Relatórios": the program name in report headers and the
// trial-balance report orientation.
#include "shell/ui/options/zq_frm_opcao.h"

class QRadioButton;

class TFrmOpcaoRelatorio : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TFrmOpcaoRelatorio(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QCheckBox *m_chkMostrarNomeAplicativo = nullptr;
    QRadioButton *m_rbRetrato = nullptr;
    QRadioButton *m_rbPaisagem = nullptr;
};
