#pragma once
// Options page "Servidor SMTP": the outgoing mail account and its test message.
#include "shell/ui/options/zq_frm_opcao.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TKVClientSmtp;
class TKVMailMessage;

class TZQFrmOpcaoSMTP : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TZQFrmOpcaoSMTP(QWidget *parent = nullptr);

    QCheckBox *chkHabilitarSMTP = nullptr;
    QLineEdit *edtServidor = nullptr;
    QLineEdit *edtPorta = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QComboBox *cbTipoConexao = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtEmail = nullptr;
    QPushButton *btnTestar = nullptr;

    // Sends the test message (replaced by tests); true when the server accepted it.
    std::function<bool(TKVClientSmtp &, const TKVMailMessage &)> Enviar;

protected:
    void FormShow() override;

private:
    void habilitar(bool limpar);
    void testar();
};
