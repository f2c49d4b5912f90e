#pragma once
// "Dependência": one branch of the current quarter with its phones. The phones live in
// the dialog until OK stores the branch and its phones together.
#include "entities/registration/dependencia_entity.h"
#include "framework/data/kv_data_mem_table.h"
#include "registration/ui/phones/telefones_grade.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDependencia : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // An empty row inserts a new branch; otherwise the row of the branch to edit.
    explicit TfrmDependencia(const QVariantMap &linha, QWidget *parent = nullptr);

    QComboBox *cbTipo = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCNPJ = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *edtComplemento = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtMunicipio = nullptr;
    QPushButton *btnMunicipio = nullptr;
    QLabel *lblMunicipio = nullptr;
    QLineEdit *edtCEP = nullptr;
    QPushButton *btnCEP = nullptr;
    QCheckBox *chkEstrangeiro = nullptr;
    TTelefonesGrade *grdTelefones = nullptr;

    TKVMemTable &Telefones() { return grdTelefones->Tabela(); }
    void NovoTelefone() { grdTelefones->Novo(); }
    void EditarTelefone() { grdTelefones->Editar(); }
    void ExcluirTelefone() { grdTelefones->Excluir(); }
    // The municipality's name for the typed code; an unknown code is cleared.
    void AtualizarMunicipio();
    void BuscarCEP();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    void paraModelo(TDependenciaModel &m) const;
    QString m_cnpjAnterior;
    bool m_mostrado = false;
};
