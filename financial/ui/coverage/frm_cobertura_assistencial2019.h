#pragma once
// The assistance-coverage value dialog from 2019: the indemnifiable events by mode,
// the ceded co-responsibility and the total; the assumed co-responsibility row
// (411X1108) has neither reimbursement nor ceded co-responsibility.
#include "financial/ui/coverage/frm_cobertura_assistencial_base.h"

class TFrmCoberturaAssistencial2019 : public TFrmCoberturaAssistencialBase {
    Q_OBJECT
public:
    explicit TFrmCoberturaAssistencial2019(TKVMemTable &Tabela, QWidget *parent = nullptr);

    // Asks, then turns the positive ceded co-responsibility values negative.
    void btnRepassarClick();

private:
    QPushButton *m_btnRepassar = nullptr;
};
