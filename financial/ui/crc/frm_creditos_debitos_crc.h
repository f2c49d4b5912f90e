#pragma once
// The edit dialog of one counterpart of parcel 1: its registration (with the lookup of
// other operators) and name, and the nine amounts in a grid. OK runs the six checks in
// order; the first refusal is shown and the focus goes where it points.
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "financial/ui/linha_edit_dialog.h"

class QLineEdit;
class QToolButton;
class TKVGridView;
class TCamposCRCGradeModel;

class TFrmCreditosDebitosCRC : public TLinhaEditDialog {
    Q_OBJECT
public:
    // id: the row to edit (CREDITOS_DEBITOS_CRC_ID), -1 for a new counterpart.
    explicit TFrmCreditosDebitosCRC(int id, QWidget *parent = nullptr);

    // Leaving the registration: six digits, then the name.
    void edtRegistroANSExit();
    void btnPesquisarClick();
    TCreditosDebitosCRCEdicao &Edicao() { return m_edicao; }

protected:
    bool Conferir() override;
    void Gravar() override;
    // The reason alone.
    void MostrarFalhaAoGravar(const std::exception &erro) override;

private:
    void procurarNome();
    TCreditosDebitosCRCEdicao m_edicao;
    QString m_registroProcurado;
    TCamposCRCGradeModel *m_modelo = nullptr;
    QLineEdit *m_edtRegistroANS = nullptr;
    QToolButton *m_btnPesquisar = nullptr;
    QLineEdit *m_edtNome = nullptr;
    TKVGridView *m_cxGrid = nullptr;
};
