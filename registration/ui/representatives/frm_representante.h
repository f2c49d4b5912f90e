#pragma once
// "Representante": one representative of the current quarter with the phones of its
// CPF. The identity-card data, the country and the position belong to the RN117 role
// only; a second representative may copy the person's data from the first.
#include "entities/registration/representante_entity.h"
#include "entities/ui/address/campos_endereco.h"
#include "registration/ui/phones/telefones_grade.h"
#include "registration/ui/sections/frm_secao_entidade.h"

#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmRepresentante : public TFrmSecaoEntidade<TRepresentante> {
    Q_OBJECT
public:
    // An empty row inserts a new representative; otherwise the row to edit.
    // representantes: how many the quarter already holds (the copy needs exactly one).
    TFrmRepresentante(const QVariantMap &linha, int representantes, QWidget *parent = nullptr);

    TKVMemTable &Telefones() { return m_grdTelefones->Tabela(); }
    // "ANS" empties and locks the RN117 data; "RN117" unlocks it.
    void AplicarTipo();
    // RN117 without a country proposes 32 (Brasil).
    void AplicarPaisPadrao();
    // Offers the quarter's first representative and copies the person's data on Yes.
    void Copiar();
    void BuscarCEP();
    void AtualizarPaineis();

protected:
    void FirstShow() override;
    bool RegrasVeemInclusao() const override { return true; }
    void paraModelo(TRepresentanteModel &m) const override;
    void Salvar(TRepresentanteModel &m) override;

private:
    void trocarTipo();
    QString m_tipoAnterior;
    int m_representantes = 0;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtEmail = nullptr;
    QLineEdit *m_edtCPF = nullptr;
    QComboBox *m_cbTipoRepresentante = nullptr;
    QLineEdit *m_edtCargo = nullptr;
    QPushButton *m_btnCargo = nullptr;
    QLabel *m_lblCargo = nullptr;
    QLineEdit *m_edtRG = nullptr;
    QLineEdit *m_edtDataExpedicao = nullptr;
    QLineEdit *m_edtDataValidade = nullptr;
    QLineEdit *m_edtOrgaoExpedidor = nullptr;
    QLineEdit *m_edtPais = nullptr;
    QPushButton *m_btnPais = nullptr;
    QLabel *m_lblPais = nullptr;
    TCamposEndereco m_endereco;
    QPushButton *m_btnCEP = nullptr;
    QPushButton *m_btnMunicipio = nullptr;
    QLabel *m_lblMunicipio = nullptr;
    TTelefonesGrade *m_grdTelefones = nullptr;
    QPushButton *m_btnCopiar = nullptr;
};
