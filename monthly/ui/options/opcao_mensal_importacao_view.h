#pragma once
// The page of the monthly options: the import and validation choices, shown unticked.
// Nothing reads or stores them.
#include "framework/ui/kv_frm_form.h"

class QCheckBox;

class TOpcaoMensalImportacaoView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TOpcaoMensalImportacaoView(QWidget *parent = nullptr);

private:
    QCheckBox *m_chkImportarSemValidarSinais = nullptr;
    QCheckBox *m_chkNaoValidarNoEnvio = nullptr;
    QCheckBox *m_chkValidarSaldosIniciais = nullptr;
};
