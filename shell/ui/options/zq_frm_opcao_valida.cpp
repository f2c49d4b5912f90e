/*
 * Offers the switch that skips validation when the XML file is generated, above a framed warning
 * about the consequences. The check box is tied to its column by the base page's helper; the
 * warning label stays empty until FormShow fills in the company name.
 */
#include "shell/ui/options/zq_frm_opcao_valida.h"

#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_resource_manager.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Rich text with the marker %COMPANYNAME%, which FormShow replaces. Changing the marker here means
// changing it there too.
const QString kAviso = QStringLiteral(
    "Esta opção permite gerar o arquivo XML para a ANS <b>sem validar</b>.<br><br>Ao marcar esta opção, a inteligência "
    "do validador  será desabilitada, e os erros se existirem serão reportados diretamente pela ANS.<br><br> O uso "
    "desta "
    "opção isenta a <b>%COMPANYNAME%</b> de qualquer conformidade legal, ficando por conta e risco da Operadora a "
    "correção dos erros.<br><br>Frisamos que o suporte para quem utiliza esta opção será restrito, pois os erros e "
    "entendimentos passam a ser entre ANS e Operadora.");
}

TZQFrmOpcaoValida::TZQFrmOpcaoValida(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_chkEnviarSemValidar = CheckBox(QStringLiteral("Não validar informações durante a geração do arquivo XML"),
                                     QStringLiteral("ENVIAR_XML_SEM_VALIDAR"));
    m_chkEnviarSemValidar->setObjectName(u"chkEnviarSemValidar"_s);
    layout->addWidget(m_chkEnviarSemValidar);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(panel);
    m_imgAviso = new QLabel(panel);
    m_imgAviso->setObjectName(u"imgAviso"_s);
    TKVResourceManager().GetImage(QStringLiteral("KV_WARNING32"), m_imgAviso);
    // The warning text wraps over several lines, so the icon is held at the top beside the first
    // one.
    m_imgAviso->setAlignment(Qt::AlignTop);
    m_lblAviso = new QLabel(panel);
    m_lblAviso->setObjectName(u"lblAviso"_s);
    // The format is set explicitly because the text carries b and br tags.
    m_lblAviso->setTextFormat(Qt::RichText);
    m_lblAviso->setWordWrap(true);
    row->addWidget(m_imgAviso);
    row->addWidget(m_lblAviso, 1);
    layout->addWidget(panel);
    layout->addStretch(1);
}

void TZQFrmOpcaoValida::FormShow()
{
    // The replacement works on a copy, since replace() changes the string in place and the
    // template must keep its marker for the next time the page is shown.
    m_lblAviso->setText(
        QString(kAviso).replace(QStringLiteral("%COMPANYNAME%"), TKVApplication::GetInstance()->CompanyName()));
}
