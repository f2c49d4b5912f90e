#pragma once
// The base of the start-up splash: borderless, on top, the size of its picture,
// centred on the work area. The product's own splash gives the picture.
#include "framework/ui/kv_frm_form.h"

class QLabel;

class TKVfrmSplash : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TKVfrmSplash(QWidget *parent = nullptr);
    void SetPicture(const QPixmap &picture);
    // Shows the splash and draws it before returning. The program builds its main window
    // next without taking any message, so a splash only shown would stay an undrawn
    // rectangle until it is hidden again. Waits at most `esperaMaximaMs` for the window
    // system to put it on screen; a splash still not there is drawn when it comes.
    void MostrarDesenhado(int esperaMaximaMs = 500);

private:
    QLabel *m_imgSplash = nullptr;
};
