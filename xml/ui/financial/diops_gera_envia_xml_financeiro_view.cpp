/*
 * Runs the window that produces a quarter's financial XML and hands it to the base class for
 * sending. Enviar fixes the layout kind in m_tipoXML, which the later steps read, and then starts
 * Transmitir. Gerar creates the writer and, for the direct route, a structure check in m_validacao
 * that receives every piece as it is written. ConferirGerado then takes that check out of the
 * member and turns its result into a go or a stop, so it has to come after Gerar.
 */
#include "xml/ui/financial/diops_gera_envia_xml_financeiro_view.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "periods/balance/foltra_ui.h"
#include "framework/system/diops_view_names.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/schema/validacao_estrutura_xml.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The XSD of a kind when the text declares none.
QString SchemaDoTipoXML(TTipoXML tipo)
{
    // A kind without a case gives an empty name, and Gerar builds the check with whatever comes
    // back, so a new layout needs its own case here.
    switch (tipo) {
    case XMLFinanceiro2016:
        return u"Diops2016.xsd"_s;
    case XMLFinanceiro2017:
        return u"Diops2017.xsd"_s;
    case XMLFinanceiro2018:
        return u"Diops2018.xsd"_s;
    case XMLFinanceiro2019:
        return u"Diops2019.xsd"_s;
    case XMLFinanceiro2021:
        return u"Diops2021.xsd"_s;
    case XMLFinanceiro2022:
        return u"Diops2022.xsd"_s;
    // Every quarter from 2023 declares the 2024 schema.
    case XMLFinanceiro2023:
    case XMLFinanceiro2024:
        return u"Diops2024.xsd"_s;
    default:
        return QString();
    }
}

} // namespace

TGeraEnviaXMLFinanceiroView::TGeraEnviaXMLFinanceiroView(QWidget *parent)
    : TGeraEnviaXMLBaseView(u"[Não instalada, necessária versão 1.8 ou superior do JAVA]"_s, parent)
{
    setObjectName(u"TGeraEnviaXMLFinanceiroView"_s);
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

    // QLabel emits linkActivated only while openExternalLinks is off, which is its default; the
    // "#" target therefore opens no browser and the click ends up in this handler.
    connect(m_lblFinanceiro, &QLabel::linkActivated, this, [this] { lblFinanceiroClick(); });
}

// Defined here because the header only forward-declares TValidacaoEstruturaXML, and unique_ptr
// needs the complete type to delete it.
TGeraEnviaXMLFinanceiroView::~TGeraEnviaXMLFinanceiroView() = default;

void TGeraEnviaXMLFinanceiroView::lblFinanceiroClick()
{
    GeraEnviaXMLJanelas::MostrarJanelaInformativa(DiopsViews::TFrmEnvioRelObrigatorio,
                                                  u"Quais relatórios devo entregar antes do envio ?"_s);
}

void TGeraEnviaXMLFinanceiroView::Enviar()
{
    // The block flag is tested before anything else, so a blocked quarter leaves the fields and
    // the data as they were.
    if (TOperadoraDAL().GetXMLFinanceiroBloqueado(m_id_Operadora, m_trimestre)) {
        KVWindows::MessageBox(u"O financeiro está bloqueado para o trimestre "_s +
                                  KVString::FormatMask(m_trimestre, TFormatMask::fmTrimestre) +
                                  u". Acesse a opção 'Operadora e Competência/Editar' para liberar o envio."_s,
                              u"Envio Finaceiro Bloqueado"_s,
                              KVMsg::IconWarning);
        return;
    }
    // Both values are read again on each attempt and set before Transmitir, because
    // AntesDaValidacao and Gerar decide by m_tipoXML.
    m_manterArquivoXML = ZQTransmissaoSettings::ManterArquivoXMLAtivo();
    m_tipoXML = ZQEnviaDIOPSTypes::TipoXMLFinanceiro(m_trimestre);
    if (!ValidarRotaEPasta())
        return;
    Transmitir(u"financeiro"_s);
}

void TGeraEnviaXMLFinanceiroView::AntesDaValidacao()
{
    // Every other kind keeps its accounts. No method of this class puts the dropped ones back if
    // the send stops at a later step.
    if (m_tipoXML == XMLFinanceiro2017)
        TFOLTRAUI::ExcluirContaSemMovimento(m_id_Operadora, m_trimestre, true);
}

