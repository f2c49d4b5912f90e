/*
 * Prints the whole TB_OPeradora list as one table. Build makes each row from the fields, and a
 * callback then replaces the cells that need a mask or a tick.
 */
#include "reports/registration/rpt_opsnops.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/base/rpt_table.h"
#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptOPSNOPS::TRptOPSNOPS()
{
    LerOperadoraTrimestre();
    SetTitulo(u"Operadoras e não Operadoras"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        // The callback addresses cells by position: 0 is the document, 1 the registration and 3
        // the tick, while the name at 2 stays as built. Moving a column means changing these
        // indexes too.
        document.AddPart().Items.push_back(Build(
            qryMain,
            {Text(u"CNPJ/CPF"_s, u"cpf_cnpj"_s, 1.3),
             Text(u"Registro ANS"_s, u"id_operadora"_s, 1),
             Text(u"Nome"_s, u"nome"_s, 4),
             Text(u"Operadora ANS"_s, u"operadora_ans"_s, 1)},
            [](const TRptDataSet &data, int row, TKVReportRow &line) {
                // Length alone decides: 11 characters print as a CPF, anything else, an empty
                // document included, goes through the CNPJ mask.
                const QString documento = data.Text(row, u"cpf_cnpj"_s);
                line.Values[0] = documento.size() == 11 ? RptCadastro::CPF(documento) : RptCadastro::CNPJ(documento);
                line.Values[1] = KVString::FormatMask(data.Text(row, u"id_operadora"_s), TFormatMask::fmRegistroANS);
                // The ticked box of a registered operator.
                line.Values[3] = data.Text(row, u"operadora_ans"_s) == u"S"_s ? u"X"_s : QString();
            }));
    });
    DataModuleCreate();
}

void TRptOPSNOPS::CarregarDados()
{
    // Takes no parameters, so the list is the same for every operator and quarter.
    qryMain.Open({u"Select * from TB_OPeradora order by id_operadora"_s}, {}, u"ler as operadoras e não operadoras"_s);
}
