#pragma once
// "Importar IN 20": picks the ';'-separated file and runs the import with a progress
// window. The window closes with OK only when the file was stored; a file with
// failing lines shows them and stores nothing.
#include "framework/ui/zq_frm_importa_arquivo.h"

#include <functional>

class TImportaIN20;

class TfrmImportaIN20 : public TZQFrmImportaArquivo {
    Q_OBJECT
public:
    explicit TfrmImportaIN20(QWidget *parent = nullptr);

    // "Exibir Layout do arquivo de Importação " opens the address set as ConfiguracaoLayout.
    static const char *ConfiguracaoLayout();
    // Shows the failing lines; the error window unless replaced (tests).
    std::function<void(TImportaIN20 &)> MostrarErros;

protected:
    bool Importar(const QString &nome) override;
    void ExibirLayout() override;
};
