/*
 * Imports financial XML files into the database and lists the importable ones of a folder.
 * Importar detects which of two layouts the file has, and the road for that layout opens a reader,
 * takes the operator and quarter from the identification, then runs an ordered table of steps,
 * each reading one quadro and handing it to the saver. The roads leave operator, quarter and the
 * unsaved values and warnings in members, which Importar uses afterwards to mark the trial
 * balance, commit and report. Progress goes to the observers through SubjectInfo, per step and per
 * file. The folder listing shares only the identification readers and writes nothing.
 */
#include "xml/import/importa_xml_financeiro.h"

#include "entities/model/foltra_lib.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "xml/reading/kv_xml_helper.h"
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_source.h"
#include "xml/reading/zq_le_diops_financeiro.h"
#include "xml/reading/zq_le_diops_financeiro2016.h"
#include "xml/reading/zq_le_diops_financeiro_identificacao.h"
#include "xml/reading/zq_le_diops_financeiro_lib.h"
#include "xml/saving/xml_financeiro_salvar.h"
#include "xml/saving/xml_financeiro_salvar2016.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A step of the road from 2016: its text, whether the quarter has it, and the read and save.
struct TEtapaImportaXML2016 {
    // Becomes SubjectInfo's VarText as the step begins, so it is also the name that the error
    // message gives when the step fails.
    QString texto;
    bool (*aplica)(const QString &trimestre);
    std::function<void(TZQLeDIOPSFinanceiro2016 &, TXMLFinanceiroSalvar2016 &)> executar;
};

bool importaXmlSempre(const QString &) { return true; }
// Quarters are compared as text, which gives the order of time only because they are fixed-width
// digits, year before quarter: "202104" passes here and "202201" does not.
bool importaXmlAte202104(const QString &t) { return t <= u"202104"_s; }
bool importaXmlApos202104(const QString &t) { return t > u"202104"_s; }
// The writer files the market-risk quadro from the quarter 202302 on.
bool importaXmlDesde202302(const QString &t) { return t >= u"202302"_s; }

