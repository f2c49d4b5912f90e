#pragma once
// Generates the current quarter's financial filing and sends it to the regulator:
// block flag, route and folder checks, the validation window, the password, the
// writer of the quarter's layout, the schema check and one send by the chosen
// route, then the reply and the receipt. The windows of the libraries above this
// one (validation, transmission) are opened by name through the view router.
//
// The file of a send holds the digest of the regulator password: it is written
// (readable by the user only) only for keep-XML or the Java route, and removed
// after the send and after every failure unless keep-XML is on.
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

private:
    void lblFinanceiroClick();
    bool Gerar();
    bool ValidarEstrutura();

    QLabel *m_lblFinanceiro = nullptr;
    // The structure check of the filing being built, fed by its writer.
    std::unique_ptr<TValidacaoEstruturaXML> m_validacao;
};
