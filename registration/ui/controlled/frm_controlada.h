#pragma once
// "Controlada / Coligada": one controlled or affiliated company of the current quarter.
#include "entities/registration/controlada_entity.h"
#include "registration/ui/sections/frm_secao_entidade.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;

class TFrmControlada : public TFrmSecaoEntidade<TControlada> {
    Q_OBJECT
public:
    // An empty row inserts a new company; otherwise the row to edit.
    explicit TFrmControlada(const QVariantMap &linha, QWidget *parent = nullptr);

    // quantity ÷ total × 100, rounded to two decimals; unchanged while both are 0,
    // 0 for a total of 0.
    void CalcularPercentual();

protected:
    void FirstShow() override;
    void AntesDeValidar() override { CalcularPercentual(); }
    void ValidarInclusao(TControlada &c, TKVAlertList &alertas) override;
    void paraModelo(TControladaModel &m) const override;
    void Salvar(TControladaModel &m) override;

private:
    TKVCurrency m_percentual;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtCNPJ = nullptr;
    QComboBox *m_cbTipo = nullptr;
    QComboBox *m_cbClassificacao = nullptr;
    QLineEdit *m_edtQuantidade = nullptr;
    QLineEdit *m_edtTotal = nullptr;
    QLineEdit *m_edtPercentual = nullptr;
};