// The order of the entries is the order of reading and saving. EtapasModeloNovo and
// ImportarModeloNovo both filter this one list by aplica, so a step added here is counted and run
// without further changes. "Segregação da PESL" and "Segregação PESL" have opposite conditions at
// 202104, so a quarter gets exactly one of them.
const std::vector<TEtapaImportaXML2016> &importaXmlEtapas2016()
{
    using L = TZQLeDIOPSFinanceiro2016;
    using S = TXMLFinanceiroSalvar2016;
    static const std::vector<TEtapaImportaXML2016> etapas{
        // clang-format off
        // The trial balance, the one quadro of any size, goes one account at a time.
        {u"balancete trimestral"_s, importaXmlSempre,
         [](L &l, S &s) {
             // The saver receives a way to ask the reader for the first line of an account, so
             // reader and saver work interleaved here, unlike the other steps, which fill a list
             // and then save it. Both references are used only within this call.
             S::TBalanceteEmFluxo balancete =
                 s.BalanceteEmFluxo([&l](const QString &conta) { return l.PrimeiraLinhaDaConta(conta); });
             // Each account is passed to Gravar as it is read; Concluir must come after the last
             // one, once LerBalancete has returned.
             l.LerBalancete([&](const ZQxmlFinanceiro2016::TBalancete &b) { balancete.Gravar(b); });
             balancete.Concluir();
         }},
        {u"Ativo Vinculado"_s,                importaXmlSempre,      [](L &l, S &s) { l.LerAtivoVinculado();                s.SalvarAtivoVinculado(l.AtivoVinculado); }},
        {u"Fluxo de Caixa Trimestral"_s,      importaXmlSempre,      [](L &l, S &s) { l.LerFluxoCaixa();                    s.SalvarFluxoCaixa(l.ListFluxoCaixa); }},
        {u"Idade de Saldos"_s,                importaXmlSempre,      [](L &l, S &s) { l.LerIdadeSaldo();                    s.SalvarIdadeSaldo(l.ListIdadeSaldoPassivo, l.ListIdadeSaldoAtivo); }},
        {u"Lucros ou Prejuízos"_s,            importaXmlSempre,      [](L &l, S &s) { l.LerLucrosPrejuizos();               s.SalvarLucroPrejuizos(l.ListLucroPrejuizo); }},
        {u"Segregação da PESL"_s,             importaXmlAte202104,   [](L &l, S &s) { l.LerSegregacao();                    s.SalvarSegregacao(l.ListSegregacao); }},
        {u"Contrato Estipulado"_s,            importaXmlSempre,      [](L &l, S &s) { l.LerContratoEstipulado();            s.SalvarContratoEstipulado(l.ListContratoEstipulado); }},
        {u"Cobertura Assistêncial"_s,         importaXmlSempre,      [](L &l, S &s) { l.LerCoberturaAssistecial();          s.SalvarCoberturaAssistecial(l.ListCoberturaAssistencialHospitalar); }},
        {u"Intercambio Eventual"_s,           importaXmlSempre,      [](L &l, S &s) { l.LerIntercambioEventual();           s.SalvarIntercambioEventual(l.ListIntercambioEventual); }},
        {u"IN - 20"_s,                        importaXmlSempre,      [](L &l, S &s) { l.LerIN20();                          s.SalvarIN20(l.ListIN20, l.ListLancContaCorrenteCooperado); }},
        {u"Contraprestação Repassar"_s,       importaXmlSempre,      [](L &l, S &s) { l.LerCPRepassar();                    s.SalvarCPRepassar(l.ListCPRepassar); }},
        {u"Contraprestação Receber"_s,        importaXmlSempre,      [](L &l, S &s) { l.LerCPReceber();                     s.SalvarCPReceber(l.CPReceber); }},
        {u"Movimentação PESL"_s,              importaXmlSempre,      [](L &l, S &s) { l.LerMovPESL();                       s.SalvarMovPESL(l.ListMovPESL); }},
        {u"Mov. Agrupamento de Contrato"_s,   importaXmlSempre,      [](L &l, S &s) { l.LerQuadroAnalitico();               s.SalvarQuadroAnalitico(l.ListQuadroAnalitico); }},
        {u"Segregação Corresponsabilidade"_s, importaXmlSempre,      [](L &l, S &s) { l.LerSegregacaoCorresponsabilidade(); s.SalvarSegregacaoCorresponsabilidade(l.ListSegregacaoCorresp); }},
        {u"Composição PFCDA"_s,               importaXmlSempre,      [](L &l, S &s) { l.LerComposicaoPFCDA();               s.SalvarComposicaoPFCDA(l.ListComposicaoPFCDA); }},
        {u"Contraprestações Pecuniárias"_s,   importaXmlSempre,      [](L &l, S &s) { l.LerContraprestacoesPecuniarias();   s.SalvarContraprestacoesPecuniarias(l.ListContraprestacaoPecuniaria); }},
        {u"Modelo Padrão de Capital"_s,       importaXmlSempre,      [](L &l, S &s) { l.LerModeloPadraoCapital();           s.SalvarModeloPadraoCapital(l.ListModeloPadraoCapital); }},
        {u"Corresponsabilidade Cedida"_s,     importaXmlSempre,      [](L &l, S &s) { l.LerCorresponsabilidadeCedida();     s.SalvarCorresponsabilidadeCedida(l.ListCorresponsabilidadeCedida); }},
        {u"Creditos e Débitos CRC"_s,         importaXmlSempre,      [](L &l, S &s) { l.LerCreditosDebitosCRC();            s.SalvarCreditosDebitosCRC(l.ListCreditosDebitosCRC); }},
        {u"Fundos de Investimentos CRC"_s,    importaXmlSempre,      [](L &l, S &s) { l.LerFundosInvestimentosCRC();        s.SalvarFundosInvestimentosCRC(l.ListFundosInvestimentosCRC); }},
        {u"Teste de Adequação do Passivo"_s,  importaXmlSempre,      [](L &l, S &s) { l.LerTesteAdequacaoPassivo();         s.SalvarTesteAdequacaoPassivo(l.ListLancTesteAdequacaoPassivo); }},
        {u"Segregação PESL"_s,                importaXmlApos202104,  [](L &l, S &s) { l.LerSaldoProvEventosSinistrosLiq();  s.SalvarSaldoProvEventosSinistrosLiq(l.ListlancSaldoProvEventosSinistrosLiq); }},
        {u"Contrato Administrado"_s,          importaXmlApos202104,  [](L &l, S &s) { l.LerContrato();                      s.SalvarContrato(l.ListContrato); }},
        {u"Percentual Inadimplência"_s,       importaXmlApos202104,  [](L &l, S &s) { l.LerInadimplenciaADMBN();            s.SalvarInadimplenciaADMBN(l.ListLancInadimplenciaADMBN); }},
        {u"Risco de Mercado"_s,               importaXmlDesde202302, [](L &l, S &s) { l.LerRiscoMercado();                  s.SalvarRiscoMercado(l.ListRiscoMercado); }},
        // clang-format on
    };
    return etapas;
}

