/*
 * Builds the quarterly financial XML of one operator in memory, in pieces, and hands it over as
 * text, as byte pieces or as a file. GerarXML checks the quarter and the host, opens the streaming
 * writer, reads the operator's kind and lets gerarDocumento write the identification and then the
 * blocks. Static tables choose the layout, the order of its blocks and the operators they apply
 * to, while condicao adds limits by quarter. Every value passes through ascii, which keeps the
 * first refusal in m_recusa until the document is closed. The output methods give content only
 * after GerarXML has returned true, and TakeConteudo ends that state.
 */
#include "xml/financial/gera_xml_financeiro2016.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/dll_lib.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "xml/financial/diops_gerar_xml_quadro.h"
#include "xml/financial/formato_xml.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <algorithm>
#include <QSet>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Q = TQuadroDIOPS;

// Must match the root tag that CabecalhoSchema spells out itself, since gerarDocumento climbs back
// to the root by this name.
const QString kFinRaiz = u"diops"_s;
const QString kFinanceiro = u"financeiro"_s;
// Both root tag builders bind the xsi prefix to this address, and the xsi:type attribute of
// "financeiro" depends on that binding.
const QString kFinXsi = u"http://www.w3.org/2001/XMLSchema-instance"_s;
// The catalogue key of the regulator's financial schema namespace.
constexpr int kChaveNamespaceFinanceiro = 119;

// The numbers are cast straight to TQuadroDIOPS, so renumbering that enumeration would silently
// change which blocks each layout writes. The order of the list is kept.
QList<TGeraXMLFinanceiro2016::TBloco> finBlocos(std::initializer_list<int> ordinais)
{
    QList<TGeraXMLFinanceiro2016::TBloco> blocos;
    for (int o : ordinais) {
        const auto q = static_cast<Q>(o);
        // The guarantee assets apply by their section and are written by the bound-asset writer.
        blocos.append({q, q == Q::qdoAtivoGarantidor ? Q::qdoAtivoVinculado : q});
    }
    return blocos;
}

// The block opened here for the sections that write only its entries; empty for the others.
QString finBlocoAberto(Q quadro)
{
    // clang-format off
    static const std::pair<Q, const char16_t *> abertos[] = {
        {Q::qdoAtivoGarantidor, u"ativoGarantidor"},
        {Q::qdoFluxoCaixaTrimestral, u"fluxoCaixa"},
        {Q::qdoLucroPrejuizo, u"lucrosPrejuizos"},
        {Q::qdoIntercambioEventual, u"intercambioEventual"},
    };
    // clang-format on
    for (const auto &[q, elemento] : abertos)
        if (q == quadro)
            return QString::fromUtf16(elemento);
    // Empty tells escreverBloco to open nothing before it calls the section's writer.
    return QString();
}

// The two values go into one arg call, so a percent sign inside the first is not taken as a place
// for the second.
QString finSemHost()
{
    return u"O endereço do site da ANS não está configurado nesta instalação: informe-o na configuração \"%1\" do "
           u"arquivo ini (ou na variável de ambiente %2) e gere o XML novamente. Sem ele o XML financeiro não tem o "
           u"namespace nem a localização do schema."_s.arg(
               QString::fromLatin1(KVNetSettings::RegulatorSite),
               KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite));
}

} // namespace

// The operator is fixed here, when the object is built. If the application variable changes before
// GerarXML runs, the filing keeps this operator, and the comparison with the current one there
// fails.
TGeraXMLFinanceiro2016::TGeraXMLFinanceiro2016(const QString &Competencia,
                                               const QString &SenhaANS,
                                               const QString &PastaOndeGerarArquivo)
    : m_id_trimestre(Competencia),
      m_id_Operadora(TKVApplication::GetInstance()->GetVar(KVAppVars::IdOperadora).toString()),
      m_pastaXML(PastaOndeGerarArquivo)
{
}

// Defined here, where TXMLGenerator is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
TGeraXMLFinanceiro2016::~TGeraXMLFinanceiro2016() = default;

