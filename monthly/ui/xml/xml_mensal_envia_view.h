#pragma once
// Files the current monthly period with the regulator: the send (TZQEnvioXML) of the
// period's monthly filing (TEtapasXMLMensal), to which this window supplies the
// request once its folder passes the checks (the folder is remembered then), the
// password, the busy sign of the generation and the busy window while the direct
// route's worker or the Java client sends; then the reply and the receipt.
// The XML file is removed after the send, and after any failure, unless the
// installation keeps the XML files.
#include "framework/ui/kv_frm_dialog.h"
#include "transmission/request/zq_envia_diops_types.h"
#include "transmission/send/zq_envio_xml.h"

#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class IXmlMensalEnviaController;

class TXmlMensalEnviaView : public TKVfrmDialog, private TZQJanelaEnvio {
    Q_OBJECT
public:
    explicit TXmlMensalEnviaView(QWidget *parent = nullptr);
    ~TXmlMensalEnviaView() override;

    // The file of the last send (gone unless the XML files are kept).
    const QString &ArquivoXML() const { return m_arquivoXML; }
    bool JavaUtilizavel() const { return m_javaUtilizavel; }
    // The reply of one send: the receipt offered, the server's text, or nothing for a
    // failure without text.
    void MostrarResposta(const TZQEnviaDIOPSResponse &response);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void FormShow();
    void VerificarJava();
    void Enviar();
    void btnPastaSalvarClick();
    void btnProxyClick();

    // What the window supplies to the send; the busy window shows on both routes.
    std::optional<TZQPedidoEnvio> Pedido() override;
    std::optional<QString> PedirSenha() override;
    std::unique_ptr<IObserver> Gerando() override;
    std::unique_ptr<QObject> Enviando(TZQRotaEnvio rota) override;
    void Aguardar() override;

    QString m_arquivoXML;
    bool m_javaUtilizavel = false;
    bool m_mostrado = false;
    TZQEnvioXML m_envio;
    std::unique_ptr<IXmlMensalEnviaController> m_controller;

    QRadioButton *m_rbApiLocal = nullptr;
    QRadioButton *m_rbJava = nullptr;
    QLabel *m_lblJavaVersao = nullptr;
    QLineEdit *m_edtCompetencia = nullptr;
    QLineEdit *m_edtPastaSalvar = nullptr;
    QToolButton *m_btnPastaSalvar = nullptr;
    QPushButton *m_btnProxy = nullptr;
};
