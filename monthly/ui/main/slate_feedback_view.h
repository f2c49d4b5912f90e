#pragma once
// The window "Enviar Comentários à KELVORA" with its three feedback buttons, which
// lead nowhere yet.
#include "framework/ui/kv_frm_form.h"

class QPushButton;

class TSlateFeedbackView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TSlateFeedbackView(QWidget *parent = nullptr);

private:
    QPushButton *m_btnElogio = nullptr;
    QPushButton *m_btnProblema = nullptr;
    QPushButton *m_btnSugestao = nullptr;
};
