#pragma once
// "Editar Municípios": the user marks the municipalities where the operator sells
// its plans, state by state; OK computes the region code. The marks change the
// operator dialog's lists at once, also when the window is cancelled; that dialog
// stores them only after a confirmed marking.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "registration/operator/regiao_atuacao.h"

class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class TFrmRegiaoAtuacao : public TKVfrmDialogWH {
    Q_OBJECT
public:
    TFrmRegiaoAtuacao(std::vector<TMunicipioAtuacao> &municipios,
                      std::vector<TUFAtuacao> &ufs,
                      QWidget *parent = nullptr);

    int m_id_regiao = 0;
    TRegiaoAtuacao &Regiao() { return m_regiao; }

    // Shows the state at that row.
    void SelecionarUF(int linha);

protected Q_SLOTS:
    void btnOKClick() override;

private:
    // Both lists drawn anew from the marking (a state chosen, a filter, "Zerar").
    void redesenhar();
    // After marks changed: the counts and the ticks, the lists keeping their place.
    void atualizarMarcas();
    std::vector<TUFAtuacao> &m_ufs;
    TRegiaoAtuacao m_regiao;
    QStandardItemModel *m_modeloUF = nullptr;
    QStandardItemModel *m_modeloMunicipio = nullptr;
    bool m_redesenhando = false;

    QTableView *m_cxGridUF = nullptr;
    QTableView *m_cxGridMunicipio = nullptr;
    QRadioButton *m_rdgTodos = nullptr;
    QRadioButton *m_rdgAtuando = nullptr;
    QLineEdit *m_edtLocalizar = nullptr;
};
