#pragma once
// "Contrato Estipulado": one counterpart's registration (six digits, looked up in the
// register of other operators) and the quarter's billing.
#include "financial/contracts/contrato_estipulado_quadro.h"
#include "financial/ui/registro_operadora_dialog.h"

class QLineEdit;

class TFrmContratoEstipulado : public TRegistroOperadoraDialog {
    Q_OBJECT
public:
    // A new row, or the given one to edit.
    explicit TFrmContratoEstipulado(const TContratoEstipuladoLinha *Linha = nullptr, QWidget *parent = nullptr);

    // Leaving the registration: six digits, then the lookup.
    void dbeId_Operadora_ansExit();

protected:
    void Pesquisar() override;
    QStringList Validar() override;
    void Gravar() override;

private:
    QLineEdit *m_dbeSaldo = nullptr;

    bool m_novo = true;
    qint64 m_id = 0;
};