// A step of the road before 2016, after the trial balance.
struct TEtapaImportaXMLAnterior {
    // Shown to the observers when the step begins, as on the road from 2016.
    QString texto;
    std::function<void(TZQLeDIOPSFinanceiro &, TXMLFinanceiroSalvar &)> executar;
};

// There is no condition by quarter here: each entry runs for every file of the older layout. The
// trial balance is not in the list because ImportarModeloAnterior runs it itself, before these.
const std::vector<TEtapaImportaXMLAnterior> &importaXmlEtapasAnterior()
{
    using L = TZQLeDIOPSFinanceiro;
    using S = TXMLFinanceiroSalvar;
    static const std::vector<TEtapaImportaXMLAnterior> etapas{
        // clang-format off
        {u"Ativo Vinculado"_s,           [](L &l, S &s) { l.LerAtivoVinculado();       s.SalvarAtivoVinculado(l.AtivoVinculado); }},
        {u"Fluxo de Caixa Trimestral"_s, [](L &l, S &s) { l.LerFluxoCaixa();           s.SalvarFluxoCaixa(l.ListFluxoCaixa); }},
        {u"Idade de Saldos"_s,           [](L &l, S &s) { l.LerIdadeSaldo();           s.SalvarIdadeSaldo(l.ListIdadeSaldoPassivo, l.ListIdadeSaldoAtivo); }},
        {u"Lucros ou Prejuízos"_s,       [](L &l, S &s) { l.LerLucrosPrejuizos();      s.SalvarLucroPrejuizos(l.ListLucroPrejuizo); }},
        {u"Solvência"_s,                 [](L &l, S &s) { l.LerSolvencia();            s.SalvarSolvencia(l.ListSolvenciaLancInformacoes, l.ListSolvenciaParticipacaoCogenere); }},
        {u"Intercâmbio"_s,               [](L &l, S &s) { l.LerIntercambio();          s.SalvarIntercambio(l.ListIntercambio); }},
        {u"Corresponsabilidade"_s,       [](L &l, S &s) { l.LerCorresponsabilidade();  s.SalvarCorresponsabilidade(l.ListCorresponsabilidade); }},
        {u"Segregação da PESL"_s,        [](L &l, S &s) { l.LerSegregacao();           s.SalvarSegregacao(l.ListSegregacao); }},
        {u"Contrato Estipulado"_s,       [](L &l, S &s) { l.LerContratoEstipulado();   s.SalvarContratoEstipulado(l.ListContratoEstipulado); }},
        {u"Cobertura Assistêncial"_s,    [](L &l, S &s) { l.LerCoberturaAssistecial(); s.SalvarCoberturaAssistecial(l.ListCoberturaAssistencialHospitalar, l.ListCoberturaAssistencialOdontologica); }},
        {u"Intercambio Eventual"_s,      [](L &l, S &s) { l.LerIntercambioEventual();  s.SalvarIntercambioEventual(l.ListIntercambioEventual); }},
        {u"IN - 20"_s,                   [](L &l, S &s) { l.LerIN20();                 s.SalvarIN20(l.ListIN20, l.ListLancContaCorrenteCooperado); }},
        // clang-format on
    };
    return etapas;
}

} // namespace

