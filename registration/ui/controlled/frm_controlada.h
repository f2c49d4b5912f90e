#pragma once
// "Controlada / Coligada": one controlled or affiliated company of the current quarter.
#include "entities/registration/controlada_entity.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;

class TFrmControlada : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // An empty row inserts a new company; otherwise the row to edit.
    explicit TFrmControlada(const QVariantMap &linha, QWidget *parent = nullptr);

    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCNPJ = nullptr;
    QComboBox *cbTipo = nullptr;
    QComboBox *cbClassificacao = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QLineEdit *edtTotal = nullptr;
    QLineEdit *edtPercentual = nullptr;

    // quantity ÷ total × 100, rounded to two decimals; unchanged while both are 0,
    // 0 for a total of 0.
    void CalcularPercentual();

protected:
    void showEvent(QShowEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    void paraModelo(TControladaModel &m) const;
    double m_percentual = 0;
    bool m_mostrado = false;
};
