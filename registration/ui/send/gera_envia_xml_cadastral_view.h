#pragma once
// "Gerar e Enviar Arquivo XML Cadastral": the operator's registration filing of the
// current quarter, with its date of change, sent (TZQEnvioXML, TEtapasXMLCadastral)
// by the chosen route after the registration validation, whose findings the
// registration validation window shows; the window stays open after a send.
// The XML file is kept only when the user ticks the box (unticked at every opening).
#include "transmission/ui/send/gera_envia_xml_base_view.h"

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
    bool CamposValidos() override;
    void FormShowProprio() override;
    std::unique_ptr<TZQEtapasXML> EtapasXML() override;
    bool MostrarAchados(std::optional<TAchadosValidacao> achados) override;

private:
    bool ValidarData();

    QLabel *m_lblDTAlteracao = nullptr;
    QLineEdit *m_dbeData_Alteracao = nullptr;
    QLabel *m_imgDataAlteracao = nullptr;
    QCheckBox *m_chkManterArquivoXML = nullptr;
};