TZQValidacaoEnvio TGeraEnviaXMLFinanceiroView::ValidarDados()
{
    return ValidarNaJanela(DiopsViews::TValidaFinanceiroView, u"Validar o Financeiro"_s);
}

bool TGeraEnviaXMLFinanceiroView::Gerar(const QString &senha, TZQArquivoEnvio &arquivo)
{
    IGeraXmlFinanceiroPtr writer;
    // The structure is checked while the writer writes, from its pieces.
    m_validacao.reset();
    // Quarters compare correctly as text because the year comes first: "201504" stays below the
    // limit and gets no check, "202301" gets one. The reset before this keeps a check from an
    // earlier attempt out of this one; with the Java route the member stays empty.
    if (m_trimestre >= u"201601"_s && !RotaJavaEscolhida())
        m_validacao = std::make_unique<TValidacaoEstruturaXML>(SchemaDoTipoXML(m_tipoXML));
    const bool gerado = GerarComProgresso(u"Gerando arquivo XML Financeiro"_s, [&](TKVFrmProgress &) {
        writer = TGeraXmlFinanceiroFactory::New(m_trimestre, senha, m_pastaRecibo);
        // The callback is set before GerarXML so that the check sees the text from its first
        // piece. It holds a plain pointer, so m_validacao must not be replaced or released while
        // the writer runs.
        if (m_validacao)
            writer->AoEscrever([v = m_validacao.get()](const QByteArray &pedaco) { v->Acrescentar(pedaco); });
        return writer->GerarXML();
    });
    if (!gerado) {
        KVWindows::MessageBox(
            writer->GetAlertList().ToStringMessage(), u"Erro ao gerar arquivo XML"_s, KVMsg::IconWarning);
        return false;
    }
    arquivo.ArquivoXML = writer->ObterNomeArquivoGerado();
    // The writer's pieces are the filing kept for the send: it is held once.
    arquivo.Pedacos = writer->TakeConteudo();
    // A writer that hands over no pieces gives the whole text instead, so only one of the two
    // fields is filled here.
    if (arquivo.Pedacos.isEmpty())
        arquivo.ConteudoXML = writer->GetConteudoStr();
    return true;
}

QString TGeraEnviaXMLFinanceiroView::SchemaDeclarado(const QString &conteudoXML, QString *ns)
{
    return TValidacaoEstruturaXML::SchemaDeclarado(conteudoXML, ns);
}

bool TGeraEnviaXMLFinanceiroView::ConferirGerado()
{
    // Without a check, as for quarters before 2016 or the Java route, the file passes.
    if (!m_validacao)
        return true;
    // A check serves one generation: the move empties the member, and the local releases the check
    // on every way out. Gerar has to run again before another verdict can be asked for.
    const std::unique_ptr<TValidacaoEstruturaXML> validacao = std::move(m_validacao);
    switch (validacao->Concluir()) {
    case TValidacaoEstruturaXML::TResultado::Valido:
        return true;
    case TValidacaoEstruturaXML::TResultado::SemEsquema:
        // Without the schema the file goes as with validation switched off; it is never called valid.
        KVWindows::MessageBox(
            KVReferenceFolder::MissingSchemaMessage(validacao->Esquema()) +
                u"\r\n\r\nA validação de estrutura do XML não está disponível: o arquivo será enviado "
                u"sem ela e eventuais erros serão reportados diretamente pela ANS."_s,
            u"Validação de estrutura indisponível"_s,
            KVMsg::IconWarning);
        return true;
    case TValidacaoEstruturaXML::TResultado::Invalido:
        break;
    }
    // Only Invalido gets this far, since the other two results return inside the switch.
    TKVAlertList erros;
    erros.AddError(validacao->Validador().ObterErro());
    const QString titulo = u"Erro de estrutura do XML"_s;
    KVWindows::AlertBox(erros,
                        titulo,
                        titulo,
                        u"Os Erros abaixo foram gerados a partir da validação de estrutura do XML de acordo com os "
                        u"schemas da ANS"_s);
    return false;
}
