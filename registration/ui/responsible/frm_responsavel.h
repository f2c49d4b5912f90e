#pragma once
// "Responsável": one responsible person or firm of the current quarter.
#include "entities/registration/responsavel_entity.h"
#include "registration/ui/sections/frm_secao_cadastral.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;

class TFrmResponsavel : public TFrmSecaoCadastral {
    Q_OBJECT
public:
    // An empty row inserts a new responsible person; otherwise the row to edit.
    explicit TFrmResponsavel(const QVariantMap &linha, QWidget *parent = nullptr);

    QLineEdit *edtNome = nullptr;
    QComboBox *cbTipo = nullptr;
    QLineEdit *edtCPFCNPJ = nullptr;
    QComboBox *cbTipoPessoa = nullptr;
    QLineEdit *edtRegistro = nullptr;

    // The mask of the person type (a natural person's number cut to 11 digits).
    void TrocarMascara();

protected:
    void showEvent(QShowEvent *event) override;
    void Validar(TKVAlertList &alertas) override;
    void Gravar() override;

private:
    void paraModelo(TResponsavelModel &m) const;
    QString m_tipoAnterior;
    bool m_mostrado = false;
};
