/*
 * Checks the step from the section text of a finding to the names of the windows where its data
 * can be corrected. A table pairs each text with the expected list, and TSecaoDoAchado::Views is
 * asked for each pair. The lists are compared whole, so the order of the windows counts as much as
 * their names. A text without a window gives an empty list.
 */
#include "validation/result/secao_do_achado.h"

#include "framework/system/diops_view_names.h"

#include <gtest/gtest.h>

namespace secao_do_achado_test {

namespace V = DiopsViews;

// The text is kept as UTF-8 bytes because most of the names have accents; the loop decodes it with
// fromUtf8. Empty views mean that no window is expected.
struct Caso {
    const char *quadro;
    QStringList views;
};

// The window names are Latin-1 views while Views answers with a QStringList, so they are converted
// one by one, in the order given.
QStringList nomes(std::initializer_list<QLatin1StringView> v)
{
    QStringList out;
    for (QLatin1StringView n : v)
        out.append(QString(n));
    return out;
}

TEST(SecaoDoAchado, EachSectionTextTheChecksWriteNamesItsWindow)
{
    // Several texts begin alike and lead to different windows, so a new entry must not capture its
    // neighbours: Corresponsabilidade and Corresponsabilidade Cedida 3117 differ, as do
    // Intercâmbio R and Intercâmbio Eventual. Contraprestação alone has no window, although
    // Contraprestação Repassar has one. Ativos Vinculados and Ativos Garantidores name the same
    // two windows in opposite order, each with its own first.
    const Caso casos[] = {
        // clang-format off
        {"Balancete", nomes({V::TFrmBalanceteTrimestralView})},
        {"IN-09 x IN-24", nomes({V::TFrmBalanceteTrimestralView})},
        {"Grupo 46151900", nomes({V::TFrmBalanceteTrimestralView})},
        {"Fluxo Caixa", nomes({V::TFrmFluxoCaixaTrimestralView})},
        {"Fluxo de Caixa", nomes({V::TFrmFluxoCaixaTrimestralView})},
        {"Ativos Vinculados", nomes({V::TFrmAtivoVinculadoView, V::TFrmAtivoGarantidorView})},
        {"Ativos Garantidores", nomes({V::TFrmAtivoGarantidorView, V::TFrmAtivoVinculadoView})},
        {"Ativo Imobiliários", nomes({V::TFrmAtivoVinculadoView, V::TFrmAtivoGarantidorView})},
        {"Idade de Saldos", nomes({V::TFrmIdadeSaldoIN290View, V::TFrmIdadeSaldoIN36View, V::TFrmIdadeSaldoIN24View,
                                   V::TFrmIdadeSaldoIN09View})},
        {"Lucros e Prejuizo", nomes({V::TFrmLucroPrejuizoView})},
        {"Lucros ou Prejuízos", nomes({V::TFrmLucroPrejuizoView})},
        {"Resultado do Período", nomes({V::TFrmLucroPrejuizoView})},
        {"Solvência Participação", nomes({V::TFrmSolvenciaView})},
        {"Intercâmbio R", nomes({V::TFrmIntercambioView})},
        {"Demonstrativo Intercâmbio", nomes({V::TFrmIntercambioView})},
        {"Intercâmbio Eventual", nomes({V::TFrmIntercambioEventualView})},
        {"Corresponsabilidade", nomes({V::TFrmCorresponsabilidadeView})},
        {"Corresp Assumida", nomes({V::TFrmCorresponsabilidadeView})},
        {"Corresponsabilidade Cedida 3117", nomes({V::TfrmCorresponsabilidadeCedidaView})},
        {"Segregação Corresponsabilidade", nomes({V::TfrmSegregacaoCorrespView})},
        {"Saldo Segregação PESL", nomes({V::TSaldoPESLListView, V::TFrmPESLView})},
        {"Mov Eventos Indenizáveis", nomes({V::TfrmMovimentacaoPESLView})},
        {"Contratos Estipulados", nomes({V::TFrmContratoEstipuladoView, V::TContratoListView})},
        {"Contraprestação Repassar", nomes({V::TFrmContraprestacaoRepassarView})},
        {"Contraprestações e Eventos 2018", nomes({V::TFrmContrapEventos2018View})},
        {"Contraprestações Pecuniárias", nomes({V::TFrmCPPeriodoCoberturaView})},
        {"IN 20", nomes({V::TFrmIN20View})},
        {"Créditos e Débitos CRCC", nomes({V::TFrmApuracaoCapitalCRC})},
        // Spelling of the text does not matter.
        {"  FLUXO   caixa ", nomes({V::TFrmFluxoCaixaTrimestralView})},
        // The registration data: each text the registration checks write.
        {"Operadora", nomes({V::TfrmOperadoraView})},
        {"Segmentação", nomes({V::TfrmOperadoraView})},
        {"Administradores", nomes({V::TfrmAdministradorView})},
        {"Administrador", nomes({V::TfrmAdministradorView})},
        {"Responsável", nomes({V::TfrmResponsavelView})},
        {"Atuário", nomes({V::TfrmResponsavelView})},
        {"Representantes", nomes({V::TfrmRepresentanteView})},
        {"Acionistas", nomes({V::TfrmAcionistaView})},
        {"Controladas", nomes({V::TfrmControladaView})},
        {"Controlada", nomes({V::TfrmControladaView})},
        {"Dependências", nomes({V::TfrmDependenciaView})},
        // No section, or one without a window of its own.
        {"", {}},
        {"Contraprestação", {}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        // Adds the section text to a failure message, since all the cases fail at the same line.
        SCOPED_TRACE(c.quadro);
        EXPECT_EQ(TSecaoDoAchado::Views(QString::fromUtf8(c.quadro)), c.views);
    }
}

} // namespace secao_do_achado_test
