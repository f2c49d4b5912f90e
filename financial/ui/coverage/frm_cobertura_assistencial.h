#pragma once
// The assistance-coverage value dialog of the quarters before 2016: the medical
// families or the dental column, by mode, with the total column.
#include "financial/ui/coverage/frm_cobertura_assistencial_base.h"

class TFrmCoberturaAssistencial : public TFrmCoberturaAssistencialBase {
    Q_OBJECT
public:
    explicit TFrmCoberturaAssistencial(TKVMemTable &Tabela, QWidget *parent = nullptr);
};
