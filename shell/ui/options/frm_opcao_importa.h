#pragma once
// Options page "Importação": the seventh-digit check and the sign check of the
// trial-balance import, with the rule text of the quarter's year.
#include "shell/ui/options/zq_frm_opcao.h"

class QLabel;

class TFrmOpcaoImporta : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TFrmOpcaoImporta(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QCheckBox *m_chkRN322SetimoDigito = nullptr;
    QCheckBox *m_chkImportarSemValidarSinal = nullptr;
    QLabel *m_lblExplicacao = nullptr;
};
