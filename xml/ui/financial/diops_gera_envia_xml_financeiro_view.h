#pragma once
// Generates the current quarter's financial filing and sends it to the regulator:
// block flag, route and folder checks, then the send (TZQEnvioXML) with this
// window's steps: the accounts without movement of 2017 dropped before the
// validation window, the writer of the quarter's layout and the schema check. The
// file is kept only when the installation keeps the XML files.
#include "xml/ui/send/gera_envia_xml_base_view.h"

#include <QString>
#include <memory>

class QLabel;
class TValidacaoEstruturaXML;

class TGeraEnviaXMLFinanceiroView : public TGeraEnviaXMLBaseView {
    Q_OBJECT
public:
    explicit TGeraEnviaXMLFinanceiroView(QWidget *parent = nullptr);
    ~TGeraEnviaXMLFinanceiroView() override;

    // The XSD file a filing text declares (the file name at the end of its schema
    // location) and, in ns, the namespace of its root; empty when it declares none.
    static QString SchemaDeclarado(const QString &conteudoXML, QString *ns = nullptr);

protected:
    void Enviar() override;
    bool JavaPorPadrao() const override { return true; }
    void AntesDaValidacao() override;
    TZQValidacaoEnvio ValidarDados() override;
    bool Gerar(const QString &senha, TZQArquivoEnvio &arquivo) override;
    // The schema check of the text written (from 2016, direct route).
    bool ConferirGerado() override;

private:
    void lblFinanceiroClick();

    QLabel *m_lblFinanceiro = nullptr;
    // The structure check of the filing being built, fed by its writer.
    std::unique_ptr<TValidacaoEstruturaXML> m_validacao;
};
