#pragma once
// "Dependência": one branch of the current quarter with its phones. The phones live in
// the dialog until OK stores the branch and its phones together.
#include "entities/registration/dependencia_entity.h"
#include "entities/ui/address/campos_endereco.h"
#include "framework/data/kv_data_mem_table.h"
#include "registration/ui/phones/telefones_grade.h"
#include "registration/ui/sections/frm_secao_entidade.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDependencia : public TFrmSecaoEntidade<TDependencia> {
    Q_OBJECT
public:
    // An empty row inserts a new branch; otherwise the row of the branch to edit.
    explicit TfrmDependencia(const QVariantMap &linha, QWidget *parent = nullptr);

    TKVMemTable &Telefones() { return m_grdTelefones->Tabela(); }
    void NovoTelefone() { m_grdTelefones->Novo(); }
    void EditarTelefone() { m_grdTelefones->Editar(); }
    void ExcluirTelefone() { m_grdTelefones->Excluir(); }
    // The municipality's name for the typed code; an unknown code is cleared.
    void AtualizarMunicipio();
    void BuscarCEP();

protected:
    void FirstShow() override;
    void ValidarInclusao(TDependencia &d, TKVAlertList &alertas) override;
    void paraModelo(TDependenciaModel &m) const override;
    void Salvar(TDependenciaModel &m) override;

private:
    QString m_cnpjAnterior;
    QComboBox *m_cbTipo = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtCNPJ = nullptr;
    TCamposEndereco m_endereco;
    QPushButton *m_btnMunicipio = nullptr;
    QLabel *m_lblMunicipio = nullptr;
    QPushButton *m_btnCEP = nullptr;
    QCheckBox *m_chkEstrangeiro = nullptr;
    TTelefonesGrade *m_grdTelefones = nullptr;
};
