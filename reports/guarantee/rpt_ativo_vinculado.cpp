/*
 * Prints the quarter's linked assets in two parts, real estate from qryMain and investments from
 * qryAtivo_Investimento. The constructor loads both sets through CarregarDados and registers a
 * layout that hands them to RptAtivo, which walks the rows and adds the totals. This class
 * supplies the blocks of one property through a callback: first its data, then its address.
 * LerOperadoraTrimestre has to come before CarregarDados, whose queries both take the operator and
 * quarter.
 */
#include "reports/guarantee/rpt_ativo_vinculado.h"

#include "framework/system/kv_system_strings.h"
#include "reports/guarantee/rpt_ativo_campos.h"
#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptAtivoVinculado::TRptAtivoVinculado() : qryAtivo_Investimento(AddDataSet(u"qryAtivo_Investimento"_s))
{
    LerOperadoraTrimestre();
    SetTitulo(u"ATIVO VINCULADO"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptAtivo::Imoveis(
            document, u"ATIVOS VINCULADOS (IMOBILIÁRIO)"_s, qryMain, [this](TKVReportPart &imobiliario, int row) {
                // Reads a field of the current row as text. It captures row by reference, so it is
                // good only during this call of the callback.
                const auto campo = [&](const char *field) {
                    return RptCadastro::Texto(qryMain, row, QLatin1String(field));
                };
                imobiliario.Items.push_back(RptAtivo::Bloco({
                    {u"RGI:"_s, campo("id_rgi")},
                    {u"Tipo Ativo:"_s, campo("tipo_ativo")},
                    {u"Tipo Bem:"_s, RptAtivo::CodigoDescricao(campo("id_tipo_bem_imobiliario"), campo("descricao"))},
                    {u"Nome Cartório:"_s, campo("nome_cartorio")},
                    TKVReportField::Amount(u"Área:"_s, qryMain.Value(row, u"area_imovel"_s)),
                    TKVReportField::Date(u"Data Aquisição:"_s, qryMain.Value(row, u"data_aquisicao"_s)),
                    TKVReportField::Date(u"Data Venda:"_s, qryMain.Value(row, u"data_venda"_s)),
                    TKVReportField::Date(u"Data Avaliação:"_s, qryMain.Value(row, u"data_avaliacao"_s)),
                    TKVReportField::Amount(u"Preço Unitário:"_s, qryMain.Value(row, u"preco_unitario"_s)),
                    TKVReportField::Amount(u"Valor Contábil:"_s, qryMain.Value(row, u"valor_contabil"_s)),
                    {u"Rede Própria:"_s, RptAtivo::SimNao(campo("rede_propria"))},
                }));
                imobiliario.Items.push_back(RptAtivo::Titulo(u"Endereço do Imóvel"_s));
                imobiliario.Items.push_back(RptAtivo::Bloco({
                    {u"Logradouro:"_s, campo("endereco")},
                    {u"Número:"_s, campo("numero")},
                    {u"Complemento:"_s, campo("complemento_endereco")},
                    {u"Bairro:"_s, campo("bairro")},
                    {u"Município:"_s, RptAtivo::CodigoDescricao(campo("id_municipio"), campo("municipiodescricao"))},
                    {u"CEP:"_s, CEP(campo("cep"))},
                }));
            });
        // The new page depends on there being real-estate rows; without them the investments
        // follow the empty real-estate part with no forced break. The last argument leaves out the
        // custody and issuer fields of the 2016 layout.
        RptAtivo::Investimentos(
            document, u"ATIVOS VINCULADOS (INVESTIMENTO)"_s, !qryMain.IsEmpty(), qryAtivo_Investimento, false);
    });
    DataModuleCreate();
}

QString TRptAtivoVinculado::CEP(const QString &digitos)
{
    // Trimmed first, so a postal code of blanks counts as empty and prints nothing instead of a
    // lone hyphen. The mask splits eight digits after the fifth: 12345678 becomes 12345-678.
    const QString d = KVString::Trim(digitos);
    return d.isEmpty() ? QString() : KVString::ApplyEditMask(d, u"#####-###;0; "_s);
}

void TRptAtivoVinculado::CarregarDados()
{
    // Both lookup tables have a descricao, so the one of the municipality gets the alias
    // MunicipioDescricao, which the address block reads; plain descricao is the type of property.
    // The left joins keep an asset whose type or municipality has no match, and its description is
    // then null.
    qryMain.Open({u"select t1.*, t2.descricao, t3.descricao as MunicipioDescricao from Ativo_Imobiliario t1"_s,
                  u"left join TB_Tipo_Bem_Imobiliario t2 on t1.ID_TIPO_BEM_IMOBILIARIO = t2.ID_TIPO_BEM_IMOBILIARIO"_s,
                  u"left join tb_municipio t3 on t1.id_municipio = t3.id_municipio"_s,
                  u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by id_rgi"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler os ativos imobiliários do trimestre"_s);
    // Follows the same pattern with one lookup. Investimentos reads descricao from it for "Tipo do
    // Bem:", and codigo_ativo sets the order of the blocks.
    qryAtivo_Investimento.Open(
        {u"select t1.*, t2.descricao from Ativo_Investimento t1 left join tb_tipo_bem_investimento t2 "
         "on t1.id_tipo_bem_investimento = t2.id_tipo_bem_investimento"_s,
         u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by codigo_ativo"_s},
        ParamsOperadoraTrimestre(),
        u"ler os ativos de investimento do trimestre"_s);
}
