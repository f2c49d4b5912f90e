/*
 * Prints one block per representative, with identity document, country, position and address.
 * CarregarDados joins position and country in the main query but looks up each municipality
 * separately, storing the texts in m_municipioDescricao. The layout finds them again by row
 * number, so the list has to follow the order of qryMain.
 */
#include "reports/registration/rpt_representante.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptRepresentante::TRptRepresentante()
{
    LerOperadoraTrimestre();
    SetTitulo(u"REPRESENTANTES"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptCadastro::BlocosPorLinha(document, qryMain, [this](const RptCadastro::TLinha &campo) {
            // The field descricao is the position's, from tb_cargo; the country's comes under the
            // alias paisdescricao, so the two do not clash.
            return RptCadastro::Bloco({
                {u"CPF:"_s, RptCadastro::CPF(campo("cpf_cnpj"))},
                {u"Nome:"_s, campo("nome")},
                {u"Email:"_s, campo("email")},
                {u"Tipo:"_s, campo("tipo_representante")},
                {u"Número RG:"_s, campo("rg")},
                TKVReportField::Date(u"Data Expedição:"_s, campo.Valor("data_expedicao_rg")),
                TKVReportField::Date(u"Data Validade:"_s, campo.Valor("data_validade_rg")),
                {u"Órgão Expedidor:"_s, campo("orgao_expedidor_rg")},
                {u"País:"_s, RptCadastro::CodigoDescricao(campo("id_pais"), campo("paisdescricao"))},
                {u"Cargo:"_s, RptCadastro::CodigoDescricao(campo("id_cargo"), campo("descricao"))},
                {u"Logradouro:"_s, campo("endereco")},
                {u"Número:"_s, campo("numero_endereco")},
                {u"Complemento:"_s, campo("complemento_endereco")},
                {u"CEP:"_s, campo("cep")},
                {u"Bairro:"_s, campo("bairro")},
                {u"Município:"_s, m_municipioDescricao.value(campo.Row())},
            });
        });
    });
    DataModuleCreate();
}

void TRptRepresentante::CarregarDados()
{
    frxReport.SetVariable(u"varMunicipio"_s, QString());
    // Left joins keep a representative without a position or country in the report; the joined
    // descriptions are then null.
    qryMain.Open({u"select t1.*, t2.descricao, t3.descricao as paisdescricao from Representante t1"_s,
                  u"left join tb_cargo t2 on t1.id_cargo = t2.id_cargo"_s,
                  u"left join tb_paises t3 on t1.id_pais = t3.id_pais"_s,
                  u"where t1.id_operadora = :pid_operadora and t1.id_trimestre = :pid_trimestre"_s,
                  u"order by t1.nome"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler os representantes do trimestre"_s);
    // Has to run before the loop below: sorting afterwards would leave each municipality at the
    // old row number, under another person's name.
    qryMain.OrdenarPorNome({u"nome"_s});
    // Emptied first because the loop appends; row 0 must find its text at index 0 on each load.
    m_municipioDescricao.clear();
    for (int row = 0; row < qryMain.RecordCount(); ++row)
        m_municipioDescricao << municipioDescricao(row);
}

// Runs one query for each row that has a municipality id. An id unknown to tb_municipio is still
// passed on, with an empty description, whereas a null id skips the query and gives an empty text.
QString TRptRepresentante::municipioDescricao(int row) const
{
    const QVariant id = qryMain.Value(row, u"id_municipio"_s);
    if (id.isNull())
        return QString();
    TRptDataSet municipio(u"qryMunicipio"_s);
    municipio.Open({u"select * from tb_municipio where id_municipio = :pid_municipio"_s},
                   {{u"pid_municipio"_s, id}},
                   u"ler o município do representante"_s);
    return RptCadastro::CodigoDescricao(id.toString(),
                                        municipio.IsEmpty() ? QString() : municipio.Text(0, u"descricao"_s));
}
