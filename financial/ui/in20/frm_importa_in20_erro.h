#pragma once
// "Importar IN 20 - Erros": the failing lines of an IN 20 import, printed under the
// title of this import.
#include "framework/ui/zq_frm_importa_erro.h"

class TFrmImportaIN20Erro : public TZQFrmImportaErro {
    Q_OBJECT
public:
    explicit TFrmImportaIN20Erro(QWidget *parent = nullptr);
};
