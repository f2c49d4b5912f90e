#pragma once
// "Importar Intercâmbio": replaces the intercâmbio rows of the current quarter by a
// ';'-separated file, after the user has seen every line with its errors and
// confirmed. Nothing is written while any line has an error.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

class TFrmImportarIntercambio : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmImportarIntercambio(QWidget *parent = nullptr);

    QRadioButton *rdgTodos = nullptr;
    QRadioButton *rdgAReceber = nullptr;
    QRadioButton *rdgAPagar = nullptr;
    QCheckBox *chkCabecalho = nullptr;
    QCheckBox *chkSomarAutomatico = nullptr;
    QLineEdit *edtNomeArquivo = nullptr;
    QToolButton *btnArquivo = nullptr;
    QProgressBar *pbImportacao = nullptr;
    QLabel *lblLayout = nullptr;

    // Runs the error window modally; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

    // The whole import: true when the quarter's rows were replaced.
    bool Importar();

protected Q_SLOTS:
    void btnOKClick() override;
};
