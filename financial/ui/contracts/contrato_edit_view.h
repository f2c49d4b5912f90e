#pragma once
// The edit dialog of one administered contract: the counterpart's registration
// (six digits, looked up in the register of other operators), the lives and the amount.
#include "entities/quadros/contrato_base_entity.h"
#include "framework/ui/kv_frm_dialog.h"

#include <memory>

class QLineEdit;
class QToolButton;

class TContratoEditView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TContratoEditView(QWidget *parent = nullptr);
    ~TContratoEditView() override;

    // -1 and a type for a new contract; a key and an empty type for an existing one,
    // whose type comes from the stored contract. Loads the contract into the editors.
    void SetParams(qint64 ContratoId, const QString &TipoContrato);

    // Leaving the registration: six digits, then the lookup.
    void dbeRegistro_AnsExit();
    void btnPesquisarClick();

    QLineEdit *dbeRegistro_Ans = nullptr;
    QToolButton *btnPesquisar = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCNPJ = nullptr;
    QLineEdit *dbeQuantidade_Vida = nullptr;
    QLineEdit *dbeValor = nullptr;

protected:
    void btnOKClick() override;
    void done(int r) override;

private:
    void pesquisar();

    // Leaving the registration as the dialog closes looks nothing up.
    bool m_fechando = false;

    qint64 m_contratoId = -1;
    QString m_tipoContrato;
    std::unique_ptr<TContratoEntity> m_entity;
};
