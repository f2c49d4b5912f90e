#pragma once
// "Importar Contratos Estipulados": the file and whether its first line is a header;
// the quarter's contracts are replaced only when every line of the file is good,
// otherwise the lines in error are listed and nothing changes.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TImportaContratoEstipulado;

class TFrmImportarContratoEstipulado : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmImportarContratoEstipulado(QWidget *parent = nullptr);

    // The setting that holds the address of the file layout's help page.
    static const char *ConfiguracaoLayout();
    void btnArquivoClick();
    void lblLayoutClick();

    // Shows the lines in error (replaced by tests).
    std::function<void(TImportaContratoEstipulado &)> MostrarErros;

    QLineEdit *edtNomeArquivo = nullptr;
    QPushButton *btnArquivo = nullptr;
    QCheckBox *cbxCabecalho = nullptr;
    QLabel *lblLayout = nullptr;

protected:
    void btnOKClick() override;
};
