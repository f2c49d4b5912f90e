#pragma once
// Generates the current quarter's financial filing and sends it to the regulator:
// block flag, route and folder checks, the validation window, the password, the
// writer of the quarter's layout, the schema check and one send by the chosen
// route, then the reply and the receipt. The windows of the libraries above this
// one (validation, transmission) are opened by name through the view router.
//
// The file of a send holds the digest of the regulator password: it is written
// (readable by the user only) only for keep-XML or the Java route, and removed
// after the send and after every failure unless keep-XML is on.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "transmission/request/zq_envia_diops_types.h"

#include <QString>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TZQEnviaDIOPSJava;

class TGeraEnviaXMLFinanceiroView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TGeraEnviaXMLFinanceiroView(QWidget *parent = nullptr);
    ~TGeraEnviaXMLFinanceiroView() override;

    // The XSD file a filing text declares (the file name at the end of its schema
    // location) and, in ns, the namespace of its root; empty when it declares none.
    static QString SchemaDeclarado(const QString &conteudoXML, QString *ns = nullptr);

    QLabel *lblFinanceiro = nullptr;
    QPushButton *btnProxy = nullptr;
    QLabel *lblAtivo = nullptr;
    QRadioButton *rbJAVA = nullptr;
    QRadioButton *rbAPILocal = nullptr;
    QRadioButton *rbAPIRemota = nullptr;
    QLabel *lblJavaInstalado = nullptr;
    QLabel *lblConfigFirewall = nullptr;
    QLineEdit *dbePastaRecibo = nullptr;
    QToolButton *btnPastaRecibo = nullptr;

    // State of the last OK, for the caller and the tests.
    TTipoXML TipoXML() const { return FTipoXML; }
    const QString &ArquivoXML() const { return FArquivoXML; }
    bool JavaOK() const { return FJavaOK; }
    // The reply of one send: the receipt offered, the server's text, or nothing for
    // a failure without text.
    void MostrarResposta(const TZQEnviaDIOPSResponse &response);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void FormShow();
    void VerificarJava();
    void AtualizarProxyAtivo();
    void btnProxyClick();
    void lblFinanceiroClick();
    void lblConfigFirewallClick();
    void edtNomePastaPropertiesButtonClick();
    void Enviar();
    bool ValidarCampos();
    bool Validar();
    bool PedirSenha();
    bool Gerar();
    bool ValidarEstrutura();
    TZQEnviaDIOPSResponse EnviarPelaRota(TZQEnviaDIOPSRequest &request);
    void PreencherRequest(TZQEnviaDIOPSRequest &request) const;
    void ApagarArquivoXML();

    QString FTrimestre;
    QString FID_Operadora;
    TTipoXML FTipoXML = XMLIndefinido;
    QString FPastaRecibo;
    QString FSenhaANS;
    QString FArquivoXML;
    QString FConteudoXML;
    bool FManterArquivoXML = false;
    bool FJavaOK = false;
    bool FMostrado = false;
    std::unique_ptr<TZQEnviaDIOPSJava> FZQEnviaDIOPSJava;
};
