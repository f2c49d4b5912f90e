#pragma once
// "Importar Intercâmbio Eventual": replaces the receivable and payable rows of the
// eventual intercâmbio of the current quarter by a ';'-separated file; lines in error
// are listed and nothing is written.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TFrmImportarIntercambioEventual : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmImportarIntercambioEventual(QWidget *parent = nullptr);

    QRadioButton *rdgTodos = nullptr;
    QRadioButton *rdgAReceber = nullptr;
    QRadioButton *rdgAPagar = nullptr;
    QCheckBox *chkCabecalho = nullptr;
    QCheckBox *chkSomarAutomatico = nullptr;
    QLineEdit *edtNomeArquivo = nullptr;
    QToolButton *btnArquivo = nullptr;
    QLabel *lblLayout = nullptr;

    // Told the type the view shows after the import ("R" or "P").
    std::function<void(const QString &)> AoImportar;
    // Runs the error window modally; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

protected Q_SLOTS:
    void btnOKClick() override;
};
