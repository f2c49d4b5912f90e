/*
 * Three radio buttons decide whether the municipality code can be edited; the read-only name box
 * only mirrors the code.
 */
#pragma once
// Options page "Dados Padrão": the municipality new registrations start with.
#include "shell/ui/options/zq_frm_opcao.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrmOpcaoDefault : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TFrmOpcaoDefault(QWidget *parent = nullptr);

protected:
    // Sets the buttons from the stored option, then locks or opens the code editor to match.
    void FormShow() override;

private:
    void escolhaClicada();
    void configurarEditor();
    void mostrarNome();
    QRadioButton *m_rbOperadora = nullptr;
    QRadioButton *m_rbSugerir = nullptr;
    QRadioButton *m_rbNenhum = nullptr;
    QLineEdit *m_edtMunicipioID = nullptr;
    QPushButton *m_btnPesquisar = nullptr;
    QLineEdit *m_edtNomeMunicipio = nullptr;
};
