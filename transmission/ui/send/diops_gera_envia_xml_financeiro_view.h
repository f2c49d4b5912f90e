#pragma once
// Generates the current quarter's financial filing and sends it to the regulator: the
// send (TZQEnvioXML) of the quarter's financial filing (TEtapasXMLFinanceiro: block
// flag first), with this window's route and folder checks, the financial validation's
// windows and its findings shown in the financial validation window. The file is kept
// only when the installation keeps the XML files.
#include "transmission/ui/send/gera_envia_xml_base_view.h"

class QLabel;

class TGeraEnviaXMLFinanceiroView : public TGeraEnviaXMLBaseView {
    Q_OBJECT
public:
    explicit TGeraEnviaXMLFinanceiroView(QWidget *parent = nullptr);
    ~TGeraEnviaXMLFinanceiroView() override;

protected:
    void Enviar() override;
    bool CamposValidos() override;
    bool JavaPorPadrao() const override { return true; }
    std::unique_ptr<TZQEtapasXML> EtapasXML() override;
    bool MostrarAchados(std::optional<TAchadosValidacao> achados) override;

private:
    void lblFinanceiroClick();

    QLabel *m_lblFinanceiro = nullptr;
};
