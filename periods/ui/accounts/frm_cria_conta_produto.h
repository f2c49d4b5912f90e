#pragma once
// "Criar contas de Produtos" up to quarter 201204: the digits 9 to 13 the operator
// chooses, kept in its options row; the run is TCriaContaProduto::Executar. Cancel
// keeps the stored choices as they were.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "periods/accounts/cria_conta_produto.h"

#include <QMap>

class QCheckBox;
class QLineEdit;

class TFrmCriaContaProduto : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmCriaContaProduto(QWidget *parent = nullptr);

    // Reads the choices of the options row into the boxes (done when first shown).
    void Carregar();

    QMap<QString, QCheckBox *> chkDigito9;
    QMap<QString, QLineEdit *> edtDescricao9;
    QMap<QString, QCheckBox *> chkDigito10;
    QMap<QString, QCheckBox *> chkDigito11;
    QMap<QString, QCheckBox *> chkDigito12e13;

protected Q_SLOTS:
    void btnOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TEscolhaContaProduto escolha() const;
    bool m_carregado = false;
};