// Up to 2018 each year is its own layout; later years share one. So 2020 gives 2019 and 2023 gives
// 2022. Years before 2016 come back unchanged, and GerarXML refuses them before it calls this.
int TGeraXMLFinanceiro2016::Leiaute(int ano)
{
    if (ano <= 2018)
        return ano;
    return ano <= 2021 ? 2019 : 2022;
}

// The order of the numbers is the order in which gerarDocumento writes the blocks. A listed block
// may still be left out by Aplica or condicao. A layout without a case of its own gets the last
// list.
QList<TGeraXMLFinanceiro2016::TBloco> TGeraXMLFinanceiro2016::Blocos(int leiaute)
{
    switch (leiaute) {
    case 2016:
        return finBlocos({18, 16, 15, 14, 13, 9, 20, 22, 23, 7, 8, 24, 21});
    case 2017:
        return finBlocos({18, 16, 15, 14, 13, 9, 20, 7, 21, 22, 8, 24, 29});
    case 2018:
        return finBlocos({18, 16, 15, 14, 13, 9, 7, 21, 20, 22, 8, 24, 29, 32, 30});
    case 2019:
        return finBlocos({18, 16, 15, 14, 13, 9, 20, 7, 21, 22, 29, 30, 37, 31, 8, 24, 32, 33, 34, 38, 35, 36, 40, 41});
    default:
        return finBlocos(
            {18, 16, 15, 14, 13, 42, 7, 20, 21, 22, 29, 30, 37, 31, 41, 24, 32, 33, 34, 38, 35, 36, 40, 44});
    }
}

// The administrator's set wins when both flags are true. An operator of neither kind uses the
// cooperative set without IN 20. For example, section 8 is only in the administrator's set, 37
// only in the cooperative one, and 35 in both.
bool TGeraXMLFinanceiro2016::Aplica(TQuadroDIOPS quadro, bool administradora, bool cooperativa)
{
    static const QSet<int> deAdministradora = {8, 13, 14, 15, 16, 18, 24, 35, 36, 40, 41, 44};
    static const QSet<int> deCooperativa = [] {
        QSet<int> s = {7, 9, 13, 14, 15, 16, 18, 20, 21, 22, 23, 42, 44};
        for (int o = 29; o <= 38; ++o)
            s.insert(o);
        return s;
    }();
    const int o = static_cast<int>(quadro);
    if (administradora)
        return deAdministradora.contains(o);
    if (cooperativa)
        return deCooperativa.contains(o);
    return o != static_cast<int>(Q::qdoIN20) && deCooperativa.contains(o);
}

QString TGeraXMLFinanceiro2016::HostRegulador() { return KVNetSettings::SiteHost(KVNetSettings::RegulatorSite); }

// Gives only the start tag, without the XML declaration, which GerarXML puts before it. The two
// builders differ only in the order of the xmlns attributes.
QString TGeraXMLFinanceiro2016::CabecalhoSchema(int leiaute,
                                                const QString &trimestre,
                                                const QString &namespaceFinanceiro,
                                                const QString &host)
{
    // Escaped once here and then inserted as it is, both as the namespace and, for the newest
    // quarters, as the schema location. Escaping it again would spoil an address that holds an
    // ampersand.
    const QString ns = TXMLEscape::Attribute(namespaceFinanceiro);
    const auto local = [&](const QString &ano) {
        return TXMLEscape::Attribute(u"http://"_s + host + u"/padroes/diops/"_s + ano + u"/schemas"_s);
    };
    const auto nsPrimeiro = [&](const QString &localizacao, const QString &arquivo) {
        return u"<diops xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%3 %4\">"_s.arg(
            ns, kFinXsi, localizacao, arquivo);
    };
    const auto xsiPrimeiro = [&](const QString &localizacao, const QString &arquivo) {
        return u"<diops xmlns:xsi=\"%1\" xmlns=\"%2\" xsi:schemaLocation=\"%3 %4\">"_s.arg(
            kFinXsi, ns, localizacao, arquivo);
    };
    switch (leiaute) {
    case 2016:
        return nsPrimeiro(local(u"2016"_s), u"Diops2016.xsd"_s);
    case 2017:
        return nsPrimeiro(local(u"2017"_s), u"Diops2017.xsd"_s);
    case 2018:
        return xsiPrimeiro(local(u"2018"_s), u"Diops2018.xsd"_s);
    case 2019:
        // One layout spans two schema files: 202004 still names Diops2019.xsd, while 202101 names
        // Diops2021.xsd.
        if (trimestre <= u"202004"_s)
            return xsiPrimeiro(local(u"2019"_s), u"Diops2019.xsd"_s);
        return xsiPrimeiro(local(u"2021"_s), u"Diops2021.xsd"_s);
    default:
        // 202204 takes the 2022 schema under the host's folder. From 202301 the location is the
        // namespace itself, and the host plays no part in the tag.
        if (trimestre < u"202301"_s)
            return xsiPrimeiro(local(u"2022"_s), u"Diops2022.xsd"_s);
        return nsPrimeiro(ns, u"Diops2024.xsd"_s);
    }
}