// The destructor is defined here, where TZQImportaErro is a complete type, as the unique_ptr needs
// in order to delete it.
TImportaXMLFinanceiro::TImportaXMLFinanceiro() : m_importaErro(std::make_unique<TZQImportaErro>()) {}
TImportaXMLFinanceiro::~TImportaXMLFinanceiro() = default;

bool TImportaXMLFinanceiro::EModeloNovo(const QString &NomeArquivo)
{
    return TZQLeDIOPSFinanceiroLib::EModeloNovo(NomeArquivo);
}

// Sends no notification of its own: the observers see the new maximum at the next one, which in a
// run of files is the one at the start of Importar.
void TImportaXMLFinanceiro::SetMaxGlobalProgress(int max)
{
    SubjectInfo().GlobalPosition = 0;
    SubjectInfo().GlobalMax = max;
}

void TImportaXMLFinanceiro::SetPositionGlobalProgress(int position)
{
    SubjectInfo().GlobalPosition = position;
    NotifyObservers();
}

// Called before the work of a step, so Position is the number of the step in progress, not of
// those finished: it reaches Max when the last step starts.
void TImportaXMLFinanceiro::AvancarEtapa(const QString &texto)
{
    ++SubjectInfo().Position;
    SubjectInfo().VarText = texto;
    NotifyObservers();
    KVEnvironment::GCCollector();
}

// The texts of the steps that a quarter has, in running order; their number is the progress
// maximum. For "202104" that is 22 (21 common ones and the older PESL), for "202201" 24, and from
// "202302" on, with the market risk, 25.
QStringList TImportaXMLFinanceiro::EtapasModeloNovo(const QString &trimestre)
{
    QStringList textos;
    for (const TEtapaImportaXML2016 &etapa : importaXmlEtapas2016())
        if (etapa.aplica(trimestre))
            textos << etapa.texto;
    return textos;
}

// Returns true or leaves by an exception; there is no false result. An exception from a road or
// from the two updates skips the Commit and the reporting below it.
bool TImportaXMLFinanceiro::Importar(const QString &NomeArquivo)
{
    SubjectInfo().Position = 0;
    SubjectInfo().VarText.clear();
    NotifyObservers();
    // The object is reused from file to file, so what the previous one left must go before this
    // one starts. m_avisosDados is deliberately not among these: it has to outlive the file.
    m_msgErro.clear();
    m_naoGravados.clear();
    m_avisos.clear();
    // The file's quadros, its validated mark and its origin are written together or not at all.
    TKVTransaction transacao;
    // The layout detection and the reader share one decoded text.
    const KVXMLSource::TTextoCompartilhado texto(NomeArquivo);
    // Either road must set m_operadora and m_trimestre, since the two updates after it are keyed
    // by them.
    if (EModeloNovo(NomeArquivo))
        ImportarModeloNovo(NomeArquivo);
    else
        ImportarModeloAnterior(NomeArquivo);
    TFOLTRALib::AtualizarValidouBalancete(false, m_operadora, m_trimestre);
    TFOLTRALib::AtualizarOrigemBalancete(m_operadora, m_trimestre, u"Importado"_s);
    // The errors and warnings are listed only after this, so they speak of files whose import was
    // committed.
    transacao.Commit();
    const QString arquivo = QFileInfo(NomeArquivo).fileName();
    // One entry per element: the three kinds of care of a PESL line share one reason.
    QSet<QString> listados;
    for (const TValorNaoGravado &v : m_naoGravados)
        if (!listados.contains(v.elemento + v.motivo)) {
            // The set is local to the call: three entries with the same element and reason give
            // one error for this file, and the next file with the same pair gives its own.
            listados.insert(v.elemento + v.motivo);
            m_importaErro->AddError(0, arquivo + u": "_s + v.elemento, v.motivo);
        }
    // A warning is the same for every file of the run (a missing list): said once.
    for (const TValorNaoGravado &v : m_avisos)
        if (!m_avisosDados.contains(v.motivo)) {
            // The key is the reason alone, without the element, and the set is a member: the alert
            // carries the name of the first file and element that raised it, and later ones are
            // silent.
            m_avisosDados.insert(v.motivo);
            m_importaErro->AddAlert(0, arquivo + u": "_s + v.elemento, v.motivo);
        }
    m_naoGravados.clear();
    m_avisos.clear();
    return true;
}

