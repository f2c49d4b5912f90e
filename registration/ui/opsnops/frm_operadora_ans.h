#pragma once
// "OPS e Não OPS (Intercâmbio e Corresponsabilidade)": edits one entry of the register
// of operators and non-operators. A non-operator ("Não") has no ANS registration.
#include "entities/reference/tb_operadora_base_entity.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;

class TFrmOperadoraANS : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // linha: the view's current row (empty for a new entry).
    explicit TFrmOperadoraANS(const QVariantMap &linha, QWidget *parent = nullptr);

    // "Não" empties and locks the registration; "Sim" unlocks it.
    void AplicarRegraOPS();
    void SairRegistro();
    void SairNome();

protected:
    void FirstShow() override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    void preencher(TTB_OperadoraModel &model) const;
    QVariantMap m_linha;
    QString m_registroAnterior;
    bool m_carregando = true;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtNomeFantasia = nullptr;
    QLineEdit *m_edtRegistroANS = nullptr;
    QLineEdit *m_edtCNPJ = nullptr;
    QComboBox *m_cbOperadoraANS = nullptr;
};
