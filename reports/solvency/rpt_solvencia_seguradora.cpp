/*
 * Prints the insurer's solvency quadro with the queries and layout shared with TRptSolvencia. This
 * module derives from TRptModule, so it creates its two data sets and its report itself and does
 * all the loading in the constructor.
 */
#include "reports/solvency/rpt_solvencia_seguradora.h"

#include "reports/base/cabecalho_relatorio.h"
#include "reports/solvency/rpt_solvencia.h"

using namespace Qt::StringLiterals;

TRptSolvenciaSeguradora::TRptSolvenciaSeguradora()
    : qryPatrimonio(AddDataSet(u"qryPatrimonio"_s)), qryParticipacao(AddDataSet(u"qryParticipacao"_s)),
      frxReport(AddReport(u"frxReport"_s, QPageLayout::Portrait))
{
    // Has to precede both queries, which bind the operator and quarter.
    LerOperadoraTrimestre();
    // The name rides along as one more column of the participations.
    qryParticipacao.Open(
        {u"select t1.*, coalesce((select first 1 t2.nome from controlada t2 where t2.cpf_cnpj = t1.cpf_cnpj and "
         u"t2.id_operadora = t1.id_operadora and t2.id_trimestre = t1.id_trimestre), '?') as dnome"_s,
         u"from solvencia_participacao t1 where t1.id_operadora = :pid_operadora and t1.id_trimestre = :pid_trimestre "
         u"and t1.tipo_empresa = 'Seguradora'"_s},
        ParamsOperadoraTrimestre(),
        u"ler as participações da seguradora"_s);
    // The same query as the operator's, with "Seguradora" as company type.
    TRptSolvencia::AbrirPatrimonio(
        qryPatrimonio, ParamsOperadoraTrimestre(), u"Seguradora"_s, u"ler o patrimônio da seguradora"_s);
    TCabecalhoRelatorio().Preencher(frxReport, u"SOLVÊNCIA"_s);
    // Passes "dnome", the column the participations query builds; renaming it in the SQL means
    // renaming it here.
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TRptSolvencia::Layout(qryPatrimonio, qryParticipacao, u"dnome"_s, document);
    });
}
