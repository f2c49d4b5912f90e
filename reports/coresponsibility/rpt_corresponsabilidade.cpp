/*
 * Prints the co-responsibility balances of one operator and quarter as up to two tables, one per
 * type. The constructor runs a single query for both types, and the layout passes over its rows
 * once per type, keeping those that match. Each table carries its own total, so assumed and
 * transferred balances are not added together.
 */
#include "reports/coresponsibility/rpt_corresponsabilidade.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/base/cabecalho_relatorio.h"

using namespace Qt::StringLiterals;

namespace {

// A registration of six characters as 12345-6; anything else prints empty.
QString registroCorresp(const QString &registro)
{
    return registro.size() == 6 ? registro.left(5) + u'-' + registro.right(1) : QString();
}

TKVReportTable grupoCorresp(const TRptDataSet &data, const QString &tipo)
{
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(u"Operadora"_s, 1),
                     TKVReportColumn::Text(u"Nome"_s, 4),
                     TKVReportColumn::Text(u"CNPJ"_s, 1.6),
                     TKVReportColumn::Number(u"Saldo"_s, 1.4, 2, true)};
    table.ShowTotal = true;
    table.TotalCaption = u"Total"_s;
    for (int row = 0; row < data.RecordCount(); ++row) {
        // The comparison is exact, so only rows holding precisely the requested letter enter the
        // group.
        if (data.Text(row, u"tipo"_s) != tipo)
            continue;
        const QString cnpj = data.Text(row, u"cpf_cnpj"_s);
        // The cells follow the order of table.Columns. An empty CNPJ stays blank instead of going
        // through the mask.
        table.AddRow({registroCorresp(data.Text(row, u"id_operadora_ans"_s)),
                      data.Text(row, u"nome"_s),
                      cnpj.isEmpty() ? QString() : KVString::FormatMask(cnpj, TFormatMask::fmCNPJ),
                      data.Value(row, u"saldo"_s)});
    }
    return table;
}

} // namespace

TRptCorresponsabilidade::TRptCorresponsabilidade()
    : qryLancamento(AddDataSet(u"qryLancamento"_s)), frxReport(AddReport(u"frxReport"_s, QPageLayout::Portrait))
{
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(frxReport, u"CORRESPONSABILIDADE"_s);
    // The inner join drops a balance whose counterpart has no row in TB_Operadora. The order by id
    // also sets the line order within each group, since the rows are filtered but not sorted
    // again.
    qryLancamento.Open(
        {u"SELECT Corresponsabilidade.tipo,Corresponsabilidade.Id_operadora_ANS, TB_Operadora.nome, TB_Operadora.cpf_cnpj,"_s,
         u"Corresponsabilidade.Saldo"_s,
         u"FROM Corresponsabilidade INNER JOIN TB_Operadora ON Corresponsabilidade.Id_operadora_ANS = TB_Operadora.id_operadora"_s,
         u"WHERE (Corresponsabilidade.Id_operadora = :pid_operadora) AND (Corresponsabilidade.Id_trimestre = :pid_trimestre)"_s,
         u"ORDER BY Corresponsabilidade.Tipo, Corresponsabilidade.id_operadora_ans"_s},
        ParamsOperadoraTrimestre(),
        u"ler a corresponsabilidade do trimestre"_s);
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        // A type without rows gets no part: a quarter with only A rows prints one table.
        for (const auto &[tipo, titulo] : {std::pair{u"A"_s, u"Assumida"_s}, std::pair{u"T"_s, u"Transferida"_s}}) {
            TKVReportTable table = grupoCorresp(qryLancamento, tipo);
            if (!table.Rows.empty())
                document.AddPart(titulo).Items.push_back(std::move(table));
        }
    });
}
