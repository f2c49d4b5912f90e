/*
 * Decides which sections the navigation menu offers for a quarter and which window, number,
 * caption and picture each one has. Secoes tests the quarter code against fixed limits and appends
 * the matching sections in menu order, taking the picture from imagemDaJanela when the section
 * names none. Grupos gives the headings, tied to the sections by the same group texts.
 * ClassesDeJanela runs Secoes over a long span of quarters to collect the windows the menu can
 * name. Nothing is kept between calls, so each result depends only on the quarter passed in.
 */
#include "shell/core/foltra_menu_secoes.h"

#include "framework/period/competencia.h"
#include "framework/system/diops_view_names.h"

#include <algorithm>

namespace FOLTRAMenuSecoes {

// Sections carry these texts as their group and Grupos returns the same constants, so a heading is
// changed here and nowhere else.
const QString GrupoPaginaInicial = QStringLiteral("Pagina Inicial");
const QString GrupoXMLCadastral = QStringLiteral("XML Cadastral");
const QString GrupoXMLFinanceiro = QStringLiteral("XML Financeiro");
const QString GrupoInformacoesContabeis = QStringLiteral("Informações Contábeis");

// Pairs each group with its picture, in a fixed order that does not depend on the quarter. Secoes
// puts no section under GrupoPaginaInicial.
std::vector<TFOLTRAGrupo> Grupos()
{
    return {{GrupoPaginaInicial, QStringLiteral("KV_Home16")},
            {GrupoXMLCadastral, QStringLiteral("FOLTRA_Cadastral16")},
            {GrupoXMLFinanceiro, QStringLiteral("FOLTRA_Financeiro16")},
            {GrupoInformacoesContabeis, QStringLiteral("FOLTRA_Gerencial16")}};
}

namespace {

// The picture of each section window (resources/images/icons.txt says which picture of
// the icon theme each name is). A section whose window changed over the years keeps one
// picture; a window not listed here gets the plain folder.
QString imagemDaJanela(const QString &formClass)
{
    namespace V = DiopsViews;
    // Static, so the table is built once and not on each lookup. Windows that replaced one another
    // have a row each with the same picture, as the four TFrmIdadeSaldo windows do.
    static const struct {
        QLatin1StringView janela;
        const char *imagem;
    } imagens[] = {
        {V::TFrmAtivoVinculadoView, "FOLTRA_ATIVOVINCULADO16"},
        {V::TFrmAtivoGarantidorView, "FOLTRA_ATIVOGARANTIDOR16"},
        {V::TFrmFluxoCaixaTrimestralView, "FOLTRA_FLUXOCAIXA16"},
        {V::TFrmIdadeSaldoIN09View, "FOLTRA_IDADESALDO16"},
        {V::TFrmIdadeSaldoIN24View, "FOLTRA_IDADESALDO16"},
        {V::TFrmIdadeSaldoIN36View, "FOLTRA_IDADESALDO16"},
        {V::TFrmIdadeSaldoIN290View, "FOLTRA_IDADESALDO16"},
        {V::TFrmLucroPrejuizoView, "FOLTRA_LUCROPREJUIZO16"},
        {V::TFrmSolvenciaView, "FOLTRA_SOLVENCIA16"},
        {V::TFrmIntercambioView, "FOLTRA_INTERCAMBIO16"},
        {V::TFrmCorresponsabilidadeView, "FOLTRA_CORRESPONSABILIDADE16"},
        {V::TFrmPESLView, "FOLTRA_SEGREGACAOPESL16"},
        {V::TSaldoPESLListView, "FOLTRA_SEGREGACAOPESL16"},
        {V::TFrmContratoEstipuladoView, "FOLTRA_CONTRATOS16"},
        {V::TContratoListView, "FOLTRA_CONTRATOS16"},
        {V::TFrmCoberturaAssistencialView, "FOLTRA_COBERTURA16"},
        {V::TFrmIntercambioEventualView, "FOLTRA_INTERCAMBIOEVENTUAL16"},
        {V::TFrmIN20View, "FOLTRA_IN20COOPERADOS16"},
        {V::TfrmMovimentacaoPESLView, "FOLTRA_MOVIMENTACAOPESL16"},
        {V::TFrmContraprestacaoReceberView, "FOLTRA_CONTRAPRESTACAORECEBER16"},
        {V::TFrmContraprestacaoRepassarView, "FOLTRA_CONTRAPRESTACAOREPASSAR16"},
        {V::TfrmAgrupamentoContrato, "FOLTRA_AGRUPAMENTOCONTRATO16"},
        {V::TfrmSegregacaoCorrespView, "FOLTRA_SEGREGACAOCORRESP16"},
        {V::TFrmComposicaoPFCDAView, "FOLTRA_PFCDA16"},
        {V::TfrmCorresponsabilidadeCedidaView, "FOLTRA_CORRESPCEDIDA16"},
        {V::TFrmCPPeriodoCoberturaView, "FOLTRA_CPPERIODOCOBERTURA16"},
        {V::TFrmTAPView, "FOLTRA_TAP16"},
        {V::TfrmModeloPadraoCapitalView, "FOLTRA_MODELOCAPITAL16"},
        {V::TFrmApuracaoCapitalCRC, "FOLTRA_CAPITALCRC16"},
        {V::TFrmInadimplenciaAdmbnView, "FOLTRA_INADIMPLENCIA16"},
        {V::TFrmContrapEventos2018View, "FOLTRA_CONTRAPEVENTOS16"},
        {V::TRiscoMercadoListView, "FOLTRA_RISCOMERCADO16"},
        {V::TFrmFluxoCaixaMensalView, "FOLTRA_FLUXOCAIXADETALHADO16"},
        {V::TFrmSPCView, "FOLTRA_SPC16"},
        {V::TFrmOPSNOPSView, "FOLTRA_OPSNOPS16"},
    };
    // The name must match exactly, including case: the table mixes prefixes such as TFrm and Tfrm.
    for (const auto &i : imagens)
        if (formClass == i.janela)
            return QString::fromLatin1(i.imagem);
    // An empty window name also ends here, as for a section that has no window in the quarter.
    return QStringLiteral("KV_Folder16");
}

} // namespace

// The order of the add calls is the order of the returned list, so moving a block moves the
// section in the menu. The code must be year plus two-digit quarter, as "201904", for the text
// comparisons to follow time. An empty code sorts before every limit and gets the same sections as
// the oldest quarters.
std::vector<TFOLTRASecao> Secoes(const QString &trimestre)
{
    const QString &q = trimestre;
    // Quarter codes are six-character texts compared in character order.
    auto ge = [&q](const char *c) { return q >= QLatin1String(c); };
    auto lt = [&q](const char *c) { return q < QLatin1String(c); };
    // Used with the last quarter of a range: le("201204") and lt("201301") divide real quarters at
    // the same point, because no quarter lies between them.
    auto le = [&q](const char *c) { return q <= QLatin1String(c); };
    const QString &cad = GrupoXMLCadastral;
    const QString &fin = GrupoXMLFinanceiro;
    const QString &cont = GrupoInformacoesContabeis;
    namespace V = DiopsViews;

    std::vector<TFOLTRASecao> s;
    // An empty captionForm repeats the menu text, and an empty image is looked up by window. The
    // {} in the calls below therefore means "same caption as the text", not "no caption".
    auto add = [&s](const QString &text,
                    const QString &captionForm,
                    const QString &grupo,
                    int enumID,
                    const QString &formClass,
                    const QString &image = QString()) {
        s.push_back({text,
                     captionForm.isEmpty() ? text : captionForm,
                     grupo,
                     enumID,
                     formClass,
                     image.isEmpty() ? imagemDaJanela(formClass) : image});
    };

    // clang-format off
    add(QStringLiteral("Operadora e Competência"), {}, cad, 1, V::TfrmOperadoraView, QStringLiteral("ZQ_Operadora16"));
    // The registration sections are added for every quarter and pass their pictures explicitly,
    // because their windows are not in the table of imagemDaJanela.
    add(QStringLiteral("Administradores"), {}, cad, 2, V::TfrmAdministradorView,
        QStringLiteral("FOLTRA_ADMINISTRADOR16"));
    add(QStringLiteral("Responsáveis"), {}, cad, 3, V::TfrmResponsavelView, QStringLiteral("FOLTRA_RESPONSAVEL16"));
    add(QStringLiteral("Representantes"), {}, cad, 4, V::TfrmRepresentanteView,
        QStringLiteral("FOLTRA_REPRESENTANTE16"));
    add(QStringLiteral("Acionistas"), QStringLiteral("Acionistas / Quotistas"), cad, 5, V::TfrmAcionistaView,
        QStringLiteral("FOLTRA_ACIONISTA16"));
    add(QStringLiteral("Controladas"), {}, cad, 6, V::TfrmControladaView, QStringLiteral("FOLTRA_CONTROLADA16"));
    // The number identifies the section and is not its position: 19 follows 6 here, and the
    // financial group starts with 18.
    add(QStringLiteral("Dependências"), {}, cad, 19, V::TfrmDependenciaView, QStringLiteral("FOLTRA_DEPENDENCIA16"));
    // clang-format on

    add(QStringLiteral("Balancete Trimestral"),
        {},
        fin,
        18,
        V::TFrmBalanceteTrimestralView,
        QStringLiteral("ZQ_BALANCETE16"));
    // Exactly one of the two is added: 201504 still gets number 17, 201601 gets number 16.
    if (lt("201601"))
        add(QStringLiteral("Ativos Vinculados"), {}, fin, 17, V::TFrmAtivoVinculadoView);
    else
        add(QStringLiteral("Ativos Garantidores"), {}, fin, 16, V::TFrmAtivoGarantidorView);
    add(QStringLiteral("Fluxo de Caixa Trimestral"), {}, fin, 15, V::TFrmFluxoCaixaTrimestralView);
    // A code between 200804 and 200901 is no quarter: the section then has no window.
    QString idadeSaldo;
    // The ranges do not overlap, so at most one window is chosen: 200903 gives
    // TFrmIdadeSaldoIN24View, 201104 gives TFrmIdadeSaldoIN36View.
    if (le("200804"))
        idadeSaldo = V::TFrmIdadeSaldoIN09View;
    else if (ge("200901") && lt("201001"))
        idadeSaldo = V::TFrmIdadeSaldoIN24View;
    else if (ge("201001") && lt("201201"))
        idadeSaldo = V::TFrmIdadeSaldoIN36View;
    else if (ge("201201"))
        idadeSaldo = V::TFrmIdadeSaldoIN290View;
    // Added even when idadeSaldo stayed empty: the entry then has the plain folder picture, and
    // ClassesDeJanela skips its empty window name.
    add(QStringLiteral("Idade de Saldos"), {}, fin, 14, idadeSaldo);
    add(QStringLiteral("Lucros ou Prejuízos"),
        QStringLiteral("Lista de Lucros/Sobras/Superávits ou Prejuízos/Perdas/Déficits"),
        fin,
        13,
        V::TFrmLucroPrejuizoView);
    if (lt("201601"))
        add(QStringLiteral("Solvência"),
            QStringLiteral("Informações complementares para Margem de Solvência"),
            fin,
            12,
            V::TFrmSolvenciaView);
    if (ge("201001") && le("201204"))
        add(QStringLiteral("Intercâmbio"), {}, fin, 11, V::TFrmIntercambioView);
    // Starts a year after Intercâmbio and ends with it: 201004 has only that section, 201102 has
    // both, 201301 has neither.
    if (ge("201101") && le("201204"))
        add(QStringLiteral("Corresponsabilidade"), {}, fin, 10, V::TFrmCorresponsabilidadeView);
    if (ge("201101") && le("202104"))
        add(QStringLiteral("Segregação PESL"), {}, fin, 9, V::TFrmPESLView);
    // Takes over from number 9 under the same text but with another window. 202104 gets 9 and
    // 202201 gets 42, never both, so code that looks for the section by its text finds a different
    // number on each side.
    if (ge("202201"))
        add(QStringLiteral("Segregação PESL"), {}, fin, 42, V::TSaldoPESLListView);
    if (ge("201201") && le("202104"))
        add(QStringLiteral("Contrato Estipulados"),
            QStringLiteral("Faturamento trimestral de contratos estipulados"),
            fin,
            8,
            V::TFrmContratoEstipuladoView);
    // The same handover as above: number 8 ends with 202104 and 41 begins with 202201, here with a
    // new text as well.
    if (ge("202201"))
        add(QStringLiteral("Contratos Administrados"), {}, fin, 41, V::TContratoListView);
    if (ge("201301"))
        add(QStringLiteral("Cobertura Assistencial"),
            QStringLiteral("Preenchimento com valores dos Eventos conhecidos ou avisados líquidos de Glosas, "
                           "Recuperação por Co-Participação e Outras Recuperações"),
            fin,
            7,
            V::TFrmCoberturaAssistencialView);
    // The last quarter with this section is 201704.
    if (ge("201301") && lt("201801"))
        add(QStringLiteral("Intercâmbio Eventual"), {}, fin, 20, V::TFrmIntercambioEventualView);
    if (ge("201301"))
        add(QStringLiteral("IN 20 - Cooperados"),
            QStringLiteral(
                "Quadros de discriminação do Passivo Tributário a Receber de Cooperados que compõem a IN 20"),
            fin,
            21,
            V::TFrmIN20View);
    if (ge("201601")) {
        // Only the texts change at 201701; the number 22 and the window stay the same, so what is
        // keyed by either continues across the change.
        if (lt("201701"))
            add(QStringLiteral("Movimentação da PESL"),
                QStringLiteral("Movimentação da Provisão de Eventos/Sinistros a Liquidar"),
                fin,
                22,
                V::TfrmMovimentacaoPESLView);
        else
            add(QStringLiteral("Mov Eventos Indenizáveis (411)"),
                QStringLiteral("Movimentação de Eventos Indenizáveis (411)"),
                fin,
                22,
                V::TfrmMovimentacaoPESLView);
    }
    // Present in the four quarters of 2016 only, 201601 to 201604.
    if (ge("201601") && lt("201701"))
        add(QStringLiteral("Contraprestações a Receber"),
            QStringLiteral("Movimentação de Contraprestações a receber"),
            fin,
            23,
            V::TFrmContraprestacaoReceberView);
    if (ge("201601"))
        add(QStringLiteral("Contraprestações a Repassar"),
            QStringLiteral("Segregação do Montante de Contraprestações a Repassar"),
            fin,
            24,
            V::TFrmContraprestacaoRepassarView);
    if (ge("201701"))
        add(QStringLiteral("Agrupamento de Contratos"),
            QStringLiteral("Movimentação de Agrupamento de Contratos"),
            fin,
            29,
            V::TfrmAgrupamentoContrato);
    // Present in the four quarters of 2018 only; 201901 no longer has it.
    if (ge("201801") && lt("201901"))
        add(QStringLiteral("Segregação Corresponsabilidade"), {}, fin, 32, V::TfrmSegregacaoCorrespView);
    if (ge("201801"))
        add(QStringLiteral("Programas-Fundos Comuns"),
            QStringLiteral("Composição do Saldo com Programas/Fundos de Custeio de Despesa Assistenciais"),
            fin,
            30,
            V::TFrmComposicaoPFCDAView);
    // Four sections that start together in 201901 and have no end. Their numbers, 37, 25, 33 and
    // 34, do not follow the menu order.
    if (ge("201901")) {
        // clang-format off
        add(QStringLiteral("Mov Corresponsabilidade Cedida (3117)"),
            QStringLiteral(
                "Movimentação de Contraprestação de Corresponsabilidade Cedida (Eventos Indenizáveis) (3117)"),
            fin, 37, V::TfrmCorresponsabilidadeCedidaView);
        add(QStringLiteral("Contraprestações Pecuniárias"),
            QStringLiteral("Contraprestações Pecuniárias/Prêmios por Período Cobertura"), fin, 25,
            V::TFrmCPPeriodoCoberturaView);
        add(QStringLiteral("Teste Adequação Passivo (TAP)"), QStringLiteral("Teste de Adequação do Passivo (TAP)"), fin,
            33, V::TFrmTAPView);
        add(QStringLiteral("Modelo Padrão Capital em Riscos"),
            QStringLiteral("Quadro de informações adicionais para o modelo padrão de capital baseado em riscos"), fin,
            34, V::TfrmModeloPadraoCapitalView);
        // clang-format on
    }
    if (ge("202101"))
        add(QStringLiteral("Apuração do Capital CRC"),
            QStringLiteral("Apuração do Capital Referente ao Risco de Crédito"),
            fin,
            36,
            V::TFrmApuracaoCapitalCRC);
    if (ge("202201"))
        add(QStringLiteral("Percentual Inadimplência - ADMBN"),
            QStringLiteral("Percentual Inadimplência Administrador de Benefícios"),
            fin,
            40,
            V::TFrmInadimplenciaAdmbnView);
    // The menu is always built for the working quarter, so these two compare the
    // menu's own code.
    if (q == QLatin1String("201904"))
        add(QStringLiteral("Contrap-Eventos de Corresp 2018"),
            QStringLiteral("Contraprestações e Eventos - 4o trimestre 2019"),
            fin,
            38,
            V::TFrmContrapEventos2018View);
    // Number 38 is also used by the section of 201904. The two never meet in one menu, since this
    // one starts in 202301, but the number alone does not tell the window: the quarter is needed
    // too.
    if (ge("202301"))
        add(QStringLiteral("Risco de Mercado - ALM"),
            QStringLiteral("Capital Baseado em Riscos - Risco de Mercado - ALM"),
            fin,
            38,
            V::TRiscoMercadoListView);

    // From here on the sections belong to the accounting group, which every quarter has.
    add(QStringLiteral("Fluxo de Caixa Detalhado"), {}, cont, 26, V::TFrmFluxoCaixaMensalView);
    // 200904 is the last quarter that shows it.
    if (lt("201001"))
        add(QStringLiteral("SPC 4 Dígitos até 2009"),
            QStringLiteral("Correlação entre o Plano de Contas Padrão da SPC e o Plano de Contas Padrão da ANS"),
            cont,
            27,
            V::TFrmSPCView);
    add(QStringLiteral("Cadastro OPS e Não OPS"), {}, cont, 28, V::TFrmOPSNOPSView);
    return s;
}

// Gathers the window names over many quarters because no single quarter has them all: TFrmSPCView
// appears only before 201001 and TRiscoMercadoListView only from 202301.
std::vector<QString> ClassesDeJanela()
{
    std::vector<QString> classes;
    // The limits used in Secoes must have quarters of this span on both sides: a window offered
    // only after 203004 would be missing from the result.
    for (const QString &trimestre :
         TCompetenciaTrimestral::GetLista(QStringLiteral("200701"), QStringLiteral("203004"), false))
        for (const TFOLTRASecao &secao : Secoes(trimestre))
            if (!secao.FormClass.isEmpty() &&
                std::find(classes.begin(), classes.end(), secao.FormClass) == classes.end())
                classes.push_back(secao.FormClass);
    // Each name appears once, in the order it was first met, not sorted. A window that lasts many
    // quarters, such as TfrmMovimentacaoPESLView, is kept from its first one.
    return classes;
}

} // namespace FOLTRAMenuSecoes