// The identification comes before everything else because the quarter decides which steps apply
// and the saver is constructed with operator and quarter.
void TImportaXMLFinanceiro::ImportarModeloNovo(const QString &NomeArquivo)
{
    try {
        TZQLeDIOPSFinanceiro2016 leitor;
        leitor.AbrirArquivo(NomeArquivo);
        leitor.LerIdentificador();
        m_trimestre = leitor.Competencia;
        m_operadora = leitor.identificador.Registro;
        // Counted with the same condition as the loop below, so Position ends equal to Max.
        SubjectInfo().Max = EtapasModeloNovo(m_trimestre).size();
        TXMLFinanceiroSalvar2016 salvar(m_operadora, m_trimestre);
        salvar.setCnpj(leitor.identificador.CNPJ);
        salvar.SalvarOperadora(leitor.identificador);
        for (const TEtapaImportaXML2016 &etapa : importaXmlEtapas2016()) {
            if (!etapa.aplica(m_trimestre))
                continue;
            AvancarEtapa(etapa.texto);
            etapa.executar(leitor, salvar);
        }
        // Taken from the saver once all steps are done; after a failure both lists stay as
        // Importar cleared them.
        m_naoGravados = salvar.NaoGravados();
        m_avisos = salvar.Avisos();
    } catch (const EKVError &e) {
        // VarText still holds the text of the step that threw. Importar cleared it, so an error in
        // opening or identifying the file appears with no step name.
        m_msgErro = u"Ocorreu um erro ao tentar importar a tabela: "_s + SubjectInfo().VarText + u"\n\nErro: "_s +
                    e.message();
        // Thrown again with the fuller message so that Importar does not go on to its Commit;
        // m_msgErro keeps the same text. Only EKVError is reworded, other exceptions pass through
        // as they are.
        throw EKVError(m_msgErro);
    }
}

// Unlike the newer road, this one catches nothing: an error reaches the caller with its own
// message and m_msgErro stays empty.
void TImportaXMLFinanceiro::ImportarModeloAnterior(const QString &NomeArquivo)
{
    // The trial balance plus the 12 entries of importaXmlEtapasAnterior. The number is fixed, so
    // it must change together with that list.
    SubjectInfo().Max = 13;
    TZQLeDIOPSFinanceiro leitor;
    leitor.AbrirArquivo(NomeArquivo);
    leitor.LerIdentificador();
    AvancarEtapa(u"balancete trimestral"_s);
    TXMLFinanceiroSalvar salvar(leitor.Identificador.RegistroANS, leitor.Competencia);
    salvar.setTrimestre(leitor.Competencia);
    salvar.setOperadora_ID(leitor.Identificador.RegistroANS);
    salvar.setCnpj(leitor.Identificador.CNPJ);
    // Read back from the saver after setTrimestre, so that Importar marks the trial balance under
    // the quarter the saver itself holds.
    m_trimestre = salvar.trimestre();
    m_operadora = leitor.Identificador.RegistroANS;
    salvar.SalvarOperadora(leitor.Identificador);
    // Here the whole trial balance is read into ListBalancete before any of it is saved, not
    // account by account.
    leitor.LerBalancete();
    salvar.SalvarBalancete(leitor.ListBalancete);
    for (const TEtapaImportaXMLAnterior &etapa : importaXmlEtapasAnterior()) {
        AvancarEtapa(etapa.texto);
        etapa.executar(leitor, salvar);
    }
    m_naoGravados = salvar.NaoGravados();
    m_avisos = salvar.Avisos();
}