// For operator 123456 at 14:07:09 the name starts with X123456_FINANCEIRO_ and its time part is
// 140709.
QString TGeraXMLFinanceiro2016::NomeArquivo(const QString &pasta, const QString &operadora, const QDateTime &momento)
{
    return QDir(pasta).filePath(u"X"_s + operadora + u"_FINANCEIRO_"_s +
                                TFOLTRAXMLLib::RetornaData(KVDate::FromQDate(momento.date())) + u"_"_s +
                                momento.time().toString(u"HHmmss"_s) + u".XML"_s);
}

// Quarters are compared as text, which follows time order only because YYYYQQ has a fixed width.
// The limits are by quarter, not by layout: a block can stand in the layout's list and still be
// dropped. In 201904, for instance, qdoContrapEventos2018 is written unless the operator is
// exclusively dental, and in 202001 it is not written at all.
bool TGeraXMLFinanceiro2016::condicao(TQuadroDIOPS quadro) const
{
    const QString &t = m_id_trimestre;
    switch (quadro) {
    case Q::qdoSegregacaoPESL:
    case Q::qdoContratoEstipulado:
        return t < u"202201"_s;
    case Q::qdoIntercambioEventual:
        return t < u"201801"_s;
    case Q::qdoSegregacaoCorresp:
        return t < u"201901"_s;
    case Q::qdoContrapEventos2018:
        return t == u"201904"_s && !m_eExclusivamenteOdontologica;
    case Q::qdoCreditosDebitosCRC:
    case Q::qdoFundosInvestimentosCRC:
        return t >= u"202101"_s;
    case Q::qdoInadimplenciaAdmbn:
    case Q::qdoContrato:
    case Q::qdoSaldoPESL:
        return t >= u"202201"_s;
    case Q::qdoRiscoMercado:
        return t >= u"202302"_s;
    default:
        return true;
    }
}

