#pragma once
// "Representante": one representative of the current quarter with the phones of its
// CPF. The identity-card data, the country and the position belong to the RN117 role
// only; a second representative may copy the person's data from the first.
#include "entities/registration/representante_entity.h"
#include "registration/ui/phones/telefones_grade.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmRepresentante : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // An empty row inserts a new representative; otherwise the row to edit.
    // representantes: how many the quarter already holds (the copy needs exactly one).
    TFrmRepresentante(const QVariantMap &linha, int representantes, QWidget *parent = nullptr);

    QLineEdit *edtNome = nullptr;
    QLineEdit *edtEmail = nullptr;
    QLineEdit *edtCPF = nullptr;
    QComboBox *cbTipoRepresentante = nullptr;
    QLineEdit *edtCargo = nullptr;
    QPushButton *btnCargo = nullptr;
    QLabel *lblCargo = nullptr;
    QLineEdit *edtRG = nullptr;
    QLineEdit *edtDataExpedicao = nullptr;
    QLineEdit *edtDataValidade = nullptr;
    QLineEdit *edtOrgaoExpedidor = nullptr;
    QLineEdit *edtPais = nullptr;
    QPushButton *btnPais = nullptr;
    QLabel *lblPais = nullptr;
    QLineEdit *edtLogradouro = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtComplemento = nullptr;
    QLineEdit *edtCEP = nullptr;
    QPushButton *btnCEP = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtMunicipio = nullptr;
    QPushButton *btnMunicipio = nullptr;
    QLabel *lblMunicipio = nullptr;
    TTelefonesGrade *grdTelefones = nullptr;
    QPushButton *btnCopiar = nullptr;

    TKVMemTable &Telefones() { return grdTelefones->Tabela(); }
    // "ANS" empties and locks the RN117 data; "RN117" unlocks it.
    void AplicarTipo();
    // RN117 without a country proposes 32 (Brasil).
    void AplicarPaisPadrao();
    // Offers the quarter's first representative and copies the person's data on Yes.
    void Copiar();
    void BuscarCEP();
    void AtualizarPaineis();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    void paraModelo(TRepresentanteModel &m) const;
    void trocarTipo();
    QString m_tipoAnterior;
    int m_representantes = 0;
    bool m_mostrado = false;
};
