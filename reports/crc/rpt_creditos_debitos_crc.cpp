/*
 * Prints the quarter's credit and debit rows as one table. The constructor reads the operator and
 * quarter, loads the rows into qryMain through CarregarDados and registers a layout that builds
 * the table from them. LerOperadoraTrimestre has to precede CarregarDados, which binds
 * m_id_Operadora and m_id_Trimestre.
 */
#include "reports/crc/rpt_creditos_debitos_crc.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptCreditosDebitosCRC::TRptCreditosDebitosCRC() : TrptDIOPS(TRptHeaderLayout::Base, QPageLayout::Landscape)
{
    LerOperadoraTrimestre();
    SetTitulo(
        u"CRÉDITOS E DÉBITOS COM OPERADORAS PARA APURAÇÃO DO CAPITAL REFERENTE AO RISCO DE CRÉDITO (PARCELA 1)"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        std::vector<TRptColumn> colunas{Text(u"Registro\nANS"_s, u"registro_ans"_s, 0.8),
                                        Text(u"Nome"_s, u"nome"_s, 2.5)};
        // Caption and field share the number: 2 gives "Campo 2" over vl_campo2, up to 10, nine
        // columns in all.
        for (int campo = 2; campo <= 10; ++campo)
            colunas.push_back(
                Amount(u"Campo "_s + QString::number(campo), u"vl_campo"_s + QString::number(campo), 1.1));
        document.AddPart().Items.push_back(Build(qryMain, colunas, [](const TRptDataSet &, int, TKVReportRow &row) {
            // Index 0 is the registro_ans column, so that column must stay first in colunas for
            // the mask to reach the right value.
            row.Values[0] = KVString::FormatMask(row.Values[0].toString(), TFormatMask::fmRegistroANS);
        }));
    });
    DataModuleCreate();
}

void TRptCreditosDebitosCRC::CarregarDados()
{
    qryMain.Open(
        {u"SELECT * FROM CREDITOS_DEBITOS_CRC WHERE ID_OPERADORA = :PId_operadora AND ID_TRIMESTRE = :PId_trimestre "
         u"ORDER BY REGISTRO_ANS"_s},
        {{u"PId_operadora"_s, m_id_Operadora}, {u"PId_trimestre"_s, m_id_Trimestre}},
        u"ler os créditos e débitos CRC do trimestre"_s);
}
