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
protected:
    // linkLayout: the link catalogue key of the file's layout page.
    TFrmImportarIntercambioOpcoes(const QString &textoCabecalho,
                                  const QString &textoSomar,
                                  int linkLayout,
                                  QWidget *parent);
    // The place of the dialog's own controls, above the layout link.
    QVBoxLayout *Corpo() const { return m_corpo; }
    // The file button opens the file dialog with these; the file chosen goes to the name.
    void EscolherArquivoCom(const QString &filtro, const QString &pasta, const QString &titulo);

    QString NomeArquivo() const;
    bool PrimeiraLinhaCabecalho() const;
    bool SomarAutomatico() const;
    bool SomenteAReceber() const;
    bool SomenteAPagar() const;

private:
    QVBoxLayout *m_corpo = nullptr;
    QRadioButton *m_rdgTodos = nullptr;
    QRadioButton *m_rdgAReceber = nullptr;
    QRadioButton *m_rdgAPagar = nullptr;
    QCheckBox *m_chkCabecalho = nullptr;
    QCheckBox *m_chkSomarAutomatico = nullptr;
    QLineEdit *m_edtNomeArquivo = nullptr;
    QToolButton *m_btnArquivo = nullptr;
    QLabel *m_lblLayout = nullptr;
};
