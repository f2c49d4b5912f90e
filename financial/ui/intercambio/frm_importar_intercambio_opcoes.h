#pragma once
// What the intercâmbio and eventual intercâmbio import dialogs have in common: the
// header, the directions to import, the header and summing options, the file name
// with its button and the link to the file's layout.
#include "framework/ui/kv_frm_dialog_wh.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

class TFrmImportarIntercambioOpcoes : public TKVfrmDialogWH {
    Q_OBJECT
public:
    QRadioButton *rdgTodos = nullptr;
    QRadioButton *rdgAReceber = nullptr;
    QRadioButton *rdgAPagar = nullptr;
    QCheckBox *chkCabecalho = nullptr;
    QCheckBox *chkSomarAutomatico = nullptr;
    QLineEdit *edtNomeArquivo = nullptr;
    QToolButton *btnArquivo = nullptr;
    QLabel *lblLayout = nullptr;

protected:
    // linkLayout: the link catalogue key of the file's layout page.
    TFrmImportarIntercambioOpcoes(const QString &textoCabecalho, const QString &textoSomar, int linkLayout,
                                  QWidget *parent);
    // The place of the dialog's own controls, above the layout link.
    QVBoxLayout *Corpo() const { return m_corpo; }

private:
    QVBoxLayout *m_corpo = nullptr;
};
