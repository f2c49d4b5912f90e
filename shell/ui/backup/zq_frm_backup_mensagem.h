#pragma once
// "Backup Concluído": the database file and the backup written, with their sizes,
// the backup's folder opened in the file manager and the backup mailed to support.
#include "framework/report/kv_report_mail.h"
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TZQFrmBackupMensagem : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // Largest backup the support mailbox takes as an attachment, in bytes.
    static constexpr qint64 TamanhoMaximoAnexo = 10 * 1024 * 1024;

    explicit TZQFrmBackupMensagem(QWidget *parent = nullptr);

    QString Origem() const { return m_origem; }
    QString Destino() const { return m_destino; }
    // Sets both files and fills the texts, the notice and the send action.
    void SetArquivos(const QString &origem, const QString &destino);

    // Size in megabytes as the window writes it ("##0.0", the locale's decimal separator).
    static QString FormatarTamanho(qint64 bytes);

    // "Abrir Local do Arquivo": the backup's folder in the file manager.
    void AbrirLocalArquivo();
    // "Enviar para Suporte": the e-mail prepared for support, shown in the send window.
    void EnviarSuporte();
    // The e-mail "Enviar para Suporte" prepares.
    TKVReportMailMessage MensagemSuporte() const;

    // The SMTP client the send window uses (not owned). When not set, the client
    // configured from the program options (ZQShellServices::ClienteSMTP).
    IKVReportMailClient *ClientSMTP = nullptr;
    // Shows the send window modally; replaced by tests.
    std::function<int(const TKVReportMailMessage &, IKVReportMailClient *)> OpenSendMail;

private:
    QString m_origem;
    QString m_destino;
    bool m_avisoVisivel = true;
    QLineEdit *m_edtOrigem = nullptr;
    QLineEdit *m_edtDestino = nullptr;
    QLabel *m_lblAviso = nullptr;
    QPushButton *m_btnAbrirLocal = nullptr;
    QPushButton *m_btnEnviarSuporte = nullptr;
};
