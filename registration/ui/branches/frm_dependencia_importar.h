#pragma once
// "Dependências - Importar": the wizard that picks a branch file and replaces the
// quarter's branches with it; the file's errors are listed and nothing changes.
#include "framework/ui/zq_frm_importa_arquivo.h"

#include <functional>

class TImportaDependencia;

class TFrmDependenciaImportar : public TZQWizardImportaArquivo {
    Q_OBJECT
public:
    explicit TFrmDependenciaImportar(QWidget *parent = nullptr);

    // Shows the file's errors; the import-error window unless replaced (tests).
    std::function<void(TImportaDependencia &)> MostrarErros;

protected:
    bool Importar(const QString &nome) override;
    void ExibirLayout() override;
};
