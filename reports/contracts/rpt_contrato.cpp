/*
 * Prints the administered contracts of the quarter in up to two parts, one per contract type, each
 * with its own totals. The rows are read once; for each part the layout goes through the whole
 * data set and keeps the rows of that type. A quarter without contracts gives a document with no
 * parts.
 */
#include "reports/contracts/rpt_contrato.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptContrato::TRptContrato()
{
    LerOperadoraTrimestre();
    SetTitulo(u"Contratos Administrados"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        // The row rule compares both the row and the group with CES. A CNE row gives false ==
        // false in the second pass and is kept; an empty or unknown type does the same, so no row
        // is lost.
        for (const auto &[tipo, titulo] :
             {std::pair{u"CES"_s, u"Contratos Estipulados"_s}, std::pair{u"CNE"_s, u"Contratos Não Estipulados"_s}}) {
            TKVReportTable table = Build(
                qryMain,
                {Text(u"Registro ANS"_s, u"registro_ans"_s, 1),
                 Text(u"Nome"_s, u"Nome"_s, 4),
                 Text(u"CNPJ"_s, u"CNPJ"_s, 1.6),
                 Count(u"Quantidade\nVidas"_s, u"quantidade_vida"_s, 1, true),
                 Amount(u"Valor"_s, u"valor"_s, 1.6, true)},
                [tipo = tipo](const TRptDataSet &data, int row, TKVReportRow &linha) {
                    // The groups follow the data set's order; a row of the other type stays out.
                    const bool desteGrupo = (data.Text(row, u"tipo_contrato"_s) == u"CES"_s) == (tipo == u"CES"_s);
                    linha.Visible = desteGrupo;
                    const QString cnpj = data.Text(row, u"CNPJ"_s);
                    // Index 2 is the CNPJ column above and must follow any change in the column
                    // order. An empty CNPJ stays blank and is not masked.
                    linha.Values[2] = cnpj.isEmpty() ? QString() : KVString::FormatMask(cnpj, TFormatMask::fmCNPJ);
                });
            // Removed before the test below, which would otherwise count the other type's rows and
            // add a part with nothing to show.
            std::erase_if(table.Rows, [](const TKVReportRow &r) { return !r.Visible; });
            if (table.Rows.empty())
                continue;
            table.ShowTotal = true;
            table.TotalCaption = u"Total"_s;
            document.AddPart(titulo).Items.push_back(std::move(table));
        }
    });
    DataModuleCreate();
}

void TRptContrato::CarregarDados()
{
    // The left join keeps contracts whose registration has no match in TB_Operadora; they print
    // without name and CNPJ.
    qryMain.Open({u"SELECT Contrato.Id_Operadora,"_s,
                  u"Contrato.Id_Trimestre,"_s,
                  u"Contrato.registro_ans,"_s,
                  u"Contrato.contrato_id,"_s,
                  u"Contrato.tipo_contrato,"_s,
                  u"TB_Operadora.Nome,"_s,
                  u"TB_Operadora.cpf_cnpj as CNPJ,"_s,
                  u"contrato.quantidade_vida,"_s,
                  u"contrato.valor"_s,
                  u"FROM Contrato LEFT JOIN TB_Operadora ON contrato.registro_ans = TB_Operadora.Id_operadora"_s,
                  u"WHERE Contrato.id_operadora = :pid_operadora and Contrato.id_trimestre = :pid_trimestre"_s,
                  u"ORDER BY Contrato.tipo_contrato, Contrato.registro_ans"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler os contratos administrados do trimestre"_s);
}
