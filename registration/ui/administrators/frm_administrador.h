#pragma once
// "Administrador": one administrator of the current quarter. The one section dialog
// whose warnings are shown and let the save go on.
#include "entities/registration/administrador_entity.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmAdministrador : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // An empty row inserts a new administrator; otherwise the row to edit.
    explicit TFrmAdministrador(const QVariantMap &linha, QWidget *parent = nullptr);

    QLineEdit *edtNome = nullptr;
    QLineEdit *edtNomeMae = nullptr;
    QLineEdit *edtCPF = nullptr;
    QLineEdit *edtCargo = nullptr;
    QPushButton *btnCargo = nullptr;
    QLabel *lblCargo = nullptr;
    QLineEdit *edtInicioMandato = nullptr;
    QLineEdit *edtFinalMandato = nullptr;
    QCheckBox *chkEstrangeiro = nullptr;
    QComboBox *cbRespTecnico = nullptr;
    QComboBox *cbTipo = nullptr;
    QLineEdit *edtRegistro = nullptr;

    void AtualizarCargo();
    // "Sim": the type (M-Médico proposed) and the CRM/CRO are edited; otherwise both
    // are emptied and locked.
    void AplicarResponsavelTecnico();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;
    bool AvisosBloqueiam() const override { return false; }

private:
    void paraModelo(TAdministradorModel &m) const;
    int m_id = 0;
    bool m_mostrado = false;
};
