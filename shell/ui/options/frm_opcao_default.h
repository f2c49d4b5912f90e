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

    QRadioButton *rbOperadora = nullptr;
    QRadioButton *rbSugerir = nullptr;
    QRadioButton *rbNenhum = nullptr;
    QLineEdit *edtMunicipioID = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QLineEdit *edtNomeMunicipio = nullptr;

protected:
    void FormShow() override;

private:
    void escolhaClicada();
    void configurarEditor();
    void mostrarNome();
};
