#pragma once
// The direct route: one filing sent from the program to the regulator's SOAP
// services, and the worker thread that runs it while the send window waits.
//
// The operator's credentials go as HTTP Basic, only over TLS with the server's
// certificate verified, and only to an https endpoint on the configured
// web-service host; the proxy gets its own credentials only.
#include "transmission/request/zq_envia_diops_types.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>
#include <functional>

class TZQEnviaDiopsAPI {
public:
    explicit TZQEnviaDiopsAPI(const QString &ano);
    TZQEnviaDiopsAPI(const TZQEnviaDiopsAPI &) = delete;
    TZQEnviaDiopsAPI &operator=(const TZQEnviaDiopsAPI &) = delete;

    TZQEnviaDIOPSResponse ZQEnviaDIOPSResponse;
    // Not owned; must be set before a send.
    TZQEnviaDIOPSRequest *ZQEnviaDIOPSRequest = nullptr;
    bool SalvarRecibo = true;

    // True when the service gave a reply; the outcome is in ZQEnviaDIOPSResponse.
    // Never raises.
    bool EnviarFromContent(const QString &conteudoXML, const QString &usuario, const QString &senha);
    // The same for the filing's bytes in its writer's pieces (TZQEnviaDIOPSRequest::PedacosXML),
    // which the current financial service gets without a copy of the filing being made.
    bool EnviarFromPedacos(const QList<QByteArray> &pedacos, const QString &usuario, const QString &senha);
    // The file's text (a byte-order mark decides the encoding, else Windows-1252).
    bool EnviarFromFile(const QString &arquivoXML, const QString &usuario, const QString &senha);

    const QString &Ano() const { return m_ano; }

private:
    // The send of the text or of the pieces, whichever is given.
    bool enviarConteudo(const QString *texto,
                        const QList<QByteArray> *pedacos,
                        const QString &usuario,
                        const QString &senha);

    QString m_ano;
};

class TZQEnviaDiopsAPIThread : public QThread {
    Q_OBJECT
public:
    // Never started here, whatever supend says.
    explicit TZQEnviaDiopsAPIThread(const QString &ano, bool supend = true);
    ~TZQEnviaDiopsAPIThread() override;

    TZQEnviaDiopsAPI EnviarXML;
    // Not owned; set before start. Its pieces are sent when it has them, else its text.
    TZQEnviaDIOPSRequest *ZQEnviaDIOPSRequest = nullptr;

protected:
    void run() override;
};

namespace ZQEnviaDiopsAPI {

// The send window's calling order: a worker for the period's year runs the
// send; until it has finished, aguardar (repaint the window) is called and the
// caller sleeps 300 ms; the response is copied (receipt folder from the
// request) before the worker is freed.
TZQEnviaDIOPSResponse EnviarPelaRotaDireta(TZQEnviaDIOPSRequest &request, const std::function<void()> &aguardar);

// The settings a send of that kind needs (server, namespaces of its services),
// checked before anything is asked of the user; raises EKVError naming the
// setting that is missing or malformed. direta: the direct route (the Java
// client reads the server from its own files).
void ConferirConfiguracao(TTipoXML tipo, bool direta);

} // namespace ZQEnviaDiopsAPI
