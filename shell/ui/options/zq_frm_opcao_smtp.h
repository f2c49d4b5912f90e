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

    // Sends the test message (replaced by tests); true when the server accepted it.
    std::function<bool(TKVClientSmtp &, const TKVMailMessage &)> Enviar;

protected:
    void FormShow() override;

private:
    void habilitar(bool limpar);
    void testar();
    QCheckBox *m_chkHabilitarSMTP = nullptr;
    QLineEdit *m_edtServidor = nullptr;
    QLineEdit *m_edtPorta = nullptr;
    QLineEdit *m_edtUsuario = nullptr;
    QLineEdit *m_edtSenha = nullptr;
    QComboBox *m_cbTipoConexao = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtEmail = nullptr;
    QPushButton *m_btnTestar = nullptr;
};
