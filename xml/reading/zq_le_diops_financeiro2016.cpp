/*
 * Fills the row lists of the "diops" financial layout from its XML sections. Each Propriedades()
 * ties published names to the addresses of a row's members, and mapear uses that table to copy an
 * element into the row. A Ler method finds its section with secao or elemento, walks it with one
 * of the cadaFilho helpers or cadaMes, and adds rows to a public list. Some of these methods empty
 * their list first and others append, so repeated calls differ. LerMovPESL depends on Competencia,
 * which the identification methods set.
 */
#include "xml/reading/zq_le_diops_financeiro2016.h"

#include "entities/reference/tb_fluxo_caixa_entity.h"
#include "entities/reference/tb_lucro_prejuizo_entity.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "xml/reading/kv_xml_node.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ZQxmlFinanceiro2016 {

// The table holds pointers into this very row, so it must not be used after the row is gone.
QList<TKVPropriedade> TBalancete::Propriedades()
{
    // The type is spelled out because a bare braced list cannot be an operand of +. The same holds
    // for the other tables that add PropriedadesComuns().
    return QList<TKVPropriedade>{{u"SaldoInicial"_s, TKVMontante{&SaldoInicial}}} + PropriedadesComuns();
}

QList<TKVPropriedade> TAtivoImobiliario::Propriedades()
{
    return {{u"RGI"_s, &RGI},
            {u"RedePropria"_s, &RedePropria},
            {u"ValorContabil"_s, TKVMontante{&ValorContabil}},
            {u"Assistencial"_s, &Assistencial}};
}

QList<TKVPropriedade> TAtivoInvestimento::Propriedades()
{
    return QList<TKVPropriedade>{{u"Emissor"_s, &Emissor}, {u"Tipo"_s, &Tipo}} + PropriedadesComuns();
}

QList<TKVPropriedade> TSegregacao::Propriedades()
{
    // TKVOutro carries no address, so mapping cannot fill TipoSinistro. LerSegregacao sets it from
    // an attribute.
    return {{u"TipoSinistro"_s, TKVOutro{}},
            {u"EventosSinistrosAte"_s, TKVMontante{&EventosSinistrosAte}},
            {u"EventosSinistrosPos"_s, TKVMontante{&EventosSinistrosPos}},
            {u"EventosSinistrosCorrespAte"_s, TKVMontante{&EventosSinistrosCorrespAte}},
            {u"EventosSinistrosCorrespPos"_s, TKVMontante{&EventosSinistrosCorrespPos}}};
}

QList<TKVPropriedade> TSegregacaoCorresponsabilidade::Propriedades()
{
    return {{u"Movimentacao"_s, &Movimentacao},
            {u"DespesasEventos"_s, TKVMontante{&DespesasEventos}},
            {u"DespesasOutros"_s, TKVMontante{&DespesasOutros}}};
}

