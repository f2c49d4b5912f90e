/*
 * Prints a single table of the municipalities where the operator works in the quarter.
 * CarregarDados fills and sorts qryMain, and the layout hands it to Build with the field behind
 * each column.
 */
#include "reports/registration/rpt_operadora_municipio.h"

#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptOperadoraMunicipio::TRptOperadoraMunicipio()
{
    LerOperadoraTrimestre();
    SetTitulo(u"MUNICÍPIOS DE ATUAÇÃO"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        document.AddPart().Items.push_back(Build(qryMain,
                                                 {Text(u"Município"_s, u"id_municipio"_s, 1),
                                                  Text(u"Nome"_s, u"descricao"_s, 4),
                                                  Text(u"UF"_s, u"id_uf"_s, 0.6)}));
    });
    DataModuleCreate();
}

void TRptOperadoraMunicipio::CarregarDados()
{
    // The alias OPERADORA stands for OPERADORA_MUNICIPIO, not for the operator table. The inner
    // join drops a row whose municipality is missing from TB_MUNICIPIO.
    qryMain.Open({u"select OPERADORA.*, MUNICIPIO.DESCRICAO from OPERADORA_MUNICIPIO OPERADORA"_s,
                  u"inner join TB_MUNICIPIO MUNICIPIO on MUNICIPIO.ID_MUNICIPIO = OPERADORA.ID_MUNICIPIO"_s,
                  u"where OPERADORA.ID_OPERADORA = :pid_operadora and OPERADORA.ID_TRIMESTRE = :pid_trimestre"_s,
                  u"order by MUNICIPIO.ID_UF, MUNICIPIO.DESCRICAO"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler os municípios de atuação do trimestre"_s);
    // Sorts the loaded rows by state first and by name within the state, the same keys as the SQL.
    qryMain.OrdenarPorNome({u"id_uf"_s, u"descricao"_s});
}
