/*
 * Builds the window of the registration filing and supplies what is particular to this send: the
 * change date, the choice to keep the file, the steps and the window for findings. Enviar records
 * the choices and hands control to the base class's Transmitir. The date lives only as text in its
 * field: ValidarData checks it and EtapasXML converts it, each reading the field at the time of
 * the call.
 */
#include "registration/ui/send/gera_envia_xml_cadastral_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/system/diops_view_names.h"
#include "registration/send/etapas_xml_cadastral.h"
#include "registration/ui/validation/valida_cadastral_view.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The tags make Qt show this tip as rich text, with its line breaks placed by hand.
const QString kDicaDataAlteracao =
    u"<b>Data Alteração</b><br>No primeiro envio, o usuário deverá informar a data de<br>prenchimento dos dados "
    u"Cadastrais.<br>Posteriormente, sempre que houver alteração(ões) da(s)<br>informação(ções) cadastrais, o usuário "
    u"fica obrigado a<br>notificar a ANS, devendo constar, neste campo, a data<br>da efetiva alteração.<br>Portanto, "
    u"este campo deve ser preenchido somente quando<br>do envio de informações cadastrais atualizadas."_s;

} // namespace

TGeraEnviaXMLCadastralView::TGeraEnviaXMLCadastralView(QWidget *parent)
    : TGeraEnviaXMLBaseView(u"[Não instalada, necessária versão 1.8 do JAVA]"_s, parent)
{
    setObjectName(u"TGeraEnviaXMLCadastralView"_s);
    auto *area = MontarJanela(u"Cadastral"_s, {580, 500});

    auto *pnlTipoEnvio = new QGroupBox(u"XML  Cadastral "_s, ClientArea());
    pnlTipoEnvio->setObjectName(u"pnlTipoEnvio"_s);
    auto *tipo = new QVBoxLayout(pnlTipoEnvio);
    auto *linhaData = new QHBoxLayout;
    m_lblDTAlteracao = new QLabel(u"Data Alteração"_s, pnlTipoEnvio);
    m_lblDTAlteracao->setObjectName(u"lblDTAlteracao"_s);
    m_dbeData_Alteracao = new QLineEdit(pnlTipoEnvio);
    m_dbeData_Alteracao->setObjectName(u"dbeData_Alteracao"_s);
    // The mask settles only digits and slashes: 31/02/2024 fits it, so DataAlteracaoValida still
    // has to judge the date.
    m_dbeData_Alteracao->setInputMask(u"99/99/9999;_"_s);
    m_dbeData_Alteracao->setMaximumWidth(110);
    m_lblDTAlteracao->setBuddy(m_dbeData_Alteracao);
    m_imgDataAlteracao = new QLabel(pnlTipoEnvio);
    m_imgDataAlteracao->setObjectName(u"ImgDataAlteracao"_s);
    m_imgDataAlteracao->setPixmap(KVRes::LoadIcon(u"KV_FastInfo16"_s).pixmap(16, 16));
    m_imgDataAlteracao->setToolTip(kDicaDataAlteracao);
    linhaData->addWidget(m_lblDTAlteracao);
    linhaData->addWidget(m_dbeData_Alteracao);
    linhaData->addWidget(m_imgDataAlteracao);
    linhaData->addStretch(1);
    AdicionarProxy(linhaData);
    tipo->addLayout(linhaData);
    m_chkManterArquivoXML = new QCheckBox(
        u"Manter o arquivo XML na pasta do recibo (o arquivo contém o hash da senha junto a ANS)"_s, pnlTipoEnvio);
    m_chkManterArquivoXML->setObjectName(u"chkManterArquivoXML"_s);
    tipo->addWidget(m_chkManterArquivoXML);

    area->addWidget(pnlTipoEnvio);
    area->addWidget(PainelPastaRecibo());
    area->addWidget(PainelRotas());
    area->addStretch(1);
}

void TGeraEnviaXMLCadastralView::FormShowProprio()
{
    // By its own label the file contains the hash of the password, so a choice to keep it does not
    // carry over to the next opening.
    m_chkManterArquivoXML->setChecked(false);
    const QString trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    // The date offered is derived from the current quarter and can be changed by the user. Without
    // a current quarter the field keeps what it had.
    if (!trimestre.isEmpty())
        m_dbeData_Alteracao->setText(
            TZQVigenciaTrimestralBase::CompetenciaParaData(trimestre).toString(u"dd/MM/yyyy"_s));
}

QDate TGeraEnviaXMLCadastralView::DataAlteracaoValida(const QString &texto)
{
    // fromString gives an invalid date for text that does not fit the format or names no real day.
    // So 31/02/2024 fails here, 31/12/1999 is real but fails on the year, and 01/01/2000 passes.
    const QDate data = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    return data.isValid() && data.year() >= 2000 ? data : QDate();
}

bool TGeraEnviaXMLCadastralView::ValidarData()
{
    if (DataAlteracaoValida(m_dbeData_Alteracao->text()).isValid())
        return true;
    KVWindows::MessageBox(
        u"Data de Alteração Cadastral Inválida. "_s + m_dbeData_Alteracao->text(), u"Data Inválida"_s, KVMsg::OK);
    // Set after the message is closed, so the user returns to the date that was refused.
    m_dbeData_Alteracao->setFocus();
    return false;
}

// Both members must be set before Transmitir, which receives no arguments.
void TGeraEnviaXMLCadastralView::Enviar()
{
    m_tipoXML = XMLCadastral;
    m_manterArquivoXML = m_chkManterArquivoXML->isChecked();
    Transmitir();
}

// Stops at the first check that fails, so later ones show no message: a wrong date is reported
// only once the route is accepted, and the folder is checked last.
bool TGeraEnviaXMLCadastralView::CamposValidos() { return ValidarRota() && ValidarData() && ValidarPasta(); }

std::unique_ptr<TZQEtapasXML> TGeraEnviaXMLCadastralView::EtapasXML()
{
    // Made before the fields are checked: a date refused there stops the send before
    // the steps use it.
    return std::make_unique<TEtapasXMLCadastral>(
        m_trimestre, m_id_Operadora, KVString::ToDate(m_dbeData_Alteracao->text()), &TValidaCadastralView::Progresso);
}

// The findings are moved on, and an empty optional is passed as it is, its meaning being left to
// MostrarAchadosNaJanela.
bool TGeraEnviaXMLCadastralView::MostrarAchados(std::optional<TAchadosValidacao> achados)
{
    return MostrarAchadosNaJanela(DiopsViews::TValidaCadastralView, u"Validar o Cadastral"_s, std::move(achados));
}
