#pragma once
// "Importar Intercâmbio": replaces the intercâmbio rows of the current quarter by a
// ';'-separated file, after the user has seen every line with its errors and
// confirmed. Nothing is written while any line has an error.
#include "financial/ui/intercambio/frm_importar_intercambio_opcoes.h"

#include <functional>

class QDialog;
class QProgressBar;

class TFrmImportarIntercambio : public TFrmImportarIntercambioOpcoes {
    Q_OBJECT
public:
    explicit TFrmImportarIntercambio(QWidget *parent = nullptr);

    // Runs the error window modally; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

    // The whole import: true when the quarter's rows were replaced.
    bool Importar();

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QProgressBar *m_pbImportacao = nullptr;
};
