#pragma once
// The quarter's financial filing in a send (TZQEnvioXML): the quarter whose operator
// row blocks its financial send is refused before anything else; the accounts without
// movement of a 2017 quarter dropped before the validation; the financial validation
// under the windows its caller gives; the writer of the quarter's layout, from the
// writer factory, with the structure check (from 2016, direct route) fed with the
// writer's pieces while it writes; the operator of the quarter as the sender. The
// writer's pieces are the filing kept for the send, so that it is held once, at about
// the size of its file.
#include "transmission/send/zq_envio_xml.h"
#include "validation/financial/valida_financeiro_execucao.h"

#include <QString>
#include <memory>

class TValidacaoEstruturaXML;

class TEtapasXMLFinanceiro : public TZQEtapasXML {
public:
    // janelas: the windows of the validation run (the progress of the trial balance's
    // re-check, the busy sign of the validator, the import's error window); none by default.
    TEtapasXMLFinanceiro(const QString &trimestre,
                         const QString &idOperadora,
                         TValidaFinanceiroExecucao::TJanelas janelas = {});
    ~TEtapasXMLFinanceiro() override;

    // False after telling the user when the operator row of the quarter blocks its
    // financial send.
    bool EnvioLiberado() override;
    // The XSD a kind is checked against when its text declares none; empty for the
    // kinds without a schema check.
    static QString SchemaDoTipoXML(TTipoXML tipo);

    bool ValidaAntesDoEnvio() const override { return true; }
    // The accounts without movement of a 2017 quarter, with their progress window and
    // without a question; its errors are shown and do not stop the send.
    void AntesDaValidacao() override;
    std::optional<TAchadosValidacao> Validar() override;
    bool Gerar(const TZQPedidoEnvio &pedido,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override;
    // The structure check of the text written.
    bool ConferirGerado() override;
    TZQRemetenteEnvio Remetente() override;

private:
    QString m_trimestre;
    QString m_idOperadora;
    TTipoXML m_tipoXML;
    TValidaFinanceiroExecucao::TJanelas m_janelas;
    // The structure check of the filing being built, fed by its writer.
    std::unique_ptr<TValidacaoEstruturaXML> m_validacao;
};
