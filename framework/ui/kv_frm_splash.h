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

private:
    QLabel *m_imgSplash = nullptr;
};
