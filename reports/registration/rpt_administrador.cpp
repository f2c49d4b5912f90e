/*
 * Prints one block of labelled fields for each administrator. CarregarDados loads the
 * administrators with the description of their position and sorts them by name, and the layout
 * lets RptCadastro::BlocosPorLinha call a function for every row. That function receives the row
 * as campo and returns the finished block, so the page order is simply the row order of qryMain.
 */
#include "reports/registration/rpt_administrador.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptAdministrador::TRptAdministrador()
{
    LerOperadoraTrimestre();
    SetTitulo(u"ADMINISTRADORES"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptCadastro::BlocosPorLinha(document, qryMain, [](const RptCadastro::TLinha &campo) {
            // A final-mandate date stored as "0" prints nothing.
            const QVariant finalMandato = campo("data_final_mandato") == u"0"_s ? QVariant()
                                                                                : campo.Valor("data_final_mandato");
            // Dates are passed as values through campo.Valor and the other fields as text.
            // Estrangeiro prints "Sim" only for an exact "S"; anything else, an empty field
            // included, prints "Não".
            return RptCadastro::Bloco({
                {u"CPF:"_s, RptCadastro::CPF(campo("cpf_cnpj"))},
                {u"Estrangeiro:"_s, campo("estrangeiro") == u"S"_s ? u"Sim"_s : u"Não"_s},
                {u"Nome:"_s, campo("nome")},
                {u"Nome Mãe:"_s, campo("nome_mae")},
                {u"Cargo:"_s, RptCadastro::CodigoDescricao(campo("id_cargo"), campo("descricao"))},
                {u"Resp Técnico:"_s, campo("responsavel_tecnico")},
                {u"Tipo:"_s, campo("tipo")},
                {u"CRM/CRO:"_s, campo("registro")},
                TKVReportField::Date(u"Início Mandato:"_s, campo.Valor("data_inicio_mandato")),
                TKVReportField::Date(u"Final Mandato:"_s, finalMandato),
            });
        });
    });
    DataModuleCreate();
}

void TRptAdministrador::CarregarDados()
{
    frxReport.SetVariable(u"varEstrangeiro"_s, QString());
    frxReport.SetVariable(u"varcpf"_s, QString());
    qryMain.Open(
        {u"select t1.*, t2.descricao from Administrador t1 left join tb_cargo t2 on t1.id_cargo = t2.id_cargo"_s,
         u"where t1.id_operadora = :pid_operadora and t1.id_trimestre = :pid_trimestre"_s,
         u"order by t1.nome"_s},
        ParamsOperadoraTrimestre(),
        u"ler os administradores do trimestre"_s);
    // Must follow Open, as it rearranges the rows already loaded. The left join above also keeps
    // administrators whose id_cargo has no match in tb_cargo.
    qryMain.OrdenarPorNome({u"nome"_s});
}
