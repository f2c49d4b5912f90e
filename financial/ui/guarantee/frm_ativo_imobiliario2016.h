#pragma once
// "Ativo Imobiliário" of the layout from 2016: RGI, own network, care property and
// book value of one property; from 2018 a warning that operational real estate no
// longer counts. OK checks the row with the asset's rule and saves it.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TFrmAtivoImobiliario2016 : public TKVfrmDialog {
    Q_OBJECT
public:
    // The row to edit; RgiOriginal empty for a new one.
    TFrmAtivoImobiliario2016(const TAtivoRegistro &Registro, const QString &RgiOriginal, QWidget *parent = nullptr);

    // The warning of 2018 on ("RN 419", link key 127).
    static QString TextoAviso();
    const TAtivoRegistro &Registro() const { return m_registro; }

private:
    // The editors by column of the row, and the warning strip (from 2018).
    QLineEdit *m_edtRGI = nullptr;
    QComboBox *m_cbxRedePropria = nullptr;
    QComboBox *m_cbxAssistencial = nullptr;
    QLineEdit *m_edtValorContabil = nullptr;
    QWidget *m_pnAviso = nullptr;

protected:
    void btnOKClick() override;

private:
    TAtivoRegistro m_registro;
    QString m_rgiOriginal;
};
