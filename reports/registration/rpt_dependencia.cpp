/*
 * Prints one block per branch, with its address, municipality and phones. CarregarDados opens and
 * sorts qryMain, then builds one phone text per row in m_telefones, and the layout pairs the two
 * by row number. Both must therefore keep the same length and order.
 */
#include "reports/registration/rpt_dependencia.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptDependencia::TRptDependencia()
{
    SetTitulo(u"DEPENDÊNCIAS"_s);
    LerOperadoraTrimestre();
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptCadastro::BlocosPorLinha(document, qryMain, [this](const RptCadastro::TLinha &campo) {
            // value() gives an empty text for a row outside the list, so the block still prints,
            // without phones.
            QString telefones = m_telefones.value(campo.Row());
            if (telefones.endsWith(u'\n'))
                telefones.chop(1);
            return RptCadastro::Bloco({
                {u"Tipo:"_s, campo("tipo")},
                {u"CNPJ:"_s, RptCadastro::CNPJ(campo("cpf_cnpj"))},
                {u"Razão Social:"_s, campo("nome")},
                {u"Endereço:"_s, campo("endereco")},
                {u"Número:"_s, campo("numero")},
                {u"Complemento:"_s, campo("complemento_endereco")},
                {u"Bairro:"_s, campo("bairro")},
                {u"Município:"_s, campo("descricao")},
                {u"CEP:"_s, campo("cep")},
                {u"Telefones:"_s, telefones},
            });
        });
    });
    DataModuleCreate();
}

void TRptDependencia::CarregarDados()
{
    // The left join keeps a branch whose municipality is not in tb_municipio; its descricao is
    // then null.
    qryMain.Open({u"select t1.*, t2.descricao from Dependencia t1 left join tb_municipio t2 on t1.id_municipio = "
                  u"t2.id_municipio"_s,
                  u"where t1.id_operadora = :pid_operadora and t1.id_trimestre = :pid_trimestre order by t1.nome"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler as dependências do trimestre"_s);
    // Sorting has to come before the phone loop: m_telefones follows the final row positions, and
    // a later sort would put phones under the wrong branch.
    qryMain.OrdenarPorNome({u"nome"_s});
    // Without the clear, a second load would append after the old texts and the rows would show
    // outdated phones.
    m_telefones.clear();
    for (int row = 0; row < qryMain.RecordCount(); ++row)
        m_telefones << telefones(qryMain.Text(row, u"cpf_cnpj"_s));
}

// Blanks are added even around empty fields: tipo "C", ddi "55", ddd "11", numero "1234" and no
// ramal give "C    55    11    1234    " and the break.
QString TRptDependencia::TextoTelefones(const TRptDataSet &telefones)
{
    const QString blanks(4, u' ');
    QString texto;
    for (int row = 0; row < telefones.RecordCount(); ++row)
        texto += telefones.Text(row, u"tipo"_s) + blanks + telefones.Text(row, u"ddi"_s) + blanks +
                 telefones.Text(row, u"ddd"_s) + blanks + telefones.Text(row, u"numero"_s) + blanks +
                 telefones.Text(row, u"ramal"_s) + u"\n"_s;
    return texto;
}

// Runs one query per branch, narrowed by its cpf_cnpj on top of the operator and quarter.
QString TRptDependencia::telefones(const QString &cpfCnpj) const
{
    TRptDataSet::TParams params = ParamsOperadoraTrimestre();
    params.append({u"pcpf_cnpj"_s, cpfCnpj});
    TRptDataSet telefones(u"qryTelefone"_s);
    telefones.Open({u"select * from Dependencia_telefone where id_operadora = :pid_operadora and id_trimestre = "
                    u":pid_trimestre and cpf_cnpj = :pcpf_cnpj order by tipo"_s},
                   params,
                   u"ler os telefones da dependência"_s);
    return TextoTelefones(telefones);
}
