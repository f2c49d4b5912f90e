#pragma once
// "Créditos e Débitos CRC - Importar": the wizard that picks a ';'-separated file and
// replaces the quarter's parcel-1 rows with it. A file with failing lines is listed in
// the error window and changes nothing; the wizard then stays on its last page.
#include "framework/ui/zq_frm_importa_arquivo.h"

#include <functional>

class TImportaCreditosDebitosCRC;

class TFrmCreditosDebitosCRCImportar : public TZQWizardImportaArquivo {
    Q_OBJECT
public:
    explicit TFrmCreditosDebitosCRCImportar(QWidget *parent = nullptr);

    // Shows the failing lines; the import-error window unless replaced (tests).
    std::function<void(TImportaCreditosDebitosCRC &)> MostrarErros;
    // The file layout "Exibir Layout" shows.
    static QString TextoLayout();

protected:
    bool Importar(const QString &nome) override;
    void ExibirLayout() override;
};
