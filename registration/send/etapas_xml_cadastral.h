#pragma once
// The registration filing of the current operator and quarter in a send
// (TZQEnvioXML): the registration validation under the caller's busy sign, the
// registration writer with the filing's date of change (its period) and the
// progress of the generation, and the operator of the quarter as the sender.
#include "framework/system/kv_system_date.h"
#include "transmission/send/zq_envio_xml.h"

#include <QString>

class TEtapasXMLCadastral : public TZQEtapasXML {
public:
    TEtapasXMLCadastral(const QString &trimestre, const QString &idOperadora, TDateTime dataAlteracao);

    bool ValidaAntesDoEnvio() const override { return true; }
    std::optional<TAchadosValidacao> Validar(const TZQJanelasValidacao &janelas) override;
    bool Gerar(const TZQPedidoEnvio &pedido,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override;
    TZQRemetenteEnvio Remetente() override;

private:
    QString m_trimestre;
    QString m_idOperadora;
    TDateTime m_dataAlteracao;
};
