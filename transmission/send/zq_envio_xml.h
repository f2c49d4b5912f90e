#pragma once
// One filing sent to the regulator, in the order every send window follows: the
// settings of the route, the validation of the data (unless the options say to send
// without it), the password, the filing generated, its file written when it is kept
// or for the Java route, the send by the route chosen while the window waits, then
// the password overwritten and the file removed unless kept, however the send ends.
// The window gathers route, folder and password, answers the steps that are its own
// (TZQEtapasEnvio) and shows the outcome; the refusals along the way are told through
// the message door.
//
// The file of a send holds the digest of the regulator password: written only to be
// kept or for the Java route (readable by the user only), and removed after the send
// and after every failure unless kept.
#include "transmission/java/zq_envia_diops_java.h"
#include "transmission/request/zq_envia_diops_types.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QObject;

enum class TZQRotaEnvio { Direta, Java };

// What the window gathered for one send.
struct TZQPedidoEnvio {
    TTipoXML TipoXML = XMLIndefinido;
    TZQRotaEnvio Rota = TZQRotaEnvio::Direta;
    // Where the receipt (and the file of the send) goes.
    QString PastaRecibo;
    bool ManterArquivoXML = false;
    // The filing's name in the validation messages ("financeiro", "cadastral"); empty
    // for a filing sent without a validation step.
    QString NomeValidacao;
    // The generator saves the file itself, on every route; otherwise the file is written
    // here from the text only when it is kept or for the Java route.
    bool GeradorGravaArquivo = false;
};

// The filing generated: its file and its text, or in place of the text the bytes of
// its file in pieces, each byte one ASCII character of the text (a large filing held
// once, at one byte a character, until the route that sends the text needs it).
struct TZQArquivoEnvio {
    QString ArquivoXML;
    QString ConteudoXML;
    QList<QByteArray> Pedacos;
};

// Whom the request names: the period it files (quarter yyyyqq or month yyyymm), the
// operator's registration, the regulator user (the first 8 digits of the CNPJ) and the
// company name.
struct TZQRemetenteEnvio {
    QString Trimestre;
    QString RegistroANS;
    QString UsuarioANS;
    QString RazaoSocial;
};

// What the validation window of the filing said.
enum class TZQValidacaoEnvio {
    // A run that went to the end of the checks without errors (warnings do not stop).
    Aprovada,
    // Errors found, or a run that did not end: the window has shown why.
    Reprovada,
    // The window closed without telling its outcome.
    SemResultado,
    // No such window in this version: the user has been told.
    Indisponivel,
};

// The steps of a send that belong to its window, called in this order.
class TZQEtapasEnvio {
public:
    virtual ~TZQEtapasEnvio() = default;

    // After the settings are checked, before the validation.
    virtual void AntesDaValidacao() {}
    // The filing's validation window in automatic mode; asked only when the request
    // names a validation and the options do not skip it.
    virtual TZQValidacaoEnvio ValidarDados() { return TZQValidacaoEnvio::Aprovada; }
    // The password as typed; empty when the user cancelled or typed none.
    virtual QString PedirSenha() = 0;
    // Generates the filing (the password goes into its digest); false after telling the
    // user why it could not. The file name is set as soon as the file may exist.
    virtual bool Gerar(const QString &senha, TZQArquivoEnvio &arquivo) = 0;
    // Checks of the filing generated and written, before it goes; false after telling the user.
    virtual bool ConferirGerado() { return true; }
    // Read after the generation.
    virtual TZQRemetenteEnvio Remetente() = 0;
    // What the window shows while the route sends; destroyed when the route returns.
    virtual std::unique_ptr<QObject> Ocupado(TZQRotaEnvio rota)
    {
        Q_UNUSED(rota);
        return nullptr;
    }
    // Called over and over while the direct route's worker sends (the window keeps
    // processing its events).
    virtual void Aguardar() {}
};

// What came of a send.
enum class TZQSituacaoEnvio {
    // Stopped before the send by a check or an answer; the user has been told or cancelled.
    Interrompido,
    // The route says the regulator took the filing: the reply holds protocol and receipt.
    Enviado,
    // The route says it was not sent: the reply's text says why (the server's answer or
    // the probable cause), or is empty.
    Recusado,
    // An error stopped the send: Falha says which.
    Falhou,
};

struct TZQResultadoEnvio {
    TZQSituacaoEnvio Situacao = TZQSituacaoEnvio::Interrompido;
    // The reply of the route (Enviado, Recusado): protocol, the server's text, receipt
    // folder, file and text.
    TZQEnviaDIOPSResponse Resposta;
    QString Falha;
    // The file of the send once generated (gone unless kept).
    QString ArquivoXML;
};

class TZQEnvioXML {
public:
    // The Java client of the route, whose state the window shows.
    TZQEnviaDIOPSJava &Java() { return m_java; }
    const TZQEnviaDIOPSJava &Java() const { return m_java; }

    // The whole send. Never raises: an error is the outcome Falhou.
    TZQResultadoEnvio Enviar(const TZQPedidoEnvio &pedido, TZQEtapasEnvio &etapas);

    // The settings the route needs for that kind; false after naming the one that is
    // missing or malformed.
    static bool ConfiguracaoValida(TTipoXML tipo, TZQRotaEnvio rota);
    // The request of one send, with the proxy of the options (its password decoded); the
    // text is the file's pieces read as ASCII when the generator gave pieces.
    static TZQEnviaDIOPSRequest Request(const TZQPedidoEnvio &pedido,
                                        const TZQRemetenteEnvio &remetente,
                                        const TZQArquivoEnvio &arquivo,
                                        const QString &senha);
    // The text of a filing given in pieces, made from them, each piece let go once it is
    // in the text (the filing is held once up to the request, which carries the text);
    // nothing for a filing given as text.
    static void TextoParaEnvio(TZQArquivoEnvio &arquivo);
    // The quarter's filings: the current operator, its CNPJ and name as stored for the
    // current quarter.
    static TZQRemetenteEnvio RemetenteDoTrimestre(const QString &trimestre, const QString &registroANS);

private:
    TZQEnviaDIOPSJava m_java;
};
