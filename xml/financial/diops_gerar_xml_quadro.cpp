/*
 * Routes one section of the filing to the code that writes its block. A section described by the
 * table goes through the generic row walk; otherwise the list of dedicated writers is searched by
 * section value. Both routes work on the same writing context, built afresh for each call, so the
 * tag and root node must be set before Execute.
 */
#include "xml/financial/diops_gerar_xml_quadro.h"

#include "xml/financial/quadro_balancete.h"
#include "xml/financial/quadro_secoes.h"
#include "xml/financial/quadro_tabela.h"

namespace GerarXmlQuadro {

namespace {

using Q = TQuadroDIOPS;

// The sections with logic of their own (several readings, rows skipped or repeated,
// computed entries), each with its writer.
struct TEscritorDaSecao {
    TQuadroDIOPS quadro;
    // Called without a null check, so each entry must name a function.
    void (*escrever)(TEscrita &escrita);
};

// clang-format off
constexpr TEscritorDaSecao kEscritores[] = {
    {Q::qdoBalancete, Balancete},
    {Q::qdoFluxoCaixaTrimestral, FluxoCaixa},
    {Q::qdoLucroPrejuizo, LucroPrejuizo},
    {Q::qdoidadeSaldo, IdadeSaldo},
    {Q::qdoAtivoVinculado, AtivoVinculado},
    {Q::qdoCoberturaAssistencial, CoberturaAssistencial},
    {Q::qdoAgrupamentoContrato, AgrupamentoContrato},
    {Q::qdoIntercambioEventual, IntercambioEventual},
    {Q::qdoContraprestacaoReceber, ContraprestacaoReceber},
    {Q::qdoContraprestacaoRepassar, ContraprestacaoRepassar},
    {Q::qdoContraPrestacaoPecuniaria, ContraprestacaoPecuniaria},
    {Q::qdoFundosComuns, FundosComuns},
    {Q::qdoSegregacaoPESL, SegregacaoPESL},
    {Q::qdoSaldoPESL, SaldoPESL},
    {Q::qdoMovimentacaoPESL, MovimentacaoPESL},
    {Q::qdoCorresponsabilidadeCedida, CorresponsabilidadeCedida},
    {Q::qdoContrapEventos2018, ContrapEventos2018},
    {Q::qdoCreditosDebitosCRC, CreditosDebitosCRC},
    {Q::qdoFundosInvestimentosCRC, FundosInvestimentosCRC},
    {Q::qdoInadimplenciaAdmbn, InadimplenciaAdmbn},
    {Q::qdoIN20, IN20},
};
// clang-format on

} // namespace

} // namespace GerarXmlQuadro

void TDIOPSGerarXMLQuadro::Execute(TQuadroDIOPS QuadroDIOPS, TXMLGenerator &xml)
{
    using namespace GerarXmlQuadro;
    TEscrita escrita(xml, m_leitura, m_tag, FRootNode, *this);
    // One walk over the rows, as the table describes them.
    if (const TSecao *secao = SecaoDaTabela(QuadroDIOPS)) {
        // The table is asked first: a section present in both places would never reach its writer
        // in kEscritores.
        Escrever(escrita, *secao);
        return;
    }
    // The first match wins, so a second entry for the same section would be ignored. With no match
    // the loop just ends, and nothing is written or reported.
    for (const TEscritorDaSecao &e : kEscritores)
        if (e.quadro == QuadroDIOPS) {
            e.escrever(escrita);
            return;
        }
}
