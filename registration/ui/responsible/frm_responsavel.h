#pragma once
// "Responsável": one responsible person or firm of the current quarter.
#include "entities/registration/responsavel_entity.h"
#include "registration/ui/sections/frm_secao_entidade.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;

class TFrmResponsavel : public TFrmSecaoEntidade<TResponsavel> {
    Q_OBJECT
public:
    // An empty row inserts a new responsible person; otherwise the row to edit.
    explicit TFrmResponsavel(const QVariantMap &linha, QWidget *parent = nullptr);

    // The mask of the person type (a natural person's number cut to 11 digits).
    void TrocarMascara();

protected:
    void FirstShow() override;
    void ValidarInclusao(TResponsavel &r, TKVAlertList &alertas) override;
    void paraModelo(TResponsavelModel &m) const override;
    void Salvar(TResponsavelModel &m) override;

private:
    QString m_tipoAnterior;
    QLineEdit *m_edtNome = nullptr;
    QComboBox *m_cbTipo = nullptr;
    QLineEdit *m_edtCPFCNPJ = nullptr;
    QComboBox *m_cbTipoPessoa = nullptr;
    QLineEdit *m_edtRegistro = nullptr;
};
