/*
 * Supplies the query and the columns of the monthly trial balance, while the base class opens the
 * query for the current period and puts the page around the table. Corpo works on the rows already
 * loaded in qryMain, so its field names must be columns of balancete_mensal.
 */
#include "monthly/report/balancete_mensal_report.h"

#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TBalanceteMensalReport::TBalanceteMensalReport()
    : TRelatorioMensal(Titulo(),
                       u"Balancete_Mensal"_s,
                       u"SELECT * FROM balancete_mensal where competencia_mensal_id = :pcompetencia_mensal_id"
                       " ORDER BY conta"_s,
                       u"ler o balancete mensal"_s)
{
}

TKVReportTable TBalanceteMensalReport::Corpo() const
{
    return RptTable::Build(qryMain,
                           {RptTable::Text(u"Conta"_s, u"conta"_s, 2, false),
                            RptTable::Text(u"Descrição"_s, u"descricao"_s, 6),
                            RptTable::Amount(u"Saldo Inicial"_s, u"saldo_inicial"_s),
                            RptTable::Amount(u"Débito"_s, u"debito"_s),
                            RptTable::Amount(u"Crédito"_s, u"credito"_s),
                            RptTable::Amount(u"Saldo Final"_s, u"saldo_final"_s)});
}
