#pragma once
// "Importar Intercâmbio Eventual": replaces the receivable and payable rows of the
// eventual intercâmbio of the current quarter by a ';'-separated file; lines in error
// are listed and nothing is written.
#include "financial/ui/intercambio/frm_importar_intercambio_opcoes.h"

#include <functional>

class QDialog;

class TFrmImportarIntercambioEventual : public TFrmImportarIntercambioOpcoes {
    Q_OBJECT
public:
    explicit TFrmImportarIntercambioEventual(QWidget *parent = nullptr);

    // Told the type the view shows after the import ("R" or "P").
    std::function<void(const QString &)> AoImportar;
    // Runs the error window modally; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

protected Q_SLOTS:
    void btnOKClick() override;
};
