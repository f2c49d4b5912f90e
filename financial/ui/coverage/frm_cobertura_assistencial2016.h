#pragma once
// The assistance-coverage value dialog of the quarters of 2016 to 2018: the network
// rows, then the other payment forms, the care under co-responsibility (2018) and the
// total in the order of the quarter's year.
#include "financial/ui/coverage/frm_cobertura_assistencial_base.h"

class TFrmCoberturaAssistencial2016 : public TFrmCoberturaAssistencialBase {
    Q_OBJECT
public:
    explicit TFrmCoberturaAssistencial2016(TKVMemTable &Tabela, QWidget *parent = nullptr);
};
