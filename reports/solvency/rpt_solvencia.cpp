/*
 * Prints the operator's solvency quadro as two tables, equity lines and participations.
 * CarregarDados puts the equity lines in qryMain and the participations in qryParticipacao, and
 * Layout turns both into parts. AbrirPatrimonio and Layout are static and work only on their
 * arguments, because the insurer's report calls them with its own data sets.
 */
#include "reports/solvency/rpt_solvencia.h"

#include "reports/base/rpt_table.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

using namespace Qt::StringLiterals;

// The member is a reference, so it has to be bound here, before the body runs CarregarDados.
TRptSolvencia::TRptSolvencia() : qryParticipacao(AddDataSet(u"qryParticipacao"_s))
{
    LerOperadoraTrimestre();
    SetTitulo(u"SOLVÊNCIA"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        Layout(qryMain, qryParticipacao, u"nome"_s, document);
    });
    DataModuleCreate();
}

void TRptSolvencia::CarregarDados()
{
    // The join matches CNPJ, operator and quarter, so the name is the one of this very quarter. A
    // participation without a match stays in the list with a null name.
    qryParticipacao.Open(
        {u"select t1.*, t2.nome from solvencia_participacao t1 left join controlada t2 on t1.cpf_cnpj = "
         u"t2.cpf_cnpj"_s,
         u"and t1.id_operadora = t2.id_operadora  and t1.id_trimestre = t2.id_trimestre"_s,
         u" where t1.id_operadora = :pid_operadora and t1.id_trimestre = :pid_trimestre and "
         u"t1.tipo_empresa = 'Operadora'"_s},
        ParamsOperadoraTrimestre(),
        u"ler as participações da solvência"_s);
    AbrirPatrimonio(qryMain, ParamsOperadoraTrimestre(), u"Operadora"_s, u"ler o patrimônio da solvência"_s);
}

void TRptSolvencia::AbrirPatrimonio(TRptDataSet &patrimonio,
                                    TRptDataSet::TParams params,
                                    const QString &tipoEmpresa,
                                    const QString &purpose)
{
    // params came in by value, so the added company type stays out of the caller's own list.
    params.append({u"ptipo_empresa"_s, tipoEmpresa});
    patrimonio.Open({u"select * from solvencia_patrimonio where id_operadora = :pid_operadora and id_trimestre = "
                     u":pid_trimestre and tipo_empresa = :ptipo_empresa order by id_sequencia"_s},
                    params,
                    purpose);
}

// campoNome names the participations' column that holds the company name: "nome" for the operator,
// "dnome" for the insurer, whose query builds it differently.
void TRptSolvencia::Layout(const TRptDataSet &patrimonio,
                           const TRptDataSet &participacoes,
                           const QString &campoNome,
                           TKVReportDocument &document)
{
    using namespace RptTable;
    document.AddPart(u"Patrimônio a ser comparado com a margem de solvência"_s)
        .Items.push_back(
            Build(patrimonio, {Text(u"Descrição"_s, u"descricao"_s, 5), Amount(u"Total"_s, u"valor"_s, 1.5)}));
    document.AddPart(u"Participações diretas ou indiretas em outras OPS, atualizadas pela equivalência patrimonial"_s)
        .Items.push_back(Build(
            participacoes,
            {Text(u"CNPJ"_s, u"cpf_cnpj"_s, 1.6), Text(u"Nome"_s, campoNome, 3.4), Amount(u"Valor"_s, u"valor"_s, 1.5)},
            [](const TRptDataSet &data, int row, TKVReportRow &line) {
                // Position 0 is the CNPJ column declared just above; the two must move together.
                line.Values[0] = KVString::FormatMask(data.Text(row, u"cpf_cnpj"_s), TFormatMask::fmCNPJ);
            }));
}
