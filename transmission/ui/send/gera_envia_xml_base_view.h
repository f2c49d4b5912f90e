#pragma once
// What every window that generates a filing and sends it to the regulator shares: the
// proxy button with its "Ativo" mark, the routes (the regulator's Java client, the
// direct SOAP route on a worker thread, the relay shown and never offered) with the
// Java status, the receipt folder remembered in the options, and what the window
// supplies to the send (TZQJanelaEnvio): the request of route and folder once the
// window's fields pass their checks, the password, the busy signs of the generation and
// of the send, the findings shown in the filing's validation window
// (IAchadosValidacao), then the reply with its receipt. The send itself, with the
// filing's own steps (TZQEtapasXML), runs below the window (TZQEnvioXML). The windows
// of the later libraries are opened by name through the view router.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "transmission/request/zq_envia_diops_types.h"
#include "transmission/send/zq_envio_xml.h"
#include "transmission/ui/send/janelas_envio.h"

#include <QLatin1StringView>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

class TGeraEnviaXMLBaseView : public TKVfrmDialogWH, protected TZQJanelaEnvio {
    Q_OBJECT
public:
    ~TGeraEnviaXMLBaseView() override;

    // State of the last OK, for the caller and the tests.
    TTipoXML TipoXML() const { return m_tipoXML; }
    const QString &ArquivoXML() const { return m_arquivoXML; }
    bool JavaOK() const { return m_javaOK; }
    // The reply of one send: the receipt offered, the server's text, or nothing for
    // a failure without text.
    void MostrarResposta(const TZQEnviaDIOPSResponse &response);

protected:
    // textoJavaAusente: the Java status shown when no runtime was found.
    TGeraEnviaXMLBaseView(const QString &textoJavaAusente, QWidget *parent);

    // The caption and header text of the filing of that kind ("Cadastral", "Financeiro")
    // and the window's size; returns the client area's column, where the window puts
    // its own panel and the shared ones.
    QVBoxLayout *MontarJanela(const QString &tipo, QSize tamanho);
    // The "Ativo" mark and the proxy button at the end of the window's own row.
    void AdicionarProxy(QBoxLayout *linha) const;
    // The panel of the routes and the panel of the receipt folder.
    QWidget *PainelRotas() const;
    QWidget *PainelPastaRecibo() const;

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    // One OK click after the shared set-up (application variables read, file name
    // cleared): the kind of filing and whether its file is kept, then Transmitir;
    // exceptions reach the error window.
    virtual void Enviar() = 0;
    // The window's fields checked in the order the user is told of them (route,
    // folder, and the window's own), when the send asks for its request (after the
    // filing's own refusal); false after telling the user, the focus on the field.
    virtual bool CamposValidos() = 0;
    // Whether "JAVA local" is checked when the runtime is usable (otherwise the direct
    // route is the default).
    virtual bool JavaPorPadrao() const { return false; }
    // The window's own part of the first show, after the shared one.
    virtual void FormShowProprio() {}
    // The steps of this window's filing for one send, made from what the click read.
    virtual std::unique_ptr<TZQEtapasXML> EtapasXML() = 0;

    // Route chosen and folder given and existing (m_pastaRecibo trimmed, one trailing
    // separator removed); false after telling the user.
    bool ValidarRotaEPasta() { return ValidarRota() && ValidarPasta(); }
    bool ValidarRota();
    bool ValidarPasta();
    // The send of m_tipoXML with the filing's steps by the route checked into
    // m_pastaRecibo; its outcome shown. m_arquivoXML is the file of the send.
    void Transmitir();
    // The findings in the filing's validation window (by its registered name); true
    // only when the user closed it with "Continuar >>", false when closed any other way
    // or when this version has no such window (the user was told).
    bool MostrarAchadosNaJanela(QLatin1StringView janela,
                                const QString &tituloJanela,
                                std::optional<TAchadosValidacao> achados);

    // What both filings' windows supply to the send.
    std::optional<TZQPedidoEnvio> Pedido() override;
    std::optional<QString> PedirSenha() override;
    std::unique_ptr<IObserver> Gerando() override;
    std::unique_ptr<QObject> Enviando(TZQRotaEnvio rota) override;
    void Aguardar() override;

    QString m_trimestre;
    QString m_id_Operadora;
    TTipoXML m_tipoXML = XMLIndefinido;
    QString m_pastaRecibo;
    QString m_arquivoXML;
    bool m_manterArquivoXML = false;
    bool m_javaOK = false;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void FormShow();
    void VerificarJava();
    void AtualizarProxyAtivo();
    void btnProxyClick();
    void lblConfigFirewallClick();
    void edtNomePastaPropertiesButtonClick();

    QString m_textoJavaAusente;
    // The filing's word in the texts ("Financeiro", "Cadastral").
    QString m_tipo;
    bool m_mostrado = false;
    TZQEnvioXML m_envio;

    QPushButton *m_btnProxy = nullptr;
    QLabel *m_lblAtivo = nullptr;
    QGroupBox *m_pnlEnviarUtilizando = nullptr;
    QRadioButton *m_rbJAVA = nullptr;
    QRadioButton *m_rbAPILocal = nullptr;
    QRadioButton *m_rbAPIRemota = nullptr;
    QLabel *m_lblJavaInstalado = nullptr;
    QLabel *m_lblConfigFirewall = nullptr;
    QGroupBox *m_pnlPastaRecibo = nullptr;
    QLineEdit *m_dbePastaRecibo = nullptr;
    QToolButton *m_btnPastaRecibo = nullptr;
};
