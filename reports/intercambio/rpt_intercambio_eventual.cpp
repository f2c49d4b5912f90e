/*
 * Loads the quarter's eventual rows and prints them through RptGruposTipo::PorTipo, one table and
 * total per type. The constructor reads operator and quarter, loads the data and then registers
 * the layout, which reads qryMain when it runs.
 */
#include "reports/intercambio/rpt_intercambio_eventual.h"

#include "framework/system/kv_system_strings.h"
#include "reports/intercambio/rpt_grupos_tipo.h"

using namespace Qt::StringLiterals;

TRptIntercambioEventual::TRptIntercambioEventual()
{
    LerOperadoraTrimestre();
    SetTitulo(u"INTERCÂMBIO EVENTUAL"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        RptGruposTipo::PorTipo(qryMain,
                               document,
                               {Text(u"Operadora"_s, u"registrooperadora"_s, 1),
                                Text(u"Nome"_s, u"nome"_s, 4),
                                Date(u"Data Venc."_s, u"datavencimento"_s),
                                Text(u"Tipo Cobertura"_s, u"tipocobertura"_s, 1),
                                Amount(u"Saldo"_s, u"saldointercambio"_s, 1.6, true)},
                               u"tipo"_s,
                               [](const TRptDataSet &data, int row, TKVReportRow &linha) {
                                   // Position 0 is the operator column. Six characters, such as
                                   // "123456", get the registry mask; a shorter, longer or empty
                                   // code leaves the cell blank, while the rest of the row still
                                   // prints.
                                   const QString codigo = data.Text(row, u"registrooperadora"_s);
                                   linha.Values[0] = codigo.size() == 6
                                                         ? KVString::FormatMask(codigo, TFormatMask::fmRegistroANS)
                                                         : QString();
                               });
    });
    DataModuleCreate();
}

void TRptIntercambioEventual::CarregarDados()
{
    // The left join keeps a row whose operator is not in the register; it prints with an empty
    // name and still counts in the total. Sorting by type first also fixes the order of the
    // groups, since PorTipo takes types as they appear.
    qryMain.Open({u"select intercambio_eventual.*, tb_operadora.nome from intercambio_eventual"_s,
                  u" left join tb_operadora on intercambio_eventual.registrooperadora = tb_operadora.id_operadora"_s,
                  u" where intercambio_eventual.id_operadora = :pid_operadora"_s,
                  u" and intercambio_eventual.id_trimestre = :pid_trimestre"_s,
                  u" order by intercambio_eventual.tipo desc, intercambio_eventual.registrooperadora"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler o intercâmbio eventual"_s);
}
