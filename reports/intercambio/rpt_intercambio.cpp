/*
 * Loads the quarter's balances with the partner's registered name and hands them to
 * RptGruposTipo::PorTipo, which makes one table per type. The constructor must load before the
 * layout runs, and the lambda passed along only reformats the two identifier columns.
 */
#include "reports/intercambio/rpt_intercambio.h"

#include "framework/system/kv_system_strings.h"
#include "reports/intercambio/rpt_grupos_tipo.h"

using namespace Qt::StringLiterals;

TRptIntercambio::TRptIntercambio()
{
    LerOperadoraTrimestre();
    SetTitulo(u"DEMONSTRATIVO DE INTERCÂMBIO"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        RptGruposTipo::PorTipo(
            qryMain,
            document,
            {Text(u"Operadora"_s, u"id_operadora_ans"_s, 1),
             Text(u"Nome"_s, u"nome"_s, 4),
             Text(u"CNPJ"_s, u"cnpj"_s, 1.6),
             Amount(u"Saldo"_s, u"saldo"_s, 1.6, true)},
            u"tipo"_s,
            [](const TRptDataSet &data, int row, TKVReportRow &linha) {
                // Values follows the column list above: 0 is the operator code, 2 the CNPJ. A code
                // that is not exactly six characters long prints as blank instead of going through
                // the mask.
                const QString codigo = data.Text(row, u"id_operadora_ans"_s);
                linha.Values[0] = codigo.size() == 6 ? KVString::FormatMask(codigo, TFormatMask::fmRegistroANS)
                                                     : QString();
                linha.Values[2] = KVString::FormatMask(data.Text(row, u"cnpj"_s), TFormatMask::fmCNPJ);
            });
    });
    DataModuleCreate();
}

void TRptIntercambio::CarregarDados()
{
    // Descending type puts "R" before "P" and "P" before "F", and the groups keep that order.
    qryMain.Open({u"select intercambio.*, tb_operadora.nome, tb_operadora.cpf_cnpj from intercambio"_s,
                  u" inner join tb_operadora on intercambio.cnpj = tb_operadora.cpf_cnpj"_s,
                  u" where intercambio.id_operadora = :pid_operadora and intercambio.id_trimestre = :pid_trimestre"_s,
                  u" order by intercambio.tipo desc, intercambio.id_operadora_ans"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler o intercâmbio"_s);
}
