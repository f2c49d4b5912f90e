#pragma once
// "Importar IN 20": picks the ';'-separated file and runs the import with a progress
// window. The window closes with OK only when the file was stored; a file with
// failing lines shows them and stores nothing.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TImportaIN20;

class TfrmImportaIN20 : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TfrmImportaIN20(QWidget *parent = nullptr);

    QLineEdit *edtNomeArquivo = nullptr;
    QPushButton *btnArquivo = nullptr;
    // "Exibir Layout do arquivo de Importação ": the address set as ConfiguracaoLayout.
    QLabel *lblLayout = nullptr;
    static const char *ConfiguracaoLayout();
    // Shows the failing lines; the error window unless replaced (tests).
    std::function<void(TImportaIN20 &)> MostrarErros;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool importar(const QString &nome);
};
