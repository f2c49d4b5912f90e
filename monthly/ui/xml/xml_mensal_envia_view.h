#pragma once
// Files the current monthly period with the regulator: the folder, the password, the
// monthly XML generated into the folder, one send by the direct route (on its worker,
// the window waiting) or by the Java client, then the reply and the receipt. The XML
// file is removed after the send, and after any failure, unless the installation keeps
// the XML files.
#include "framework/ui/kv_frm_dialog.h"
#include "transmission/request/zq_envia_diops_types.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TZQEnviaDIOPSJava;
class IXmlMensalEnviaController;

class TXmlMensalEnviaView : public TKVfrmDialog {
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
    bool PedirSenha();
    void Gerar(const QString &pasta);
    TZQEnviaDIOPSResponse EnviarPelaRota(TZQEnviaDIOPSRequest &request);
    void btnPastaSalvarClick();
    void btnProxyClick();

    QString m_senhaANS;
    QString m_arquivoXML;
    QString m_conteudoXML;
    bool m_manterArquivoXML = false;
    bool m_javaUtilizavel = false;
    bool m_mostrado = false;
    std::unique_ptr<TZQEnviaDIOPSJava> m_xsEnviaDIOPSJava;
    std::unique_ptr<IXmlMensalEnviaController> m_controller;

    QRadioButton *m_rbApiLocal = nullptr;
    QRadioButton *m_rbJava = nullptr;
    QLabel *m_lblJavaVersao = nullptr;
    QLineEdit *m_edtCompetencia = nullptr;
    QLineEdit *m_edtPastaSalvar = nullptr;
    QToolButton *m_btnPastaSalvar = nullptr;
    QPushButton *m_btnProxy = nullptr;
};
