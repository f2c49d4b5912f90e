#pragma once
// One filing sent to the regulator, in the order every send follows: the filing's own
// refusal (a quarter whose send is blocked), the window's checks of what it gathered
// (route, folder), the settings of the route, the filing's own rule before its
// validation, the validation of the data (unless the options say to send without it)
// with its findings shown, the password, the filing generated under its busy sign, its
// file written when it is kept or for the Java route, the checks of the file
// generated, the send by the route chosen under its busy sign, then the password
// overwritten and the file removed unless kept, however the send ends. What depends on
// the kind of filing is the caller's TZQEtapasXML (core code: the refusal, the
// validator and its windows, the writer, the schema check); what the window supplies
// is its TZQJanelaEnvio (the request it gathered, the password, the busy signs, the
// showing of the findings). The refusals along the way are told through the message door.
//
// The file of a send holds the digest of the regulator password: written only to be
// kept or for the Java route (readable by the user only), and removed after the send
// and after every failure unless kept.
#include "framework/files/kv_patterns.h"
#include "transmission/java/zq_envia_diops_java.h"
#include "transmission/request/zq_envia_diops_types.h"
#include "validation/result/lista_validacao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

enum class TZQRotaEnvio { Direta, Java };

// What the window gathered for one send.
struct TZQPedidoEnvio {
    TTipoXML TipoXML = XMLIndefinido;
    TZQRotaEnvio Rota = TZQRotaEnvio::Direta;
    // Where the filing is generated and the receipt goes.
    QString PastaRecibo;
    bool ManterArquivoXML = false;
};

// The filing generated: its file and its text, or in place of the text the bytes of
// its file in pieces, each byte one character of the text read as ISO-8859-1 (a large
// filing held once, at one byte a character, up to the route that sends it).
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

// The busy sign of the generation, shown while it lives; it may watch the writer.
using TZQSinalOcupado = std::function<std::unique_ptr<IObserver>()>;

// What one kind of filing does in a send, below the windows, called in this order.
class TZQEtapasXML {
public:
    virtual ~TZQEtapasXML() = default;

    // The first step of a send: whether this filing may be sent at all; false after
    // telling the user why (nothing else has been asked or checked).
    virtual bool EnvioLiberado() { return true; }
    // Whether the data are validated before the send.
    virtual bool ValidaAntesDoEnvio() const { return false; }
    // After the settings are checked, before the validation (also when it is switched off).
    virtual void AntesDaValidacao() {}
    // One validation run under the filing's own windows; asked only when the filing is
    // validated and the options do not skip it. The findings of a run that went to the
    // end of the checks; nothing for a run that did not (the user has been told why).
    virtual std::optional<TAchadosValidacao> Validar() { return std::nullopt; }
    // Generates the filing into the request's folder (the password goes into its
    // digest), under the busy sign ocupado gives when it is set; false after telling
    // the user why it could not. The file name is set as soon as the file may exist.
    virtual bool Gerar(const TZQPedidoEnvio &pedido,
                       const QString &senha,
                       const TZQSinalOcupado &ocupado,
                       TZQArquivoEnvio &arquivo) = 0;
    // The writer saves the file itself, on every route; otherwise the send writes it
    // from the text only when it is kept or for the Java route.
    virtual bool GravaArquivo() const { return false; }
    // Checks of the filing generated and written, before it goes; false after telling the user.
    virtual bool ConferirGerado() { return true; }
    // Read after the checks.
    virtual TZQRemetenteEnvio Remetente() = 0;
};

// What the window supplies to a send, called in the order of the send.
class TZQJanelaEnvio {
public:
    virtual ~TZQJanelaEnvio() = default;

    // What the window gathered for the send (route, folder, whether the file is kept),
    // checked after the filing's own refusal and before anything else; nothing after
    // telling the user what to correct.
    virtual std::optional<TZQPedidoEnvio> Pedido() = 0;
    // Shows the findings of the validation run (nothing: the run did not complete);
    // true when the user chose to go on; false when they closed the findings without
    // that choice or the findings could not be shown (the user has been told), which
    // stops the send.
    virtual bool MostrarAchados(std::optional<TAchadosValidacao> achados)
    {
        Q_UNUSED(achados);
        return true;
    }
    // The password as typed; nothing when the user cancelled.
    virtual std::optional<QString> PedirSenha() = 0;
    // The busy sign of the generation; null for none.
    virtual std::unique_ptr<IObserver> Gerando() { return nullptr; }
    // What the window shows while the route sends; destroyed when the route returns.
    virtual std::unique_ptr<QObject> Enviando(TZQRotaEnvio rota)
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
    // The route says it was not sent: the reply's text says why (the server's answer,
    // the failed connection's or the program's, as its origin says, with the probable
    // cause), or is empty.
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

    // The whole send, of the request the window gathers. Never raises: an error is the
    // outcome Falhou.
    TZQResultadoEnvio Enviar(TZQEtapasXML &xml, TZQJanelaEnvio &janela);

    // The settings the route needs for that kind; false after naming the one that is
    // missing or malformed.
    static bool ConfiguracaoValida(TTipoXML tipo, TZQRotaEnvio rota);
    // A filing goes on only after a run that went to the end of the checks without
    // errors; warnings do not stop it.
    static bool ValidacaoAprovada(const std::optional<TAchadosValidacao> &achados);
    // The request of one send, with the proxy of the options (its password decoded); it
    // carries the generator's pieces (shared, not copied) when it gave pieces, else the text.
    static TZQEnviaDIOPSRequest Request(const TZQPedidoEnvio &pedido,
                                        const TZQRemetenteEnvio &remetente,
                                        const TZQArquivoEnvio &arquivo,
                                        const QString &senha);
    // The text of a filing given in pieces, made from them, each piece let go once it is
    // in the text (the filing is held once, at two bytes a character); nothing for a
    // filing given as text.
    static void TextoParaEnvio(TZQArquivoEnvio &arquivo);
    // The quarter's filings: the current operator, its CNPJ and name as stored for the
    // current quarter.
    static TZQRemetenteEnvio RemetenteDoTrimestre(const QString &trimestre, const QString &registroANS);

private:
    TZQEnviaDIOPSJava m_java;
};
