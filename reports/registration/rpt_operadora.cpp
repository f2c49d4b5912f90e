#include "reports/registration/rpt_operadora.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

namespace {

const QString kVarMunicipio = u"varMunicipio"_s;
const QString kVarMunicipioCorresp = u"varMunicipioCorresp"_s;
const QString kVarTelefone = u"varTelefone"_s;

} // namespace

TRptOperadora::TRptOperadora()
{
    LerOperadoraTrimestre();
    SetTitulo(u"OPERADORA"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        using RptCadastro::Bloco;
        for (int row = 0; row < qryMain.RecordCount(); ++row) {
            const auto campo = [&](const char *field) { return RptCadastro::Texto(qryMain, row, QLatin1String(field)); };
            TKVReportPart &operadora = document.AddPart();
            TKVReportText registro;
            registro.Text = report.Text(RptVar::RegistroANS) + u"\n"_s + report.Text(RptVar::CNPJ);
            registro.Bold = true;
            operadora.Items.push_back(registro);
            operadora.Items.push_back(Bloco({{u"Razão Social:"_s, campo("nome")},
                                             {u"Nome Fantasia:"_s, campo("nome_fantasia")},
                                             {u"Email:"_s, campo("email")}},
                                            1));
            document.AddPart(u"Endereço Matriz"_s)
                .Items.push_back(Bloco({{u"Logradouro:"_s, campo("endereco")},
                                        {u"Número:"_s, campo("numero")},
                                        {u"Complemento:"_s, campo("complemento")},
                                        {u"CEP:"_s, campo("cep")},
                                        {u"Bairro:"_s, campo("bairro")},
                                        {u"Município:"_s, report.Text(kVarMunicipio)}}));
            document.AddPart(u"Endereço de Correspondência"_s)
                .Items.push_back(Bloco({{u"Logradouro:"_s, campo("endereco_correspondencia")},
                                        {u"Número:"_s, campo("numero_correspondencia")},
                                        {u"Complemento:"_s, campo("complemento_correspondencia")},
                                        {u"CEP:"_s, campo("cep_correspondencia")},
                                        {u"Bairro:"_s, campo("bairro_correspondencia")},
                                        {u"Município:"_s, report.Text(kVarMunicipioCorresp)}}));
            document.AddPart(u"Enquadramento"_s)
                .Items.push_back(Bloco({{u"Natureza Jurídica:"_s, campo("id_natureza_juridica")},
                                        {u"Modalidade:"_s, campo("id_modalidade")},
                                        {u"Segmentação:"_s, campo("id_segmentacao")},
                                        {u"Região Atuação:"_s, campo("id_regiao")}}));
            // The phone lines end with a break each; the block grows with them.
            QString telefones = report.Text(kVarTelefone);
            if (telefones.endsWith(u'\n'))
                telefones.chop(1);
            TKVReportText linhas;
            linhas.Text = telefones;
            document.AddPart(u"Telefones"_s).Items.push_back(linhas);
        }
    });
    DataModuleCreate();
}

void TRptOperadora::CarregarDados()
{
    for (const QString &var : {kVarMunicipio, kVarMunicipioCorresp, kVarTelefone})
        frxReport.SetVariable(var, QString());
    qryMain.Open({u"select * from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
                 ParamsOperadoraTrimestre(), u"ler a operadora do trimestre"_s);
    if (qryMain.IsEmpty())
        return;
    TRptDataSet telefones(u"qryTelefone"_s);
    telefones.Open({u"select * from Operadora_telefone where id_operadora = :pid_operadora and id_trimestre = "
                    u":pid_trimestre order by tipo"_s},
                   ParamsOperadoraTrimestre(), u"ler os telefones da operadora"_s);
    frxReport.SetVariable(kVarTelefone, TextoTelefones(telefones));
    frxReport.SetVariable(kVarMunicipio, municipio(qryMain.Value(0, u"id_municipio"_s)));
    frxReport.SetVariable(kVarMunicipioCorresp, municipio(qryMain.Value(0, u"id_municipio_correspondencia"_s)));
}

QString TRptOperadora::TextoTelefones(const TRptDataSet &telefones)
{
    const QString blanks(5, u' ');
    QString texto;
    for (int row = 0; row < telefones.RecordCount(); ++row)
        texto += telefones.Text(row, u"tipo"_s).leftJustified(10) + blanks + telefones.Text(row, u"ddi"_s) + blanks +
                 telefones.Text(row, u"ddd"_s) + blanks + telefones.Text(row, u"numero"_s) + blanks +
                 telefones.Text(row, u"ramal"_s) + u"\n"_s;
    return texto;
}

QString TRptOperadora::municipio(const QVariant &idMunicipio) const
{
    if (idMunicipio.isNull())
        return QString();
    TRptDataSet municipio(u"qryMunicipio"_s);
    municipio.Open({u"select * from tb_municipio where id_municipio = :pid_municipio"_s}, {{u"pid_municipio"_s, idMunicipio}},
                   u"ler o município da operadora"_s);
    if (municipio.IsEmpty())
        return QString();
    return RptCadastro::CodigoDescricao(idMunicipio.toString(), municipio.Text(0, u"descricao"_s));
}