// Each file has its own transaction in Importar. An exception from one ends the loop: the files
// before it stay imported and those after it are not tried.
void TImportaXMLFinanceiro::ImportarArquivos(const QStringList &arquivos)
{
    SetMaxGlobalProgress(arquivos.size());
    int n = 0;
    for (const QString &arquivo : arquivos) {
        ++n;
        // The path goes in last because each arg replaces the lowest-numbered marker left in the
        // text: a path containing something like "%20" would otherwise offer a marker to a later
        // arg. Importar's first notification shows the result, for example "2 de 5 - " and the
        // path.
        SubjectInfo().GlobalText = u"%1 de %2 - %3"_s.arg(n).arg(arquivos.size()).arg(arquivo);
        Importar(arquivo);
        // Moved after the import, so the global position counts finished files, while the text
        // already names the current one.
        SetPositionGlobalProgress(n);
    }
}

namespace ImportaXMLFinanceiroLista {

namespace {

// The identification of the file from its head, or false when it cannot be read.
bool importaXmlIdentificar(const QString &caminho, TArquivoXMLFinanceiro &arquivo)
{
    try {
        // Nothing refers to it by name again; it is held for its lifetime, which spans the calls
        // below that each take the path.
        const KVXMLSource::TTextoCompartilhado texto(caminho);
        const QString prefixo = TKVXMLHelper::GetPrefix(caminho);
        if (TZQLeDIOPSFinanceiroLib::EModeloNovo(caminho)) {
            ZQxmlFinanceiro2016::TIdentificador id;
            // The two layouts name this element differently, identificacao here and identificador
            // in the older one, and the file's own prefix goes before either. The local variable
            // owns the node that get() lends to the reader.
            const auto elemento = TKVXMLHelper::GetElement(caminho, prefixo + u"identificacao"_s);
            arquivo.Trimestre = ZQxmlFinanceiro2016::LerIdentificacao(elemento.get(), prefixo, id);
            arquivo.RegistroANS = id.Registro;
            arquivo.CNPJ = id.CNPJ;
        } else {
            ZQLeDIOPSFinanceiro::TIdentificador id;
            QString competencia;
            const auto elemento = TKVXMLHelper::GetElement(caminho, prefixo + u"identificador"_s);
            // The quarter is the return value; competencia is only an argument that the call
            // requires and is not used afterwards.
            arquivo.Trimestre = ZQLeDIOPSFinanceiro::LerIdentificacao(
                elemento.get(), prefixo, caminho, id, competencia);
            arquivo.RegistroANS = id.RegistroANS;
            arquivo.CNPJ = id.CNPJ;
        }
    } catch (const EKVError &) {
        // An unreadable file becomes a plain false, so that its error does not break off the
        // listing of the folder.
        return false;
    }
    // Operator and quarter are both required, being what an import is keyed by; a missing CNPJ
    // does not reject the file.
    return !arquivo.RegistroANS.isEmpty() && !arquivo.Trimestre.isEmpty();
}

} // namespace

// The walk over the folder is ImportaXMLLista's; this supplies only the identification, which
// fills in the entry it is given from the file at the entry's path.
std::vector<TArquivoXMLFinanceiro> ListarPasta(const QString &pasta, const QString &operadoraAtual)
{
    return ImportaXMLLista::ListarPasta(pasta, operadoraAtual, [](TArquivoXMLImportavel &arquivo) {
        return importaXmlIdentificar(arquivo.CaminhoArquivo, arquivo);
    });
}

} // namespace ImportaXMLFinanceiroLista
