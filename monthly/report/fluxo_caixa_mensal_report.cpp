/*
 * Supplies the query and the table of the monthly cash flow and shades its section lines. The
 * constructor keeps the band colour as a report variable; Corpo reads it back and passes
 * RptTable::Build a function that colours a line according to its code.
 */
#include "monthly/report/fluxo_caixa_mensal_report.h"

#include "reports/base/rpt_table.h"

#include <QStringList>

using namespace Qt::StringLiterals;

TFluxoCaixaMensalReport::TFluxoCaixaMensalReport()
    : TRelatorioMensal(Titulo(),
                       u"Fluxo_Caixa_Mensal"_s,
                       u"SELECT * FROM fluxo_caixa_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"
                       " ORDER BY codigo"_s,
                       u"ler o fluxo de caixa mensal"_s)
{
    // Must be set before Corpo is called, which takes the colour from this variable.
    frxReport.SetVariable(varCorZebrado, RptTable::CorTotal());
}

// Trimming lets a code padded with blanks match. Whole codes are compared, so 110 is not a section
// line although it begins with 1.
bool TFluxoCaixaMensalReport::LinhaDeSecao(const QString &codigo)
{
    return QStringList{u"100"_s, u"200"_s, u"300"_s, u"400"_s}.contains(codigo.trimmed());
}

TKVReportTable TFluxoCaixaMensalReport::Corpo() const
{
    const QColor cor = frxReport.Variable(varCorZebrado).value<QColor>();
    TRptColumn codigo = RptTable::Text(u"Código"_s, u"codigo"_s, 1, false);
    codigo.Column.Align = TKVReportAlign::Center;
    return RptTable::Build(
        qryMain,
        {codigo, RptTable::Text(u"Descrição"_s, u"descricao"_s, 7), RptTable::Amount(u"Valor"_s, u"valor"_s, 2)},
        [&cor](const TRptDataSet &data, int row, TKVReportRow &line) {
            if (LinhaDeSecao(data.Text(row, u"codigo"_s)))
                line.Shade = cor;
        });
}
