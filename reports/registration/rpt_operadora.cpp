/*
 * Prints the operator's registration sheet for one quarter: identification, two addresses,
 * classification and phones, each as its own part. CarregarDados reads the operator row into
 * qryMain and puts what comes from other tables, the municipality names and the phone text, into
 * report variables. The layout then joins both sources, taking columns from qryMain and the rest
 * through report.Text. The variable names are shared constants, so the loading and the printing
 * side cannot drift apart.
 */
#include "reports/registration/rpt_operadora.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

namespace {

// These three names link CarregarDados, which sets the variables, with the layout, which reads
// them back.
const QString kVarMunicipio = u"varMunicipio"_s;
const QString kVarMunicipioCorresp = u"varMunicipioCorresp"_s;
const QString kVarTelefone = u"varTelefone"_s;

} // namespace

TRptOperadora::TRptOperadora()
{
    // Comes before CarregarDados, whose queries bind the parameters of the operator and quarter.
    LerOperadoraTrimestre();
    SetTitulo(u"OPERADORA"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        using RptCadastro::Bloco;
        // With no operator row the loop adds no part at all, headings included.
        for (int row = 0; row < qryMain.RecordCount(); ++row) {
            // Captures row by reference, which holds because it is only called within the same
            // pass of the loop.
            const auto campo = [&](const char *field) {
                return RptCadastro::Texto(qryMain, row, QLatin1String(field));
            };
            // This reference is filled completely before the next AddPart, so nothing relies on it
            // once further parts are added.
            TKVReportPart &operadora = document.AddPart();
            TKVReportText registro;
            registro.Text = report.Text(RptVar::RegistroANS) + u"\n"_s + report.Text(RptVar::CNPJ);
            registro.Bold = true;
            operadora.Items.push_back(registro);
            operadora.Items.push_back(Bloco({{u"Razão Social:"_s, campo("nome")},
                                             {u"Nome Fantasia:"_s, campo("nome_fantasia")},
                                             {u"Email:"_s, campo("email")}},
                                            1));
            // The head office's address and the one for letters: the same columns, the
            // second ones ending in "_correspondencia".
            const auto endereco = [&](const QString &titulo, const QString &sufixo, const QString &municipio) {
                // Builds the column name from base and suffix: "cep" stays "cep" for the head
                // office and becomes "cep_correspondencia" for the letters. A new address line
                // needs both columns in the table.
                const auto coluna = [&](const QString &nome) {
                    return RptCadastro::Texto(qryMain, row, nome + sufixo);
                };
                // The municipality is passed in as a variable name because the address columns
                // hold only its id; the printed text was looked up beforehand in CarregarDados.
                document.AddPart(titulo).Items.push_back(Bloco({{u"Logradouro:"_s, coluna(u"endereco"_s)},
                                                                {u"Número:"_s, coluna(u"numero"_s)},
                                                                {u"Complemento:"_s, coluna(u"complemento"_s)},
                                                                {u"CEP:"_s, coluna(u"cep"_s)},
                                                                {u"Bairro:"_s, coluna(u"bairro"_s)},
                                                                {u"Município:"_s, report.Text(municipio)}}));
            };
            endereco(u"Endereço Matriz"_s, QString(), kVarMunicipio);
            endereco(u"Endereço de Correspondência"_s, u"_correspondencia"_s, kVarMunicipioCorresp);
            document.AddPart(u"Enquadramento"_s)
                .Items.push_back(Bloco({{u"Natureza Jurídica:"_s, campo("id_natureza_juridica")},
                                        {u"Modalidade:"_s, campo("id_modalidade")},
                                        {u"Segmentação:"_s, campo("id_segmentacao")},
                                        {u"Região Atuação:"_s, campo("id_regiao")}}));
            // The phone lines end with a break each; the block grows with them.
            QString telefones = report.Text(kVarTelefone);
            // Only the last break goes, so that the part does not end in a blank line; those
            // between the phones stay.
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
    // Cleared before the query, so that the early return for a missing operator leaves empty texts
    // and not the values of an earlier load.
    for (const QString &var : {kVarMunicipio, kVarMunicipioCorresp, kVarTelefone})
        frxReport.SetVariable(var, QString());
    qryMain.Open({u"select * from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler a operadora do trimestre"_s);
    if (qryMain.IsEmpty())
        return;
    // A local data set is enough: its rows are turned into text and stored in the variable before
    // it goes out of scope.
    TRptDataSet telefones(u"qryTelefone"_s);
    telefones.Open({u"select * from Operadora_telefone where id_operadora = :pid_operadora and id_trimestre = "
                    u":pid_trimestre order by tipo"_s},
                   ParamsOperadoraTrimestre(),
                   u"ler os telefones da operadora"_s);
    frxReport.SetVariable(kVarTelefone, TextoTelefones(telefones));
    // Both ids come from row 0, which exists because the empty case has already returned.
    frxReport.SetVariable(kVarMunicipio, municipio(qryMain.Value(0, u"id_municipio"_s)));
    frxReport.SetVariable(kVarMunicipioCorresp, municipio(qryMain.Value(0, u"id_municipio_correspondencia"_s)));
}

// leftJustified pads but does not cut: "Fixo" gets 6 blanks to reach 10 and then the 5 separating
// ones, so ddi starts after 15 characters. A tipo longer than 10 stays whole and pushes its own
// line to the right.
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

// Gives "id - descricao", or an empty text both for a null id and for an id that tb_municipio does
// not have.
QString TRptOperadora::municipio(const QVariant &idMunicipio) const
{
    if (idMunicipio.isNull())
        return QString();
    TRptDataSet municipio(u"qryMunicipio"_s);
    municipio.Open({u"select * from tb_municipio where id_municipio = :pid_municipio"_s},
                   {{u"pid_municipio"_s, idMunicipio}},
                   u"ler o município da operadora"_s);
    if (municipio.IsEmpty())
        return QString();
    return RptCadastro::CodigoDescricao(idMunicipio.toString(), municipio.Text(0, u"descricao"_s));
}