QList<TKVPropriedade> TContratoEstipulado::Propriedades()
{
    return {{u"Operadora"_s, &Operadora}, {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TIdadeSaldoPassivo::Propriedades()
{
    return QList<TKVPropriedade>{{u"Vencimento"_s, &Vencimento}} + PropriedadesComuns();
}

QList<TKVPropriedade> TIdadeSaldoAtivo::Propriedades()
{
    return QList<TKVPropriedade>{{u"Vencimento"_s, &Vencimento},
                                 {u"CredAdminBenef"_s, TKVMontante{&CredAdminBenef}},
                                 {u"PartBenefES"_s, TKVMontante{&PartBenefES}},
                                 {u"credOperPre"_s, TKVMontante{&credOperPre}},
                                 {u"credOperPos"_s, TKVMontante{&credOperPos}}} +
           PropriedadesComuns();
}

QList<TKVPropriedade> TIN20::Propriedades()
{
    // The date is bound as text and not through TKVData, because LerIN20 parses it and writes it
    // back as yyyy-MM-dd.
    return QList<TKVPropriedade>{{u"DataCompetencia"_s, &DataCompetencia},
                                 {u"ValorInicial"_s, TKVMontante{&ValorInicial}},
                                 {u"ValorPago"_s, TKVMontante{&ValorPago}},
                                 {u"valorSaldoFinal"_s, TKVMontante{&valorSaldoFinal}}} +
           PropriedadesComuns();
}

QList<TKVPropriedade> TlancContaCorrenteCooperado::Propriedades()
{
    return QList<TKVPropriedade>{{u"DataCompetencia"_s, TKVData{&DataCompetencia}}} + PropriedadesComuns();
}

QList<TKVPropriedade> TCoberturaAssistencialHospitalar::Propriedades()
{
    return {{u"Plano"_s, &Plano},
            {u"Procedimento"_s, &Procedimento},
            {u"Origem"_s, &Origem},
            {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TIntercambioEventual::Propriedades()
{
    // TipoIntercambio has no address to map into; LerIntercambioEventual derives it from the
    // element's name.
    return {{u"TipoIntercambio"_s, TKVOutro{}},
            {u"Operadora"_s, &Operadora},
            {u"Saldo"_s, TKVMontante{&Saldo}},
            {u"Assistencia"_s, &Assistencia},
            {u"DataVencimento"_s, TKVData{&DataVencimento}}};
}

QList<TKVPropriedade> TMovimentacaoMensal::Propriedades()
{
    return {{u"AnoMes"_s, &AnoMes}, {u"Movimentacao"_s, &Movimentacao}, {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TCPReceberLancamento::Propriedades()
{
    // AnoMes and TipoPlano are also set by LerCPReceber, from the month node and from the entry's
    // element name.
    return {{u"AnoMes"_s, &AnoMes},
            {u"Movimentacao"_s, &Movimentacao},
            {u"PlanosIndividuais"_s, TKVMontante{&PlanosIndividuais}},
            {u"PlanosColetivos"_s, TKVMontante{&PlanosColetivos}},
            {u"TipoPlano"_s, &TipoPlano}};
}

QList<TKVPropriedade> TQuadroAnalitico::Propriedades()
{
    return {{u"Plano"_s, &Plano},
            {u"Movimentacao"_s, &Movimentacao},
            {u"ContraEmitida"_s, TKVMontante{&ContraEmitida}},
            {u"CorrespCedida"_s, TKVMontante{&CorrespCedida}},
            {u"EventosConhecidos"_s, TKVMontante{&EventosConhecidos}}};
}

QList<TKVPropriedade> TComposicaoPFCDA::Propriedades()
{
    return {{u"PartFundo"_s, &PartFundo},
            {u"ProgramaFundo"_s, &ProgramaFundo},
            {u"SaldoCredor"_s, TKVMontante{&SaldoCredor}},
            {u"SaldoDevedor"_s, TKVMontante{&SaldoDevedor}},
            {u"regANSCnpj"_s, &regANSCnpj},
            {u"registroAns"_s, &registroAns}};
}

QList<TKVPropriedade> TContraprestacaoPecuniaria::Propriedades()
{
    return {{u"Plano"_s, &Plano},
            {u"Cobertura"_s, &Cobertura},
            {u"ValorLiquido"_s, TKVMontante{&ValorLiquido}},
            {u"ValorRecebido"_s, TKVMontante{&ValorRecebido}},
            {u"ValorVencido"_s, TKVMontante{&ValorVencido}},
            {u"ValorVencer"_s, TKVMontante{&ValorVencer}}};
}

QList<TKVPropriedade> TModeloPadraoCapital::Propriedades()
{
    // The two BenefRemissao fields are bound by plain pointer, unlike the four around them, which
    // are amounts.
    return {{u"ContrapBenefRemissaoTemp"_s, TKVMontante{&ContrapBenefRemissaoTemp}},
            {u"ContrapBenefRemissaoVital"_s, TKVMontante{&ContrapBenefRemissaoVital}},
            {u"BenefRemissaoTemp"_s, &BenefRemissaoTemp},
            {u"BenefRemissaoVital"_s, &BenefRemissaoVital},
            {u"DespBenefRemissaoTemp"_s, TKVMontante{&DespBenefRemissaoTemp}},
            {u"DespBenefRemissaoVital"_s, TKVMontante{&DespBenefRemissaoVital}}};
}

QList<TKVPropriedade> TcorresponsabilidadeCedida::Propriedades()
{
    return {
        {u"Mes"_s, &Mes}, {u"Tipo"_s, &Tipo}, {u"Movimentacao"_s, &Movimentacao}, {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TFundosInvestimentosCRC::Propriedades()
{
    return {{u"Movimentacao"_s, &Movimentacao}, {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TCreditosDebitosCRC::Propriedades()
{
    return {{u"Operadora"_s, &Operadora}, {u"Movimentacao"_s, &Movimentacao}, {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TLancTesteAdequacaoPassivo::Propriedades()
{
    return {{u"tipoAgregacaoContratos"_s, &tipoAgregacaoContratos},
            {u"ajusteTabuaBiometrica"_s, &ajusteTabuaBiometrica},
            {u"percentTxCancContratos"_s, TKVDouble{&percentTxCancContratos}},
            {u"percentInflacaoMedica"_s, TKVDouble{&percentInflacaoMedica}},
            {u"percentReajPlanoInd"_s, TKVDouble{&percentReajPlanoInd}},
            {u"percentReajPlanoCol"_s, TKVDouble{&percentReajPlanoCol}},
            {u"utilizacaoFaixaEtaria"_s, &utilizacaoFaixaEtaria},
            {u"metodoInterpolacao"_s, &metodoInterpolacao},
            {u"valorEstFluxoCaixa"_s, TKVMontante{&valorEstFluxoCaixa}}};
}

QList<TKVPropriedade> TContrato::Propriedades()
{
    // LerContrato and LerContratoEstipulado read the same section. This row adds the contract type
    // and the number of lives to the operator and value that TContratoEstipulado holds.
    return {{u"tipoContrato"_s, &tipoContrato},
            {u"Operadora"_s, &Operadora},
            {u"quantidadeVidas"_s, &quantidadeVidas},
            {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TLancInadimplenciaADMBN::Propriedades()
{
    return {{u"possuiMetodologia"_s, &possuiMetodologia}, {u"percentualApurado"_s, TKVDouble{&percentualApurado}}};
}

QList<TKVPropriedade> TlancSaldoProvEventosSinistrosLiq::Propriedades()
{
    return {{u"contrato"_s, &contrato},
            {u"aviso"_s, &aviso},
            {u"atendimento"_s, &atendimento},
            {u"Valor"_s, TKVMontante{&Valor}}};
}

QList<TKVPropriedade> TRiscoMercado::Propriedades()
{
    // Unlike the tables above, the published names differ from the members: nrAnoReferencia fills
    // AnoReferencia, for example. Valor is bound by plain pointer and not as a TKVMontante.
    return {{u"nrAnoReferencia"_s, &AnoReferencia},
            {u"tpTrimestreReferencia"_s, &TrimestreReferencia},
            {u"cdContaContabil"_s, &ContaContabil},
            {u"vlValor"_s, &Valor},
            {u"tpSinal"_s, &Sinal},
            {u"vlPrazoPonderadoFluxo"_s, &PrazoPonderado},
            {u"tpIndexador"_s, &Indexador}};
}

} // namespace ZQxmlFinanceiro2016

using namespace ZQxmlFinanceiro2016;

TZQLeDIOPSFinanceiro2016::TZQLeDIOPSFinanceiro2016()
    : TZQLeDIOPSFinanceiroBase(
          TKVVarianteMapeamento::Financeiro2016, u"diops"_s, u"identificacao"_s, {u"ans:"_s, u"tns:"_s})
{
}
TZQLeDIOPSFinanceiro2016::~TZQLeDIOPSFinanceiro2016() = default;

// With the prefix "ans:", "ans:operadora" gives "operadora". A name without the prefix comes back
// whole, so comparisons with bare names work either way.
QString TZQLeDIOPSFinanceiro2016::semPrefixo(const TKVXMLNode &no) const
{
    return no.Nome().startsWith(m_prefixo) ? no.Nome().mid(m_prefixo.size()) : no.Nome();
}

// Walks sections grouped by month, where a month's first child holds the month and the later ones
// are its entries. Children 2016-03, a and b lead to criar("2016-03", a) and criar("2016-03", b).
// The month is found by position and not by name. As criar runs many times it is called as an
// ordinary function object and never forwarded.
template <class F>
void TZQLeDIOPSFinanceiro2016::cadaMes(TSecao quadro, F &&criar)
{
    cadaFilhoDe(quadro, [&](const TKVXMLNode &mes) {
        const auto &itens = mes.Filhos();
        // A month with no entries yields nothing, and the test also keeps front() from being
        // called on an empty list.
        if (itens.size() < 2)
            return;
        const QString anoMes = itens.front()->Texto();
        for (size_t i = 1; i < itens.size(); ++i)
            criar(anoMes, *itens[i]);
    });
}

void TZQLeDIOPSFinanceiro2016::LerIdentificador()
{
    // Runs before anything is read, so that identificador is not overwritten if the file is
    // refused by an exception.
    if (m_cabeca)
        recusarOutroTipo();
    // The element returned by elemento is a temporary that lives until this statement ends, so its
    // raw pointer is good for this call only.
    Competencia = ZQxmlFinanceiro2016::LerIdentificacao(elemento(u"identificacao"_s).get(), m_prefixo, identificador);
    // Derived from the presence of the section and not from a field in the file.
    // IsValidXMLFinanceiro tests this value.
    identificador.Transacao = secao(u"financeiro"_s) ? u"FINANCEIRO"_s : QString();
}

// Works from the given root and prefix instead of m_prefixo. It does not set Transacao as
// LerIdentificador does, so call that method before relying on it.
void TZQLeDIOPSFinanceiro2016::identificarEm(const TKVXMLNode *raiz, const QString &prefixo)
{
    Competencia = ZQxmlFinanceiro2016::LerIdentificacao(
        raiz->Procurar(prefixo + u"identificacao"_s), prefixo, identificador);
}

bool TZQLeDIOPSFinanceiro2016::IsValidXMLFinanceiro()
{
    // The check has a side effect: it reads the identification again and replaces Competencia and
    // identificador.
    LerIdentificador();
    return identificador.Transacao.trimmed().compare(u"FINANCEIRO"_s, Qt::CaseInsensitive) == 0;
}

void TZQLeDIOPSFinanceiro2016::LerBalancete()
{
    // Emptied before the section is looked up, so the old rows go even when the file has no
    // balancete.
    ListBalancete.clear();
    cadaFilhoDe(secao(u"balancete"_s), [&](const TKVXMLNode &filho) {
        acrescentar(ListBalancete, filho, [&](TBalancete &b) {
            ZQLeDIOPSFinanceiroComum::ConferirLinhaBalancete(b, filho, linhaDe(filho));
        });
    });
}

// Reads and checks rows as the list version does but leaves ListBalancete alone. The row passed to
// linha is destroyed after each call, so the callback must copy what it wants to keep.
void TZQLeDIOPSFinanceiro2016::LerBalancete(const std::function<void(const TBalancete &)> &linha)
{
    cadaFilhoDe(secao(u"balancete"_s), [&](const TKVXMLNode &filho) {
        TBalancete b;
        mapear(b, &filho);
        ZQLeDIOPSFinanceiroComum::ConferirLinhaBalancete(b, filho, linhaDe(filho));
        linha(b);
    });
}

// Gives the source line of the first row with this account, or 0 when there is none. Rows are
// mapped but not put through ConferirLinhaBalancete, so a row which that check would refuse can
// still be located.
int TZQLeDIOPSFinanceiro2016::PrimeiraLinhaDaConta(const QString &conta)
{
    // Cuts trailing spaces only: "1111 " matches "1111", but " 1111" does not. The result is a
    // view into the argument, so never pass a temporary whose view is used later.
    const auto semBrancosNoFim = [](const QString &texto) {
        QStringView v(texto);
        while (!v.isEmpty() && v.back() == u' ')
            v.chop(1);
        return v;
    };
    int primeira = 0;
    cadaFilhoDe(secao(u"balancete"_s), [&](const TKVXMLNode &filho) {
        // The walk cannot be stopped from here, so the remaining rows are skipped once a line is
        // found. Later duplicates therefore never replace the first match.
        if (primeira > 0)
            return;
        TBalancete b;
        mapear(b, &filho);
        if (semBrancosNoFim(b.Conta) == semBrancosNoFim(conta))
            primeira = linhaDe(filho);
    });
    return primeira;
}

void TZQLeDIOPSFinanceiro2016::LerAtivoVinculado()
{
    // The child's name decides the list, so the two kinds may come mixed in the file while each
    // list keeps file order.
    cadaFilhoPorNome(secao(u"ativoGarantidor"_s),
                     {{u"ativoInvestimento"_s, em(AtivoVinculado.ListAtivoInvestimento)},
                      {u"ativoImobiliario"_s, em(AtivoVinculado.ListAtivoImobiliario)}});
}

void TZQLeDIOPSFinanceiro2016::LerFluxoCaixa()
{
    // Marks where the new rows start, so that only they are converted: with 5 rows present and 3
    // more read, the loop covers indexes 5 to 7.
    const size_t antes = ListFluxoCaixa.size();
    cadaFilho(secao(u"fluxoCaixa"_s), ListFluxoCaixa);
    TTB_FluxoCaixaDAL codigos;
    // A numeric account is already a code and is kept. Other text is taken as an identifier and
    // overwritten by what the lookup returns.
    for (size_t i = antes; i < ListFluxoCaixa.size(); ++i)
        if (!KVString::IsNumeric(ListFluxoCaixa[i]->Conta))
            ListFluxoCaixa[i]->Conta = codigos.GetCodigoFromIdentificador(ListFluxoCaixa[i]->Conta);
}

void TZQLeDIOPSFinanceiro2016::LerIdadeSaldo()
{
    cadaFilhoPorNome(secao(u"idadeSaldo"_s),
                     {{u"passivo"_s, em(ListIdadeSaldoPassivo)}, {u"ativo"_s, em(ListIdadeSaldoAtivo)}});
}

void TZQLeDIOPSFinanceiro2016::LerLucrosPrejuizos()
{
    const TSecao quadro = secao(u"lucrosPrejuizos"_s);
    // Leaves before the lookup object is created, as there is nothing to translate.
    if (!quadro)
        return;
    TTB_Lucro_PrejuizoDAL codigos;
    cadaFilhoDe(quadro, [&](const TKVXMLNode &filho) {
        auto l = std::make_unique<TLucroPrejuizo>();
        mapear(*l, &filho);
        // The RESULTADO_PERIODO row is dropped, whatever its case or outer spaces. The test must
        // stay ahead of the lookup, which would replace the text it compares.
        if (l->Conta.trimmed().compare(u"RESULTADO_PERIODO"_s, Qt::CaseInsensitive) == 0)
            return;
        if (!KVString::IsNumeric(l->Conta))
            l->Conta = codigos.GetCodigoFromIdentificador(l->Conta);
        ListLucroPrejuizo.push_back(std::move(l));
    });
}

// Builds one row from the section element itself, not from its children, which
// LerSaldoProvEventosSinistrosLiq reads into another list. Each call appends another row.
void TZQLeDIOPSFinanceiro2016::LerSegregacao()
{
    const auto quadro = elemento(u"saldoProvEventosSinistrosLiq"_s);
    if (!quadro)
        return;
    acrescentar(ListSegregacao, *quadro, [&](TSegregacao &s) {
        // "true" marks the large operator, whose provision is the 30-day one.
        s.TipoSinistro = quadro->Atributo(u"grandePorte"_s) == u"true" ? TTipoSinistro::ProvEventoSinistrosLiq30
                                                                       : TTipoSinistro::ProvEventoSinistrosLiq60;
    });
}

void TZQLeDIOPSFinanceiro2016::LerSaldoProvEventosSinistrosLiq()
{
    ListlancSaldoProvEventosSinistrosLiq.clear();
    cadaFilho(secao(u"saldoProvEventosSinistrosLiq"_s), ListlancSaldoProvEventosSinistrosLiq);
}

void TZQLeDIOPSFinanceiro2016::LerSegregacaoCorresponsabilidade()
{
    cadaFilho(secao(u"eventoCorresponsabilidade"_s), ListSegregacaoCorresp);
}

void TZQLeDIOPSFinanceiro2016::LerCoberturaAssistecial()
{
    cadaFilho(secao(u"coberturaAssistencial"_s), ListCoberturaAssistencialHospitalar);
}

void TZQLeDIOPSFinanceiro2016::LerContratoEstipulado()
{
    cadaFilho(secao(u"contratosEstipulados"_s), ListContratoEstipulado);
}

void TZQLeDIOPSFinanceiro2016::LerContrato()
{
    // Cleared here, while LerContratoEstipulado appends, so repeated calls leave the two lists
    // with different lengths.
    ListContrato.clear();
    cadaFilho(secao(u"contratosEstipulados"_s), ListContrato);
}

void TZQLeDIOPSFinanceiro2016::LerIntercambioEventual()
{
    cadaFilhoDe(secao(u"intercambioEventual"_s), [&](const TKVXMLNode &filho) {
        acrescentar(ListIntercambioEventual, filho, [&](TIntercambioEventual &i) {
            // An element that is neither aPagar nor aFaturar counts as receivable, including one
            // with an unexpected name.
            i.TipoIntercambio = e(filho, u"aPagar"_s)     ? TTipoIntercambio::IntercambioAPagar
                                : e(filho, u"aFaturar"_s) ? TTipoIntercambio::IntercambioAFaturar
                                                          : TTipoIntercambio::IntercambioAReceber;
        });
    });
}

// Keeps one row per Codigo. The first row is stored as read, and later ones with the same code are
// added to it: initial values of 100 and 50 become 150. The list is not emptied, so a second call
// would add the same amounts again.
void TZQLeDIOPSFinanceiro2016::LerIN20()
{
    cadaFilhoDe(secao(u"TributoPassivo"_s), [&](const TKVXMLNode &filho) {
        auto novo = std::make_unique<TIN20>();
        mapear(*novo, &filho);
        auto igual = std::find_if(
            ListIN20.begin(), ListIN20.end(), [&](const auto &t) { return t->Codigo == novo->Codigo; });
        if (igual == ListIN20.end()) {
            ListIN20.push_back(std::move(novo));
            return;
        }
        // The iterator points to an owning pointer, hence the double dereference. The reference
        // holds because this branch adds nothing to the list.
        TIN20 &mantido = **igual;
        // Only these four amounts are summed; the other fields keep the first row's values.
        mantido.ValorInicial += novo->ValorInicial;
        mantido.ValorAtualMone += novo->ValorAtualMone;
        mantido.ValorPago += novo->ValorPago;
        mantido.valorSaldoFinal += novo->valorSaldoFinal;
        // Merged rows are dated at the end of the quarter of the date already kept. A third row
        // finds that quarter end and arrives at the same quarter. A code that occurs once keeps
        // its date as filed.
        const QString data = mantido.DataCompetencia;
        const QDate dia = QDate::fromString(data, u"yyyy-MM-dd"_s);
        // Both tests are needed for a strict format: ten characters, and a real day, so
        // "2016-02-30" is refused.
        if (data.size() != 10 || !dia.isValid())
            throw EKVError(u"Data enviada não está no formato XML(yyyy-mm-dd) "_s + data);
        const QString trimestre = TZQVigenciaTrimestralBase::DataParaCompetencia2(dia, false);
        mantido.DataCompetencia = TZQVigenciaTrimestralBase::GetDataFinalTrimestre(trimestre).toString(u"yyyy-MM-dd"_s);
    });
    // These rows are appended one by one, with no merging by code.
    cadaFilho(secao(u"contaCorrenteCooperado"_s), ListLancContaCorrenteCooperado);
}

void TZQLeDIOPSFinanceiro2016::LerCPRepassar()
{
    // The month is stored as written, so 2016-03 keeps its hyphen here, while LerCPReceber and
    // LerMovPESL remove it.
    cadaMes(secao(u"contraprestacaoRepassar"_s), [&](const QString &anoMes, const TKVXMLNode &entrada) {
        auto c = std::make_unique<TCPRepassar>();
        // Set before the mapping: an entry's own month, if it has one, wins.
        c->AnoMes = anoMes;
        mapear(*c, &entrada);
        ListCPRepassar.push_back(std::move(c));
    });
}

void TZQLeDIOPSFinanceiro2016::LerCPReceber()
{
    const TSecao quadro = secao(u"contraprestacaoReceber"_s);
    if (!quadro)
        return;
    // Pro rata is assumed unless the attribute says exactly "false", so a missing attribute counts
    // as true.
    CPReceber.ReceitaProRata = cabecalho(quadro)->Atributo(u"receitaProRata"_s) != u"false";
    cadaMes(quadro, [&](const QString &anoMes, const TKVXMLNode &entrada) {
        acrescentar(CPReceber.ListaLancamento, entrada, [&](TCPReceberLancamento &c) {
            // Turns 2016-03 into 201603. The copy is needed because remove changes the string in
            // place and anoMes is shared by the month's other entries.
            c.AnoMes = QString(anoMes).remove(u'-');
            // Only "provisionado" gives P; every other element name gives C.
            c.TipoPlano = semPrefixo(entrada) == u"provisionado" ? u"P"_s : u"C"_s;
        });
    });
}

void TZQLeDIOPSFinanceiro2016::LerMovPESL()
{
    // The section's name depends on the year, so Competencia must be set first. If it is still
    // empty, eventosIndenizaveis is looked for even in a 2016 file.
    const QString nome = Competencia.left(4) == u"2016" ? u"movProvEventosSinistrosLiq"_s : u"eventosIndenizaveis"_s;
    cadaMes(secao(nome), [&](const QString &anoMes, const TKVXMLNode &entrada) {
        acrescentar(ListMovPESL, entrada, [&](TMovPESL &m) { m.AnoMes = QString(anoMes).remove(u'-'); });
    });
}

void TZQLeDIOPSFinanceiro2016::LerCorresponsabilidadeCedida()
{
    // Emptied first, unlike ListMovPESL, so this method can be repeated without doubling rows.
    ListCorresponsabilidadeCedida.clear();
    cadaMes(secao(u"corresponsabilidadeCedida"_s), [&](const QString &anoMes, const TKVXMLNode &entrada) {
        acrescentar(ListCorresponsabilidadeCedida, entrada, [&](TcorresponsabilidadeCedida &c) {
            c.Mes = QString(anoMes).remove(u'-');
        });
    });
}

void TZQLeDIOPSFinanceiro2016::LerContraprestacoesPecuniarias()
{
    // The list is emptied only when the section exists, so a file without it leaves earlier rows
    // in place. LerModeloPadraoCapital follows the same rule.
    if (const TSecao quadro = secao(u"contraprestacoesPecuniarias"_s)) {
        ListContraprestacaoPecuniaria.clear();
        cadaFilho(quadro, ListContraprestacaoPecuniaria);
    }
}

void TZQLeDIOPSFinanceiro2016::LerModeloPadraoCapital()
{
    if (const TSecao quadro = secao(u"modeloPadraoCapital"_s)) {
        ListModeloPadraoCapital.clear();
        cadaFilho(quadro, ListModeloPadraoCapital);
    }
}

void TZQLeDIOPSFinanceiro2016::LerComposicaoPFCDA() { cadaFilho(secao(u"fundosComuns"_s), ListComposicaoPFCDA); }

void TZQLeDIOPSFinanceiro2016::LerQuadroAnalitico()
{
    cadaFilho(secao(u"agrupamentoContratos"_s), ListQuadroAnalitico);
}

void TZQLeDIOPSFinanceiro2016::LerFundosInvestimentosCRC()
{
    ListFundosInvestimentosCRC.clear();
    cadaFilho(secao(u"fundosInvestimentosCRC"_s), ListFundosInvestimentosCRC);
}

void TZQLeDIOPSFinanceiro2016::LerCreditosDebitosCRC()
{
    ListCreditosDebitosCRC.clear();
    // The operator carries over from one group to the next.
    QString operadora;
    cadaFilhoDe(secao(u"creditosDebitosCRC"_s), [&](const TKVXMLNode &grupo) {
        for (const auto &filho : grupo.Filhos()) {
            // An operadora element makes no row of its own. It names the operator for the entries
            // after it, so the order of the children matters, and entries ahead of the first one
            // get an empty operator.
            if (semPrefixo(*filho) == u"operadora") {
                operadora = filho->Texto();
                continue;
            }
            auto c = std::make_unique<TCreditosDebitosCRC>();
            // Set before mapping, so an operator given in the entry itself takes precedence over
            // the carried one.
            c->Operadora = operadora;
            mapear(*c, filho.get());
            ListCreditosDebitosCRC.push_back(std::move(c));
        }
    });
}

void TZQLeDIOPSFinanceiro2016::LerTesteAdequacaoPassivo()
{
    ListLancTesteAdequacaoPassivo.clear();
    cadaFilho(secao(u"testeAdequacaoPassivo"_s), ListLancTesteAdequacaoPassivo);
}

void TZQLeDIOPSFinanceiro2016::LerInadimplenciaADMBN()
{
    ListLancInadimplenciaADMBN.clear();
    cadaFilho(secao(u"inadimplenciaADMBN"_s), ListLancInadimplenciaADMBN);
}

void TZQLeDIOPSFinanceiro2016::LerRiscoMercado()
{
    // Emptied even when the file has no such section, so rows from an earlier call never remain.
    ListRiscoMercado.clear();
    cadaFilho(secao(u"quadroRiscoMercado"_s), ListRiscoMercado);
}

// Runs ten of the readers. The rest, such as LerCPReceber, LerMovPESL and LerRiscoMercado, must be
// called separately, and so must LerIdentificador. None of the ten uses Competencia. Only
// ListBalancete is emptied, so a second call repeats the rows of the other lists and adds the IN20
// amounts onto themselves.
void TZQLeDIOPSFinanceiro2016::LerTodos()
{
    LerBalancete();
    LerAtivoVinculado();
    LerFluxoCaixa();
    LerIdadeSaldo();
    LerLucrosPrejuizos();
    LerSegregacao();
    LerContratoEstipulado();
    LerCoberturaAssistecial();
    LerIN20();
    LerIntercambioEventual();
}
