#pragma once
// Options page "Validação arquivo XML": generate the filing without validating it,
// with the warning of what that means.
#include "shell/ui/options/zq_frm_opcao.h"

class QLabel;

class TZQFrmOpcaoValida : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TZQFrmOpcaoValida(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QCheckBox *m_chkEnviarSemValidar = nullptr;
    QLabel *m_imgAviso = nullptr;
    QLabel *m_lblAviso = nullptr;
};
