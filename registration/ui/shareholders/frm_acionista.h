#pragma once
// "Acionista": one shareholder of the current quarter. Its percentage is taken
// against the quarter's total of quotas; OK stores it and recalculates the totals.
#include "entities/registration/acionista_entity.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;

class TfrmAcionista : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // An empty row inserts a new shareholder; otherwise the row to edit.
    explicit TfrmAcionista(const QVariantMap &linha, QWidget *parent = nullptr);

    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCPFCNPJ = nullptr;
    QComboBox *cbTipoPessoa = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QLabel *lblPercentual = nullptr;

    // The mask of the person type (a natural person's number cut to 11 digits).
    void TrocarMascara();
    // The percentage of the typed quantity against the quarter's total.
    void CalcularPercentual();

protected:
    void showEvent(QShowEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    void paraModelo(TAcionistaModel &m) const;
    double m_percentual = 0;
    bool m_mostrado = false;
};
