/*
 * Fills the shared sending window for the quarter's financial filing. The constructor stacks its
 * own panel above the shared route and folder panels. An OK click arrives in Enviar, which sets
 * the kind of filing and whether its file is kept, then hands over to Transmitir; during that send
 * the base class calls back here for the field checks, the filing's steps and the validation
 * findings.
 */
#include "transmission/ui/send/diops_gera_envia_xml_financeiro_view.h"

#include "framework/system/diops_view_names.h"
#include "transmission/send/etapas_xml_financeiro.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "validation/ui/financial/valida_financeiro_view.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGeraEnviaXMLFinanceiroView::TGeraEnviaXMLFinanceiroView(QWidget *parent)
    : TGeraEnviaXMLBaseView(u"[Não instalada, necessária versão 1.8 ou superior do JAVA]"_s, parent)
{
    setObjectName(u"TGeraEnviaXMLFinanceiroView"_s);
    // Comes before the panels because it creates the client area's layout, the column they are
    // added to.
    auto *area = MontarJanela(u"Financeiro"_s, {560, 430});

    auto *grpFinanceiro = new QGroupBox(u"XML Financeiro"_s, ClientArea());
    auto *linhaFinanceiro = new QHBoxLayout(grpFinanceiro);
    m_lblFinanceiro = new QLabel(u"<a href=\"#\">Quais relatórios devo entregar antes do envio ?</a>"_s, grpFinanceiro);
    m_lblFinanceiro->setObjectName(u"lblFinanceiro"_s);
    linhaFinanceiro->addWidget(m_lblFinanceiro, 1);
    AdicionarProxy(linhaFinanceiro);
    area->addWidget(grpFinanceiro);
    area->addWidget(PainelRotas());
    area->addWidget(PainelPastaRecibo());
    area->addStretch(1);

    connect(m_lblFinanceiro, &QLabel::linkActivated, this, [this] { lblFinanceiroClick(); });
}

TGeraEnviaXMLFinanceiroView::~TGeraEnviaXMLFinanceiroView() = default;

void TGeraEnviaXMLFinanceiroView::lblFinanceiroClick()
{
    GeraEnviaXMLJanelas::MostrarJanelaInformativa(DiopsViews::TFrmEnvioRelObrigatorio,
                                                  u"Quais relatórios devo entregar antes do envio ?"_s);
}

void TGeraEnviaXMLFinanceiroView::Enviar()
{
    // Both values are set before Transmitir because Pedido copies them into the request. FormShow
    // leaves the keep flag false, so it is read from the settings at each click.
    m_manterArquivoXML = ZQTransmissaoSettings::ManterArquivoXMLAtivo();
    m_tipoXML = ZQEnviaDIOPSTypes::TipoXMLFinanceiro(m_trimestre);
    Transmitir();
}

// Route first, then folder: a failed route check stops there, so the user gets one message at a
// time.
bool TGeraEnviaXMLFinanceiroView::CamposValidos() { return ValidarRotaEPasta(); }

std::unique_ptr<TZQEtapasXML> TGeraEnviaXMLFinanceiroView::EtapasXML()
{
    return std::make_unique<TEtapasXMLFinanceiro>(m_trimestre, m_id_Operadora, TValidaFinanceiroView::Janelas());
}

bool TGeraEnviaXMLFinanceiroView::MostrarAchados(std::optional<TAchadosValidacao> achados)
{
    // The findings are moved on, not copied, and achados must not be read after this call.
    return MostrarAchadosNaJanela(DiopsViews::TValidaFinanceiroView, u"Validar o Financeiro"_s, std::move(achados));
}
