/*
 * Splits one data set into a report part per distinct type, each with a table and a total of its
 * own. An empty data set adds no part.
 */
#include "reports/intercambio/rpt_grupos_tipo.h"

using namespace Qt::StringLiterals;

namespace RptGruposTipo {

// A letter without a name here is returned unchanged and so becomes the group's heading.
QString NomeGrupo(const QString &tipo)
{
    if (tipo == u"R"_s)
        return u"Receber"_s;
    if (tipo == u"P"_s)
        return u"Pagar"_s;
    if (tipo == u"F"_s)
        return u"Faturar"_s;
    return tipo;
}

void PorTipo(const TRptDataSet &data,
             TKVReportDocument &document,
             const std::vector<TRptColumn> &colunas,
             const QString &campoTipo,
             const RptTable::TRowRule &regra)
{
    // Collects each type at its first appearance, so the query's order by decides the order of the
    // groups.
    QStringList tipos;
    for (int r = 0; r < data.RecordCount(); ++r)
        if (!tipos.contains(data.Text(r, campoTipo)))
            tipos << data.Text(r, campoTipo);
    for (const QString &tipo : tipos) {
        TKVReportTable tabela = RptTable::Build(data, colunas, [&](const TRptDataSet &d, int row, TKVReportRow &linha) {
            // Each table is built over all rows and hides those of other types. The caller's rule
            // runs afterwards, for hidden rows too, and could override this.
            linha.Visible = d.Text(row, campoTipo) == tipo;
            regra(d, row, linha);
        });
        tabela.ShowTotal = true;
        tabela.TotalCaption = u"Total"_s;
        document.AddPart(NomeGrupo(tipo)).Items.push_back(std::move(tabela));
    }
}

} // namespace RptGruposTipo