bool TGeraXMLFinanceiro2016::GerarXML()
{
    // The previous result is dropped before anything can fail, so a refused or interrupted run
    // cannot hand out the old document.
    m_alertList.Clear();
    m_gerado = false;
    m_xml.reset();
    m_conteudo.clear();
    bool numero = false;
    // Only the four digits of the year are checked: 201904 gives 2019, and text that does not
    // start with a number raises instead of leaving an alert.
    const int ano = m_id_trimestre.left(4).toInt(&numero);
    if (!numero)
        throw EKVError(u"O trimestre \"%1\" não é válido."_s.arg(m_id_trimestre));
    // The name is passed as a function of the moment, so the library picks the moment. It is set
    // before the checks below, so ObterNomeArquivoGerado can return a name even when the build is
    // refused.
    m_arquivoXML = TFOLTRAXMLLib::NomeArquivoLivre(
        [&](const QDateTime &momento) { return NomeArquivo(m_pastaXML, m_id_Operadora, momento); });
    if (ano < 2016) {
        m_alertList.AddError(u"O trimestre %1 é anterior ao leiaute do XML financeiro de 2016."_s.arg(m_id_trimestre));
        return false;
    }
    const QString host = HostRegulador();
    if (host.isEmpty()) {
        m_alertList.AddError(finSemHost());
        return false;
    }

    const int leiaute = Leiaute(ano);
    m_schemas = CabecalhoSchema(leiaute, m_id_trimestre, TDLL_Lib::LoadURL().value(kChaveNamespaceFinanceiro), host);
    const QString crlf = u"\r\n"_s;
    m_recusa.reset();
    // Written as it is built: the values made ASCII on the way, the first that cannot be
    // remembered and reported only when the build itself ends well.
    m_xml = TXMLGenerator::Fluxo(
        kFinRaiz,
        FormatoXml::TextoASCII(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + crlf + m_schemas + crlf),
        [this](const QString &elemento, const QString &valor) { return ascii(elemento, valor); });
    // Set before the flush that follows, so that the callback can receive the head as well.
    m_xml->AoPedaco(m_aoEscrever);
    // The head goes out at once: a check that follows the pieces finds the schema the root
    // declares and prepares it on its own thread while the quarter is being read.
    m_xml->Despejar();

    // One transaction for the whole reading, the operator's kind included: the filing sees
    // one state of the quarter, and the engine starts and commits one transaction instead
    // of one per statement (each commit a forced write). The rows the blocks complete on
    // the way (template and zero rows) are kept whether or not the build ends.
    TKVTransaction leitura;
    // The operator's row of the quarter, read once for its kind and its identification (the
    // columns they use).
    TKVQueryPtr linhaOperadora = KVData::CreateQuery(
        u"select id_operadora, cpf_cnpj, id_modalidade from operadora where id_operadora = :pid_operadora and "
        u"id_trimestre = :pid_trimestre"_s);
    linhaOperadora->SetParam(u"pid_operadora"_s, m_id_Operadora);
    linhaOperadora->SetParam(u"pid_trimestre"_s, m_id_trimestre);
    linhaOperadora->Open(u"ler a operadora do trimestre"_s);
    TKVApplication *app = TKVApplication::GetInstance();
    const QString operadoraAtual = app->GetVar(KVAppVars::IdOperadora).toString();
    const QString trimestreAtual = app->GetVar(KVAppVars::IdTrimestre).toString();
    // The row just read can answer for all three kinds only when the filing's operator and quarter
    // are also the current ones.
    if (operadoraAtual == m_id_Operadora && trimestreAtual == m_id_trimestre) {
        // The kinds the cooperative and dental sets are read for are those of the current
        // operator and quarter, which are the filing's here: the row read tells them all.
        const TTipoOperadora tipo = TTipoOperadora::DaModalidade(
            linhaOperadora->Eof() ? std::optional<QString>()
                                  : std::optional<QString>(linhaOperadora->FieldByName(u"id_modalidade"_s).toString()));
        m_eAdministradora = tipo.Administradora;
        m_eCooperativa = tipo.Cooperativa;
        m_eExclusivamenteOdontologica = tipo.ExclusivamenteOdontologica;
    } else {
        // The pairs differ here: the administrator kind is asked for the filing's operator and
        // quarter, the cooperative kind for the current ones, and the dental kind takes no
        // argument.
        TOperadoraDAL operadora;
        m_eAdministradora = operadora.EAdministradora(m_id_Operadora, m_id_trimestre);
        m_eCooperativa = operadora.ECooperativa(operadoraAtual, trimestreAtual);
        m_eExclusivamenteOdontologica = operadora.EExclusivamenteOdontologica();
    }

    // Used on the failure paths only. It commits the rows completed so far and swallows a commit
    // error, so that the first failure is the one reported.
    const auto manter = [&] {
        try {
            leitura.Commit();
        } catch (const EKVError &) {
            // The build's own failure is what the user must read.
        }
    };
    // Turns a failure into an alert tied to its field and drops the writer. It returns false so
    // that the handlers below can return its result directly.
    const auto alerta = [&](const QString &campo, const QString &texto) {
        manter();
        auto alert = std::make_unique<TKVAlert>(TAlertType::atError, texto);
        alert->Field = campo;
        m_alertList.AddAlert(std::move(alert));
        m_xml.reset();
        return false;
    };
    // The blocks read the rows of the filing's operator and quarter, some of them those
    // of the current ones, as they always have.
    const TLeituraQuadro leituraQuadros{m_id_Operadora, m_id_trimestre, operadoraAtual, trimestreAtual, m_eCooperativa};
    // The two known exceptions end as alerts and a false result. Anything else is raised again to
    // the caller, after the commit and the release of the writer.
    try {
        gerarDocumento(leiaute, *linhaOperadora, leituraQuadros);
    } catch (const EGeracaoXMLInterrompida &e) {
        return alerta(e.Campo, e.message());
    } catch (const ECaractereNaoPermitido &e) {
        return alerta(e.Elemento, e.message());
    } catch (...) {
        // Nothing of a build that failed is ever read back.
        manter();
        m_xml.reset();
        throw;
    }
    // Unlike in manter, a commit error here reaches the caller, and m_gerado is still false at
    // that point.
    leitura.Commit();
    // The last elements are written, and their values filtered, when the document closes.
    m_xml->Fim(crlf);
    // Must stay after Fim, because a refusal may come from the last values, which are filtered
    // only there.
    if (m_recusa) {
        m_alertList.AddAlert(std::move(m_recusa));
        m_xml.reset();
        return false;
    }
    // The pieces are taken out before the writer that holds them is released.
    m_conteudo = m_xml->TakePedacos();
    m_xml.reset();
    m_gerado = true;
    return true;
}

