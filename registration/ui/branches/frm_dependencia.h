#pragma once
// "Dependência": one branch of the current quarter with its phones. The phones live in
// the dialog until OK stores the branch and its phones together.
#include "entities/registration/dependencia_entity.h"
#include "framework/data/kv_data_mem_table.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TKVDataSetModel;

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
    QTableView *cxGridTelefone = nullptr;
    QPushButton *btnInsertTelefone = nullptr;
    QPushButton *btnEditarTelefone = nullptr;
    QPushButton *btnExcluirTelefone = nullptr;

    TKVMemTable &Telefones() { return m_telefones; }
    // Opens the phone dialog on a new row or the current one (tests call them too).
    void NovoTelefone();
    void EditarTelefone();
    void ExcluirTelefone();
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
    void recarregarTelefones();
    void abrirTelefone();
    TKVMemTable m_telefones;
    TKVDataSetModel *m_gradeTelefones = nullptr;
    QString m_cnpjAnterior;
    bool m_mostrado = false;
};
