#pragma once
// The program's start-up splash: the framework's splash with the product's picture.
#include "framework/ui/kv_frm_splash.h"

class TfrmSplash : public TKVfrmSplash {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    // The picture: the product's name and version on the program's colours.
    static QPixmap Picture();
};
