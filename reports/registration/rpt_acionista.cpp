/*
 * Prints a block with the shareholding totals and below it the table of shareholders. The two come
 * from different tables: the shareholders stay in qryMain, while the totals are read through a
 * short-lived dataset and kept as report variables. The constructor first clears those variables,
 * then loads the data and registers the layout that reads both.
 */
#include "reports/registration/rpt_acionista.h"

#include "reports/base/rpt_table.h"
#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

namespace {

// Shared names for the variables, because the constructor, CarregarDados and the layout must all
// use the same spelling.
const QString kVarPulverizado = u"varPulverizado"_s;
const QString kVarAcoesQuotas = u"varAcoesQuotas"_s;
const QString kVarPorcentagem = u"varPorcentagem"_s;
const QString kVarAcoesQuotasRestantes = u"varAcoesQuotasRestantes"_s;

} // namespace

TRptAcionista::TRptAcionista()
{
    // Has to come before CarregarDados, which returns without touching these variables when the
    // quarter has no totals row. The layout then finds them defined and empty.
    for (const QString &var : {kVarPulverizado, kVarAcoesQuotas, kVarPorcentagem, kVarAcoesQuotasRestantes})
        frxReport.SetVariable(var, QString());
    LerOperadoraTrimestre();
    SetTitulo(u"ACIONISTAS / QUOTISTAS"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        TKVReportPart &part = document.AddPart();
        part.Items.push_back(RptCadastro::Bloco({
            {u"Totalmente Pulverizado:"_s, report.Text(kVarPulverizado)},
            TKVReportField::Amount(u"Total Ações/Quotas:"_s, report.Variable(kVarAcoesQuotas), 0),
            TKVReportField::Amount(u"Total em Porcentagem:"_s, report.Variable(kVarPorcentagem)),
            TKVReportField::Amount(u"Ações/Quotas Restantes:"_s, report.Variable(kVarAcoesQuotasRestantes), 0),
        }));
        using namespace RptTable;
        part.Items.push_back(Build(qryMain,
                                   {Text(u"CPF/CNPJ"_s, u"cpf_cnpj"_s, 1.2),
                                    Text(u"Nome"_s, u"nome"_s, 3),
                                    Count(u"Qtdade"_s, u"quantidade"_s),
                                    Amount(u"Percentual"_s, u"percentual"_s, 1)},
                                   [](const TRptDataSet &data, int row, TKVReportRow &line) {
                                       // The raw number is read from the dataset again, so the
                                       // mask does not depend on what the table has already put in
                                       // the cell.
                                       const QString digitos = data.Text(row, u"cpf_cnpj"_s);
                                       // A tipo_pessoa beginning with "F" selects the CPF mask;
                                       // every other value, an empty one included, selects the
                                       // CNPJ mask.
                                       line.Values[0] = data.Text(row, u"tipo_pessoa"_s).startsWith(u'F')
                                                            ? RptCadastro::CPF(digitos)
                                                            : RptCadastro::CNPJ(digitos);
                                   }));
    });
    DataModuleCreate();
}

void TRptAcionista::CarregarDados()
{
    qryMain.Open({u"select * from Acionista where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                  u"order by nome"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler os acionistas do trimestre"_s);
    // Works on the loaded rows, so it must follow Open; its order is the one printed, whatever
    // order the statement gave.
    qryMain.OrdenarPorNome({u"nome"_s});
    // Local to this call, so the values needed later are handed to the report before it goes out
    // of scope.
    TRptDataSet total(u"qryTotal"_s);
    total.Open(
        {u"select * from Acionista_Total where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
        ParamsOperadoraTrimestre(),
        u"ler os totais dos acionistas do trimestre"_s);
    if (total.IsEmpty())
        return;
    // Only the first row is used. Pulverizado is taken as text and the other three as values,
    // matching how the layout reads them.
    frxReport.SetVariable(kVarPulverizado, total.Text(0, u"pulverizado"_s));
    frxReport.SetVariable(kVarAcoesQuotas, total.Value(0, u"quotas_total"_s));
    frxReport.SetVariable(kVarPorcentagem, total.Value(0, u"percentual_usado"_s));
    frxReport.SetVariable(kVarAcoesQuotasRestantes, total.Value(0, u"quotas_restante"_s));
}
