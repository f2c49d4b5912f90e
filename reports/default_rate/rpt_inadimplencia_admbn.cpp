/*
 * Prints one label and value form from the quarter's default-rate row. CarregarDados opens qryMain
 * and derives the yes/no answer, and the layout later combines that answer with the percentage
 * read from the same row 0. Further rows, if the query returns them, are not printed.
 */
#include "reports/default_rate/rpt_inadimplencia_admbn.h"

#include "entities/quadros/quadro_valor.h"

using namespace Qt::StringLiterals;

TRptInadimplenciaAdmbn::TRptInadimplenciaAdmbn()
{
    LerOperadoraTrimestre();
    SetTitulo(u"INADIMPLENCIA ADMINISTRADORA DE BENEFÍCIOS"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportPart &parte = document.AddPart();
        parte.Caption = u"Inadimplência - Administradora de Benefícios"_s;
        TKVReportFields campos;
        campos.PerLine = 1;
        campos.LabelShare = 0.5;
        // Without a row the amount is an empty variant, so no figure is made up; otherwise the
        // value is passed on as text with two decimals.
        const QVariant percentual =
            qryMain.IsEmpty()
                ? QVariant()
                : QVariant(QuadroValor::FromField(qryMain.Value(0, u"percentual_apurado"_s)).ToDecimalText(2));
        campos.Fields = {{u"Possui Metodologia Própria Autorizada ?"_s, m_metodologiaPropria},
                         TKVReportField::Amount(u"Se possui, informe o % apurado (*)"_s, percentual)};
        parte.Items.push_back(campos);
        TKVReportText nota;
        nota.Text = u"* Percentual válido para o último mês do trimestre de acordo com o metodologia autorizada"_s;
        nota.FontSize = 8;
        parte.Items.push_back(nota);
    });
    DataModuleCreate();
}

void TRptInadimplenciaAdmbn::CarregarDados()
{
    qryMain.Open(
        {u"select * from Inadimplencia_Admbn where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
         u"order by inadimplencia_admbn_id"_s},
        ParamsOperadoraTrimestre(),
        u"ler o percentual de inadimplência do trimestre"_s);
    // Exactly 1 means "Sim"; 0, null or text that is not a number gives "Não". With no row the
    // answer is not set, which tells "no data" apart from "Não".
    if (!qryMain.IsEmpty())
        m_metodologiaPropria = qryMain.Value(0, u"possui_metodologia"_s).toInt() == 1 ? u"Sim"_s : u"Não"_s;
}
