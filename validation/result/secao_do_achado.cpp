/*
 * Turns the free text of a finding's section into the class names of the windows that show it.
 * Views normalizes the text, tests whether it starts with one of the prefixes in kRegras, keeps
 * the longest match and returns that rule's windows in the order written. The table is constant
 * and no state is kept between calls. A text that matches no prefix gives an empty list, which the
 * findings window takes as nothing to open.
 */
#include "validation/result/secao_do_achado.h"

#include "framework/system/diops_view_names.h"

#include <initializer_list>

namespace {

namespace V = DiopsViews;

// Lower case, no accents, single spaces: the checks spell some sections in more
// than one way ("Lucros e Prejuizo", "Lucros ou Prejuízos").
QString normalizado(const QString &texto)
{
    // Form D splits an accented letter into its base letter and combining marks, and the loop
    // drops the marks: "Prejuízos" becomes "prejuizos". Without the split the accented letter
    // would be one character and stay.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c.toLower());
    return out.simplified();
}

// A prefix is compared exactly as written here, so a new rule needs lower case, no accents and
// single spaces or it never matches. The trailing space in "corresp " makes it match the
// abbreviation followed by another word, not "corresponsabilidade".
struct TRegraSecao {
    const char *prefixo; // normalized; matches the whole text or its start
    std::initializer_list<QLatin1StringView> views;
};

// Longer prefixes first where one section's name starts another's.
const TRegraSecao kRegras[] = {
    // clang-format off
    {"balancete", {V::TFrmBalanceteTrimestralView}},
    {"in-09 x in-24", {V::TFrmBalanceteTrimestralView}},
    {"grupo 46151900", {V::TFrmBalanceteTrimestralView}},
    {"fluxo", {V::TFrmFluxoCaixaTrimestralView}},
    {"ativos garantidores", {V::TFrmAtivoGarantidorView, V::TFrmAtivoVinculadoView}},
    {"ativo", {V::TFrmAtivoVinculadoView, V::TFrmAtivoGarantidorView}},
    {"idade de saldo",
     {V::TFrmIdadeSaldoIN290View, V::TFrmIdadeSaldoIN36View, V::TFrmIdadeSaldoIN24View, V::TFrmIdadeSaldoIN09View}},
    {"lucro", {V::TFrmLucroPrejuizoView}},
    {"resultado do periodo", {V::TFrmLucroPrejuizoView}},
    {"solvencia", {V::TFrmSolvenciaView}},
    {"intercambio eventual", {V::TFrmIntercambioEventualView}},
    {"intercambio", {V::TFrmIntercambioView}},
    {"demonstrativo intercambio", {V::TFrmIntercambioView}},
    {"corresponsabilidade cedida", {V::TfrmCorresponsabilidadeCedidaView}},
    {"corresponsabilidade", {V::TFrmCorresponsabilidadeView}},
    {"corresp ", {V::TFrmCorresponsabilidadeView}},
    {"segregacao corresponsabilidade", {V::TfrmSegregacaoCorrespView}},
    {"segregacao pesl", {V::TSaldoPESLListView, V::TFrmPESLView}},
    {"saldo segregacao pesl", {V::TSaldoPESLListView, V::TFrmPESLView}},
    {"mov eventos indenizaveis", {V::TfrmMovimentacaoPESLView}},
    {"movimentacao pesl", {V::TfrmMovimentacaoPESLView}},
    {"contrato", {V::TFrmContratoEstipuladoView, V::TContratoListView}},
    {"cobertura assistencial", {V::TFrmCoberturaAssistencialView}},
    {"contraprestacao receber", {V::TFrmContraprestacaoReceberView}},
    {"contraprestacao repassar", {V::TFrmContraprestacaoRepassarView}},
    {"contraprestacoes e eventos", {V::TFrmContrapEventos2018View}},
    {"contraprestacoes pecuniarias", {V::TFrmCPPeriodoCoberturaView}},
    {"in 20", {V::TFrmIN20View}},
    {"composicao pfcda", {V::TFrmComposicaoPFCDAView}},
    {"fundos investimentos crc", {V::TFrmApuracaoCapitalCRC}},
    {"creditos e debitos crc", {V::TFrmApuracaoCapitalCRC}},
    // The registration data.
    {"operadora", {V::TfrmOperadoraView}},
    {"segmentacao", {V::TfrmOperadoraView}},
    {"administrador", {V::TfrmAdministradorView}},
    {"responsavel", {V::TfrmResponsavelView}},
    {"atuario", {V::TfrmResponsavelView}},
    {"representante", {V::TfrmRepresentanteView}},
    {"acionista", {V::TfrmAcionistaView}},
    {"controlada", {V::TfrmControladaView}},
    {"dependencia", {V::TfrmDependenciaView}},
    // clang-format on
};

} // namespace

QStringList TSecaoDoAchado::Views(const QString &Quadro)
{
    const QString texto = normalizado(Quadro);
    if (texto.isEmpty())
        return {};
    // The longest matching prefix wins, so "Intercâmbio Eventual" is not "Intercâmbio".
    const TRegraSecao *melhor = nullptr;
    // Grows with each better match: for "Ativos Garantidores", the prefix "ativos garantidores"
    // sets it to 19 and "ativo", with 5, cannot replace it. The order of the rules therefore does
    // not decide between prefixes of different length.
    qsizetype tamanho = 0;
    for (const TRegraSecao &regra : kRegras) {
        const QLatin1StringView prefixo(regra.prefixo);
        if (texto.startsWith(prefixo) && prefixo.size() > tamanho) {
            melhor = &regra;
            tamanho = prefixo.size();
        }
    }
    QStringList out;
    if (melhor)
        for (QLatin1StringView v : melhor->views)
            out.append(QString(v));
    return out;
}
