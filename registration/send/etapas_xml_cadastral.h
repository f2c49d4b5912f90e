#pragma once
// The registration filing of the current operator and quarter in a send
// (TZQEnvioXML): the registration validation under the busy sign its caller gives, the
// registration writer with the filing's date of change (its period) and the
// progress of the generation, and the operator of the quarter as the sender.
#include "framework/system/kv_system_date.h"
#include "transmission/send/zq_envio_xml.h"

#include <QString>
#include <functional>
#include <memory>

class TEtapasXMLCadastral : public TZQEtapasXML {
public:
    // The busy sign of the validation run while it lives; none when empty.
    using TProgressoValidacao = std::function<std::unique_ptr<IObserver>()>;

    TEtapasXMLCadastral(const QString &trimestre,
                        const QString &idOperadora,
                        TDateTime dataAlteracao,
                        TProgressoValidacao progressoValidacao = {});

    bool ValidaAntesDoEnvio() const override { return true; }
    std::optional<TAchadosValidacao> Validar() override;
    bool Gerar(const TZQPedidoEnvio &pedido,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override;
    TZQRemetenteEnvio Remetente() override;

private:
    QString m_trimestre;
    QString m_idOperadora;
    TDateTime m_dataAlteracao;
    TProgressoValidacao m_progressoValidacao;
};
