#pragma once
// The busy window "Enviando XML..." shown while a send runs: a fixed-size
// window centred on the main window, filled by a turning ring of our own.
#include "framework/ui/kv_frm_form.h"

class QTimer;

class TFrmCircularProgress : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmCircularProgress(QWidget *parent = nullptr);

    // Shows the window without blocking and lets it paint once before the send starts.
    void Mostrar();
    // The angle of the ring's head, in degrees (moves while the window is shown).
    int Angulo() const { return m_angulo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    int m_angulo = 0;
};