void TGeraXMLFinanceiro2016::gerarDocumento(int leiaute, const TKVQuery &operadora, const TLeituraQuadro &leitura)
{
    gerarIdentificacao(operadora);
    TDIOPSGerarXMLQuadro quadros(leitura);
    quadros.SetTAG(QString());
    quadros.SetRootNode(kFinanceiro);

    // Climbs out of "identificacao", so that "financeiro" becomes its sibling under the root and
    // not its child.
    m_xml->LevelUpNode(kFinRaiz);
    TXMLElement *financeiro = m_xml->AddNode(kFinanceiro);
    // The administrator is tested first, as in Aplica, so the declared type and the chosen blocks
    // agree when both flags are true.
    m_xml->AddAttributes(financeiro,
                         u"xsi:type"_s,
                         m_eAdministradora ? u"administradora"_s : (m_eCooperativa ? u"cooperativa"_s : u"padrao"_s));
    for (const TBloco &bloco : Blocos(leiaute))
        escreverBloco(bloco, quadros);
}

TGeraXMLFinanceiro2016::TTipoOperadora
TGeraXMLFinanceiro2016::TTipoOperadora::DaModalidade(const std::optional<QString> &modalidade)
{
    TTipoOperadora tipo;
    // Without a row all kinds stay false. No block is written on that basis, since
    // gerarIdentificacao interrupts the build first.
    if (!modalidade)
        return tipo;
    tipo.Administradora = TOperadoraDAL::ModalidadeAdministradora(*modalidade);
    tipo.Cooperativa = TOperadoraDAL::ModalidadeCooperativa(*modalidade);
    tipo.ExclusivamenteOdontologica = TOperadoraDAL::ModalidadeExclusivamenteOdontologica(*modalidade);
    return tipo;
}

void TGeraXMLFinanceiro2016::gerarIdentificacao(const TKVQuery &operadora)
{
    // An empty identification would be refused by the regulator without saying why.
    if (operadora.Eof())
        throw EGeracaoXMLInterrompida(
            u"identificacao"_s,
            u"A operadora %1 não tem cadastro no trimestre %2: cadastre a operadora no trimestre antes de gerar o XML "
            u"financeiro."_s.arg(m_id_Operadora, m_id_trimestre));
    const auto coluna = [&](const QString &nome) {
        const QVariant v = operadora.FieldByName(nome);
        return v.isNull() ? QString() : v.toString();
    };
    m_xml->AddNode(u"identificacao"_s);
    m_xml->AddText(u"registro"_s, TFOLTRAXMLLib::FixLength(coluna(u"id_operadora"_s), 6));
    m_xml->AddText(u"cnpj"_s, TFOLTRAXMLLib::FixLength(coluna(u"cpf_cnpj"_s), 14));
    m_xml->AddText(u"ano"_s, m_id_trimestre.left(4));
    // Takes the last digit of the quarter only: 201904 gives 4, with 2019 already written as the
    // year.
    m_xml->AddText(u"trimestre"_s, m_id_trimestre.mid(5, 1));
}

