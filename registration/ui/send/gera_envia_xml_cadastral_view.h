#pragma once
// "Gerar e Enviar Arquivo XML Cadastral": the operator's registration filing of the
// current quarter, with its date of change, sent (TZQEnvioXML) after the registration
// validation window by the chosen route; the window stays open after a send.
// The XML file is kept only when the user ticks the box (unticked at every opening).
#include "xml/ui/send/gera_envia_xml_base_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TGeraEnviaXMLCadastralView : public TGeraEnviaXMLBaseView {
    Q_OBJECT
public:
    explicit TGeraEnviaXMLCadastralView(QWidget *parent = nullptr);

    // The change date typed (dd/mm/yyyy) when it can be the period of a filing: a
    // real date from 01/01/2000 on; otherwise an invalid date.
    static QDate DataAlteracaoValida(const QString &texto);

protected:
    void Enviar() override;
    void FormShowProprio() override;

private:
    bool ValidarData();
    // The steps of the send that are this filing's.
    TZQValidacaoEnvio ValidarDados() override;
    bool Gerar(const QString &senha, TZQArquivoEnvio &arquivo) override;

    QLabel *m_lblDTAlteracao = nullptr;
    QLineEdit *m_dbeData_Alteracao = nullptr;
    QLabel *m_imgDataAlteracao = nullptr;
    QCheckBox *m_chkManterArquivoXML = nullptr;
};
