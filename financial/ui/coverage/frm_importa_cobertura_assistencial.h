#pragma once
// "Importar Cobertura Assistencial": the file and whether its first line is a header;
// the quarter's values are replaced only when no line of the file is rejected,
// otherwise the rejected lines are listed and nothing changes.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TImportarCoberturaAssistencial;

class TFrmImportaCoberturaAssistencial : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmImportaCoberturaAssistencial(QWidget *parent = nullptr);

    // The setting that holds the address of the file layout's help page.
    static const char *ConfiguracaoLayout();
    void btnArquivoClick();
    void lblLayoutClick();

    // Shows the rejected lines (replaced by tests).
    std::function<void(TImportarCoberturaAssistencial &)> MostrarErros;

    QLineEdit *edtNomeArquivo = nullptr;
    QPushButton *btnArquivo = nullptr;
    QCheckBox *cbxPrimeiraLinhaCabecalho = nullptr;
    QLabel *lblLayout = nullptr;

protected:
    void btnOKClick() override;
};
