#pragma once
// "Importar Contratos Estipulados": the file and whether its first line is a header;
// the quarter's contracts are replaced only when every line of the file is good,
// otherwise the lines in error are listed and nothing changes.
#include "framework/ui/zq_frm_importa_arquivo.h"

#include <functional>

class TImportaContratoEstipulado;

class TFrmImportarContratoEstipulado : public TZQFrmImportaArquivo {
    Q_OBJECT
public:
    explicit TFrmImportarContratoEstipulado(QWidget *parent = nullptr);

    // The setting that holds the address of the file layout's help page.
    static const char *ConfiguracaoLayout();

    // Shows the lines in error (replaced by tests).
    std::function<void(TImportaContratoEstipulado &)> MostrarErros;

protected:
    bool Importar(const QString &nome) override;
    void ExibirLayout() override;
};
