/*
 * Prints the stipulated contracts of the quarter as one table with a billing total. The
 * constructor opens the data once, and the layout builds the table from them whenever a document
 * is requested, masking the registration and the CNPJ on the way. The part is added even when the
 * quarter has no rows.
 */
#include "reports/contracts/rpt_contrato_estipulado.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptContratoEstipulado::TRptContratoEstipulado()
{
    LerOperadoraTrimestre();
    SetTitulo(u"CONTRATOS ESTIPULADOS"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        TKVReportTable table = Build(
            qryMain,
            {Text(u"Operadora"_s, u"id_operadora_ans"_s, 1),
             Text(u"Nome"_s, u"Nome"_s, 4),
             Text(u"CNPJ"_s, u"cpf_cnpj"_s, 1.6),
             Amount(u"Valor Faturamento"_s, u"Total"_s, 1.6, true)},
            [](const TRptDataSet &data, int row, TKVReportRow &linha) {
                const QString registro = data.Text(row, u"id_operadora_ans"_s);
                const QString cnpj = data.Text(row, u"cpf_cnpj"_s);
                // Indexes 0 and 2 are the Operadora and CNPJ columns above and must follow any
                // change in their order. Empty values stay blank instead of going through the
                // mask.
                linha.Values[0] = registro.isEmpty() ? QString()
                                                     : KVString::FormatMask(registro, TFormatMask::fmRegistroANS);
                linha.Values[2] = cnpj.isEmpty() ? QString() : KVString::FormatMask(cnpj, TFormatMask::fmCNPJ);
            });
        table.ShowTotal = true;
        table.TotalCaption = u"Total"_s;
        document.AddPart(QString()).Items.push_back(std::move(table));
    });
    DataModuleCreate();
}

void TRptContratoEstipulado::CarregarDados()
{
    // The inner join drops contracts whose counterpart is not in TB_Operadora, so neither the
    // lines nor the total include them.
    qryMain.Open(
        {u"SELECT Contrato_Estipulado.Id_Operadora, Contrato_Estipulado.Id_Trimestre, "
         u"Contrato_Estipulado.id_operadora_ans, "
         "TB_Operadora.Nome, TB_Operadora.cpf_cnpj, Contrato_Estipulado.Total"_s,
         u"FROM Contrato_Estipulado INNER JOIN TB_Operadora ON Contrato_Estipulado.id_operadora_ans = TB_Operadora.Id_operadora"_s,
         u"where Contrato_Estipulado.id_operadora = :pid_operadora and Contrato_Estipulado.id_trimestre = :pid_trimestre"_s,
         u"ORDER BY Contrato_Estipulado.id_operadora_ans"_s},
        ParamsOperadoraTrimestre(),
        u"ler os contratos estipulados do trimestre"_s);
}
