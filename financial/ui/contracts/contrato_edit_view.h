#pragma once
// The edit dialog of one administered contract: the counterpart's registration
// (six digits, looked up in the register of other operators), the lives and the amount.
#include "entities/quadros/contrato_base_entity.h"
#include "financial/ui/registro_operadora_dialog.h"

#include <memory>

class QLineEdit;

class TContratoEditView : public TRegistroOperadoraDialog {
    Q_OBJECT
public:
    explicit TContratoEditView(QWidget *parent = nullptr);
    ~TContratoEditView() override;

    // -1 and a type for a new contract; a key and an empty type for an existing one,
    // whose type comes from the stored contract. Loads the contract into the editors.
    void SetParams(qint64 ContratoId, const QString &TipoContrato);

    // Leaving the registration: six digits, then the lookup.
    void dbeRegistro_AnsExit();

protected:
    void Pesquisar() override;
    QStringList Validar() override;
    void Gravar() override;

private:
    QLineEdit *m_dbeQuantidadeVida = nullptr;
    QLineEdit *m_dbeValor = nullptr;

    qint64 m_contratoId = -1;
    QString m_tipoContrato;
    std::unique_ptr<TContratoEntity> m_entity;
};
