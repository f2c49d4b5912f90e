/*
 * Prints the quarter's balances in two tables of the same shape, one per kind of contract.
 * CarregarDados() runs one query twice, changing only the contract parameter, and the layout
 * passes each data set to the same table builder. The constructor loads both before it registers
 * the layout.
 */
#include "reports/pesl/rpt_saldo_pesl.h"

#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by both contract kinds so that their columns and totals cannot drift apart. It depends
// only on the data set it is given, whose row order it keeps.
TKVReportTable saldoPeslContrato(const TRptDataSet &data)
{
    using namespace RptTable;
    TKVReportTable t = Build(data,
                             {Text(u"Vencimento"_s, u"vencimento_descricao"_s, 3),
                              Amount(u"PESL-SUS"_s, u"valor_psus"_s, 1.5, true),
                              Amount(u"PESL-OUTROS\nCarteira Própria"_s, u"valor_pcpo"_s, 1.5, true),
                              Amount(u"PESL-OUTROS\nCorresponsabilidade Assumida"_s, u"valor_pcao"_s, 1.5, true)});
    t.ShowTotal = true;
    t.TotalCaption = u"Total"_s;
    return t;
}

} // namespace

TRptSaldoPESL::TRptSaldoPESL() : qryPre(AddDataSet(u"qryPre"_s)), qryPos(AddDataSet(u"qryPos"_s))
{
    LerOperadoraTrimestre();
    SetTitulo(u"Segregação da Provisão de Eventos/Sinistros a Liquidar"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        document
            .AddPart(
                u"Segregação da Provisão de Eventos/Sinistros a Liquidar - Contratos de  Preços Pré-Estabelecido"_s)
            .Items.push_back(saldoPeslContrato(qryPre));
        document
            .AddPart(
                u"Segregação da Provisão de Eventos/Sinistros a Liquidar - Contratos de  Preços Pós-Estabelecido"_s,
                TKVReportNewPage::Always)
            .Items.push_back(saldoPeslContrato(qryPos));
    });
    DataModuleCreate();
}

void TRptSaldoPESL::CarregarDados()
{
    // The pairs hold the address of each member, so Open fills the data sets themselves. The
    // letters must match the stored contrato values.
    for (auto [data, contrato] : {std::pair{&qryPre, u"PRE"_s}, std::pair{&qryPos, u"POS"_s}}) {
        TRptDataSet::TParams params = ParamsOperadoraTrimestre();
        // The parameter list is made afresh in each pass; a shared one would still carry the first
        // contract's value in the second.
        params.append({u"pcontrato"_s, contrato});
        data->Open({u"SELECT * FROM saldo_pesl"_s,
                    u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
                    u"and contrato = :pcontrato"_s,
                    u"order by sequencia"_s},
                   params,
                   u"ler a segregação PESL do trimestre"_s);
    }
}
