#pragma once
// "Importar Cobertura Assistencial": the file and whether its first line is a header;
// the quarter's values are replaced only when no line of the file is rejected,
// otherwise the rejected lines are listed and nothing changes.
#include "framework/ui/zq_frm_importa_arquivo.h"

#include <functional>

class TImportarCoberturaAssistencial;

class TFrmImportaCoberturaAssistencial : public TZQFrmImportaArquivo {
    Q_OBJECT
public:
    explicit TFrmImportaCoberturaAssistencial(QWidget *parent = nullptr);

    // The setting that holds the address of the file layout's help page.
    static const char *ConfiguracaoLayout();

    // Shows the rejected lines (replaced by tests).
    std::function<void(TImportarCoberturaAssistencial &)> MostrarErros;

protected:
    bool Importar(const QString &nome) override;
    void ExibirLayout() override;
};
