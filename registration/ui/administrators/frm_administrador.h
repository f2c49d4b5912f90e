#pragma once
// "Administrador": one administrator of the current quarter. The one section dialog
// whose warnings are shown and let the save go on.
#include "entities/registration/administrador_entity.h"
#include "registration/ui/sections/frm_secao_entidade.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmAdministrador : public TFrmSecaoEntidade<TAdministrador> {
    Q_OBJECT
public:
    // An empty row inserts a new administrator; otherwise the row to edit.
    explicit TFrmAdministrador(const QVariantMap &linha, QWidget *parent = nullptr);

    void AtualizarCargo();
    // "Sim": the type (M-Médico proposed) and the CRM/CRO are edited; otherwise both
    // are emptied and locked.
    void AplicarResponsavelTecnico();

protected:
    void FirstShow() override;
    bool AvisosBloqueiam() const override { return false; }

    void paraModelo(TAdministradorModel &m) const override;
    // A mandate date typed as no date is named by the rules, not taken for missing.
    void PrepararRegras(TAdministrador &entidade) const override;
    void Salvar(TAdministradorModel &m) override;

private:
    int m_id = 0;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtNomeMae = nullptr;
    QLineEdit *m_edtCPF = nullptr;
    QLineEdit *m_edtCargo = nullptr;
    QPushButton *m_btnCargo = nullptr;
    QLabel *m_lblCargo = nullptr;
    QLineEdit *m_edtInicioMandato = nullptr;
    QLineEdit *m_edtFinalMandato = nullptr;
    QCheckBox *m_chkEstrangeiro = nullptr;
    QComboBox *m_cbRespTecnico = nullptr;
    QComboBox *m_cbTipo = nullptr;
    QLineEdit *m_edtRegistro = nullptr;
};