// Writes one block or skips it. The level at which each writer starts is settled here, so the
// steps must keep their order: climb to "financeiro", open the element if the section needs one,
// then call the writer.
void TGeraXMLFinanceiro2016::escreverBloco(const TBloco &bloco, TDIOPSGerarXMLQuadro &quadros)
{
    if (bloco.Aplicacao != Q::qdoAtivoGarantidor)
        KVUserInterface::Current().ProcessMessages();
    // IN 20 is always called: its writer files it for cooperatives only.
    if (bloco.Aplicacao != Q::qdoIN20 &&
        !(Aplica(bloco.Aplicacao, m_eAdministradora, m_eCooperativa) && condicao(bloco.Aplicacao)))
        return;
    // This one section starts at whatever level the block before it left, so its place in the
    // lists of Blocos matters.
    if (bloco.Aplicacao != Q::qdoMovimentacaoPESL)
        m_xml->LevelUpNode(kFinanceiro);
    if (const QString aberto = finBlocoAberto(bloco.Aplicacao); !aberto.isEmpty())
        m_xml->AddNode(aberto);
    quadros.Execute(bloco.Escrita, *m_xml);
    // The other blocks climb to "financeiro" on their own before writing. The climb made here
    // therefore matters when qdoMovimentacaoPESL comes next, as it does not climb.
    switch (bloco.Aplicacao) {
    case Q::qdoSegregacaoPESL:
    case Q::qdoContratoEstipulado:
    case Q::qdoSegregacaoCorresp:
    case Q::qdoTAP:
    case Q::qdoModeloPadraoCapital:
        m_xml->LevelUpNode(kFinanceiro);
        break;
    default:
        break;
    }
}

// The writer calls this for the values it writes. A refused value is still returned, so the build
// runs on and a later failure can be reported instead; GerarXML discards the document at the end.
QString TGeraXMLFinanceiro2016::ascii(const QString &elemento, const QString &valor)
{
    const QString texto = FormatoXml::TextoASCII(valor);
    if (m_recusa)
        return texto;
    // Looks at the converted text, so an accent that became a plain letter passes. The message
    // quotes the value as it was stored, which is what the user has to find.
    const auto fora = std::find_if(texto.begin(), texto.end(), [](QChar c) { return c.unicode() > 0x7F; });
    if (fora != texto.end()) {
        m_recusa = std::make_unique<TKVAlert>(
            TAlertType::atError,
            u"O elemento \"%1\" tem o caractere \"%2\", que o XML financeiro não aceita, no valor \"%3\". Corrija o "
            u"valor e gere o XML novamente."_s.arg(elemento, QString(*fora), valor));
        m_recusa->Field = elemento;
    }
    return texto;
}

QString TGeraXMLFinanceiro2016::GetConteudoStr() const
{
    if (!m_gerado)
        return QString();
    // The sizes are added first so that the text is allocated once; one byte is one character
    // here.
    qsizetype tamanho = 0;
    for (const QByteArray &pedaco : m_conteudo)
        tamanho += pedaco.size();
    QString texto;
    texto.reserve(tamanho);
    // Every byte is ASCII.
    for (const QByteArray &pedaco : m_conteudo)
        texto += QLatin1StringView(pedaco);
    return texto;
}

QList<QByteArray> TGeraXMLFinanceiro2016::TakeConteudo()
{
    if (!m_gerado)
        return {};
    // Clearing the flag with the pieces makes a second call return an empty list, and Gravar
    // raise, until the next successful build.
    m_gerado = false;
    return std::exchange(m_conteudo, {});
}

// Leaves the pieces in place, so it can be called more than once, but it has to come before
// TakeConteudo. The path is the caller's; m_arquivoXML is not consulted.
void TGeraXMLFinanceiro2016::Gravar(const QString &arquivo) const
{
    if (!m_gerado)
        throw EKVError(u"O XML financeiro não foi gerado: não há o que gravar em \"%1\"."_s.arg(
            QDir::toNativeSeparators(arquivo)));
    TXMLGenerator::GravarArquivo(arquivo, m_conteudo);
}
