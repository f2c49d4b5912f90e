#pragma once
// What the monthly sending window decides without drawing: whether the folder can
// take the files, the filing of a period in a send (TEtapasXMLMensal), its request,
// and what the Java route's label says.
#include "transmission/request/zq_envia_diops_types.h"
#include "transmission/send/zq_envio_xml.h"

#include <QString>

class TZQEnviaDIOPSJava;

namespace XmlMensalEnvio {

// Empty when the folder exists, else the message for the user.
QString ValidarPasta(const QString &pasta);

// Whom a send of the period names: its month yyyymm, its registration, the user (the
// first 8 characters of the period's CNPJ) and its name. Raises EKVError for a missing period.
TZQRemetenteEnvio Remetente(const QString &CompetenciaMensalID);

// The request of one send of the period: kind XMLMensal, the period's sender (above),
// the proxy of the options row (its password decoded), the password trimmed.
TZQEnviaDIOPSRequest PreencherRequest(const QString &CompetenciaMensalID,
                                      const QString &ArquivoXML,
                                      const QString &ConteudoXML,
                                      const QString &PastaRecibo,
                                      const QString &SenhaANS);

// The runtime and version of the Java route, or why it cannot be used; utilizavel tells which.
QString DescricaoJava(const TZQEnviaDIOPSJava &java, bool &utilizavel);

} // namespace XmlMensalEnvio

// The monthly filing of a period in a send (TZQEnvioXML): sent without a validation
// step (the monthly validation is an action of its own), generated into the request's
// folder and saved there by its writer on both routes; its file carries no password
// digest. The period's sender as XmlMensalEnvio::Remetente gives it.
class TEtapasXMLMensal : public TZQEtapasXML {
public:
    explicit TEtapasXMLMensal(const QString &CompetenciaMensalID) : m_competenciaMensalID(CompetenciaMensalID) {}

    bool Gerar(const TZQPedidoEnvio &pedido,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override;
    bool GravaArquivo() const override { return true; }
    TZQRemetenteEnvio Remetente() override;

private:
    QString m_competenciaMensalID;
};
