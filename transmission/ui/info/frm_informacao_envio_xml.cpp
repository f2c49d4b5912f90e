/*
 * Shows one static page with the ports and addresses to open in the firewall for each way of
 * sending. TextoHTML builds the page from the settings and needs no window, so it can be called on
 * its own; the constructor only puts the result in a label.
 */
#include "transmission/ui/info/frm_informacao_envio_xml.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A blank setting gives a visible notice instead of an empty line.
QString enderecoConfigurado(const char *setting)
{
    const QString valor = KVString::Trim(KVNetSettings::Value(setting));
    // The value is joined into rich text, so characters such as an ampersand must be escaped or
    // they would be read as markup.
    return valor.isEmpty() ? QStringLiteral("(endereço não configurado)") : valor.toHtmlEscaped();
}
} // namespace

TFrmInformacaoEnvioXML::TFrmInformacaoEnvioXML(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurações de Firewall"));
    auto *layout = new QVBoxLayout(ClientArea());
    m_hTMLabel = new QLabel(TextoHTML(), ClientArea());
    m_hTMLabel->setObjectName(QStringLiteral("HTMLabel"));
    m_hTMLabel->setTextFormat(Qt::RichText);
    m_hTMLabel->setWordWrap(true);
    m_hTMLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hTMLabel->setMargin(12);
    // Black on white whatever the skin's text colour.
    m_hTMLabel->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
    layout->addWidget(m_hTMLabel, 1);
    // The page only informs, so there is nothing to cancel.
    m_btnCancel->hide();
    resize(520, 330);
}

QString TFrmInformacaoEnvioXML::TextoHTML()
{
    return QStringLiteral("Para realizar o envio do arquivo XML gerado,<br/>"
                          "é necessário que os endereços abaixo estejam liberados no firewall:<br/><br/>"
                          "<b>Opção \"JAVA\" ou \"KELVORA API local\":</b><br/>"
                          "Porta 8181 (TCP/UDP)<br/>") +
           enderecoConfigurado(KVNetSettings::RegulatorSite) +
           QStringLiteral("<br/><br/><b>Opção \"KELVORA API Remoto\":</b><br/>Porta 80<br/>") +
           enderecoConfigurado(KVNetSettings::APIServerAddress);
}
