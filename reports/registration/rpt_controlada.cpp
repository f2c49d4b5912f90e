/*
 * Prints one label/value block for each controlled company of the current operator and quarter.
 * The constructor runs the whole setup: the operator and quarter come first, then CarregarDados
 * fills qryMain, and the layout given to frxReport walks those rows when it runs.
 */
#include "reports/registration/rpt_controlada.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptControlada::TRptControlada()
{
    LerOperadoraTrimestre();
    SetTitulo(u"CONTROLADA"_s);
    // A virtual call from a constructor runs this class's own version; the class is final, so no
    // override further down is passed over.
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptCadastro::BlocosPorLinha(document, qryMain, [](const RptCadastro::TLinha &campo) {
            return RptCadastro::Bloco({
                {u"CNPJ:"_s, RptCadastro::CNPJ(campo("cpf_cnpj"))},
                {u"Nome:"_s, campo("nome")},
                {u"Tipo:"_s, campo("tipo_vinculo")},
                {u"Classificação:"_s, campo("classificacao")},
                TKVReportField::Amount(u"Qtdade Ações:"_s, campo.Valor("quantidade_acoes"), 0),
                TKVReportField::Amount(u"Total Ações:"_s, campo.Valor("total_acoes")),
                TKVReportField::Amount(u"Percentual:"_s, campo.Valor("percentual")),
            });
        });
    });
    DataModuleCreate();
}

void TRptControlada::CarregarDados()
{
    frxReport.SetVariable(u"varCNPJFormatado"_s, QString());
    qryMain.Open({u"select * from Controlada where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler as controladas do trimestre"_s);
}
