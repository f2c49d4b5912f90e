/*
 * Prints the guarantee assets of one quarter from two data sets, real estate in qryMain and
 * investments in qryAtivo_Investimento. The constructor reads operator and quarter, loads both
 * sets and registers a layout that draws from them, so the loading has to stay ahead of any
 * drawing. The quarter decides, through one shared test, both what the second query fetches and
 * whether its section is drawn.
 */
#include "reports/guarantee/rpt_ativo_vinculado2016.h"

#include "reports/guarantee/rpt_ativo_campos.h"
#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

namespace {

// Compares as text, which follows time order because the year comes first and the length is fixed:
// "201704" is below "201801" and gives true, "201801" itself gives false.
bool investimentoPedido(const QString &trimestre) { return trimestre < u"201801"_s; }

} // namespace

TRptAtivoVinculado2016::TRptAtivoVinculado2016() : qryAtivo_Investimento(AddDataSet(u"qryAtivo_Investimento"_s))
{
    LerOperadoraTrimestre();
    SetTitulo(u"ATIVOS GARANTIDORES"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptAtivo::Imoveis(
            document, u"ATIVOS GARANTIDORES (IMOBILIÁRIO)"_s, qryMain, [this](TKVReportPart &imobiliario, int row) {
                const auto campo = [&](const char *field) {
                    return RptCadastro::Texto(qryMain, row, QLatin1String(field));
                };
                imobiliario.Items.push_back(RptAtivo::Bloco({
                    {u"RGI:"_s, campo("id_rgi")},
                    {u"Rede Própria:"_s, RptAtivo::SimNao(campo("rede_propria"))},
                    {u"Assistencial:"_s, RptAtivo::SimNao(campo("assistencial"))},
                    TKVReportField::Amount(u"Valor Contábil:"_s, qryMain.Value(row, u"valor_contabil"_s)),
                }));
            });
        // Leaves before the investment section is added, so no empty frame or zero total is drawn
        // for it.
        if (!investimentoPedido(m_id_Trimestre))
            return;
        RptAtivo::Investimentos(
            document, u"ATIVOS GARANTIDORES (INVESTIMENTO)"_s, !qryMain.IsEmpty(), qryAtivo_Investimento, true);
    });
    DataModuleCreate();
}

void TRptAtivoVinculado2016::CarregarDados()
{
    qryMain.Open(
        {u"select * from Ativo_Imobiliario where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
         "order by id_rgi"_s},
        ParamsOperadoraTrimestre(),
        u"ler os ativos imobiliários do trimestre"_s);
    // The false condition still opens the data set with its columns but no rows. It names no
    // parameters, which is why the call below passes an empty list in that case.
    const QString onde =
        investimentoPedido(m_id_Trimestre)
            ? u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by codigo_ativo"_s
            : u"where 1=2"_s;
    qryAtivo_Investimento.Open(
        {u"select t1.*, t2.descricao from Ativo_Investimento t1 left join tb_tipo_bem_investimento t2 "
         "on t1.id_tipo_bem_investimento = t2.id_tipo_bem_investimento"_s,
         onde},
        investimentoPedido(m_id_Trimestre) ? ParamsOperadoraTrimestre() : TRptDataSet::TParams(),
        u"ler os ativos de investimento do trimestre"_s);
}
