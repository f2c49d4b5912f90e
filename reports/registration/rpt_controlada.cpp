#include "reports/registration/rpt_controlada.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptControlada::TRptControlada()
{
    LerOperadoraTrimestre();
    SetTitulo(u"CONTROLADA"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportPart &part = document.AddPart();
        for (int row = 0; row < qryMain.RecordCount(); ++row) {
            const auto campo = [&](const char *field) { return RptCadastro::Texto(qryMain, row, QLatin1String(field)); };
            const auto valor = [&](const char *field) { return qryMain.Value(row, QLatin1String(field)); };
            part.Items.push_back(RptCadastro::Bloco({
                {u"CNPJ:"_s, RptCadastro::CNPJ(campo("cpf_cnpj"))},
                {u"Nome:"_s, campo("nome")},
                {u"Tipo:"_s, campo("tipo_vinculo")},
                {u"Classificação:"_s, campo("classificacao")},
                TKVReportField::Amount(u"Qtdade Ações:"_s, valor("quantidade_acoes"), 0),
                TKVReportField::Amount(u"Total Ações:"_s, valor("total_acoes")),
                TKVReportField::Amount(u"Percentual:"_s, valor("percentual")),
            }));
        }
    });
    DataModuleCreate();
}

void TRptControlada::CarregarDados()
{
    frxReport.SetVariable(u"varCNPJFormatado"_s, QString());
    qryMain.Open({u"select * from Controlada where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
                 ParamsOperadoraTrimestre(), u"ler as controladas do trimestre"_s);
}
