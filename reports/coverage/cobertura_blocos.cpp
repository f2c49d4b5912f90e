/*
 * Opens the coverage rows of one type and turns a single row into a printable table. The record is
 * wide: every cell is a field of its own, named by an event prefix plus a network suffix, so a
 * block is a pivot of one record and not a list of records. BlocoMedico and BlocoOdontologico
 * choose the captions and prefixes of the columns; bloco joins them with the suffixes of the lines
 * it is given. Abrir has to fill the data set before a row index means anything.
 */
#include "reports/coverage/cobertura_blocos.h"

namespace {

// Same order as the captions in BlocoMedico, which pairs the two arrays by index; adding or moving
// an event means changing both, and the loop bound of 6.
const char *const kEventos[] = {"Consulta", "Exame", "Terapia", "Intern", "Atendimento", "Despesas"};

TKVReportTable bloco(const TRptDataSet &data,
                     int row,
                     const std::vector<RptCobertura::TLinha> &linhas,
                     const std::vector<std::pair<QString, QString>> &colunas)
{
    TKVReportTable table;
    table.Columns.push_back(TKVReportColumn::Text(QString(), 2.4));
    for (const auto &[caption, field] : colunas)
        table.Columns.push_back(TKVReportColumn::Number(caption, 1.5));
    for (const RptCobertura::TLinha &linha : linhas) {
        QVariantList values{linha.Rotulo};
        // The field name is prefix plus suffix: "valorConsulta" on line "RP" reads
        // valorConsultaRP, and "Total" on line "TT" reads TotalTT. One value per caption keeps the
        // row as wide as the columns declared above.
        for (const auto &[caption, field] : colunas)
            values << data.Value(row, field + linha.Sufixo);
        table.AddRow(values);
    }
    return table;
}

} // namespace

void RptCobertura::Abrir(TRptDataSet &data, const TRptDataSet::TParams &operadoraTrimestre, const QString &tipo)
{
    // Copied because the caller's list is const and has no ptipo.
    TRptDataSet::TParams params = operadoraTrimestre;
    params.append({QStringLiteral("ptipo"), tipo});
    // The TotalTT condition also drops rows where it is null or negative. Ordering by id_conta
    // sets the order in which the reports print their blocks.
    data.Open({QStringLiteral("select * from cobert_assist"),
               QStringLiteral("where id_operadora = :pid_operadora"),
               QStringLiteral("and id_trimestre = :pid_trimestre and TotalTT > 0 and tipo = :ptipo"),
               QStringLiteral("order by id_conta")},
              params,
              QStringLiteral("ler a cobertura assistencial do trimestre"));
}

QString RptCobertura::TituloBloco(const TRptDataSet &data, int row)
{
    return data.Text(row, QStringLiteral("descricao")) + QStringLiteral(": ") +
           data.Text(row, QStringLiteral("id_conta"));
}

TKVReportTable RptCobertura::BlocoMedico(const TRptDataSet &data,
                                         int row,
                                         const std::vector<TLinha> &linhas,
                                         const QString &outrosAtendimentos,
                                         bool colunaTotal)
{
    const QString captions[] = {QStringLiteral("Consulta Médica"),
                                QStringLiteral("Exames"),
                                QStringLiteral("Terapias"),
                                QStringLiteral("Internações"),
                                outrosAtendimentos,
                                QStringLiteral("Demais Despesas")};
    std::vector<std::pair<QString, QString>> colunas;
    for (int i = 0; i < 6; ++i)
        colunas.emplace_back(captions[i], QStringLiteral("valor") + QLatin1String(kEventos[i]));
    if (colunaTotal)
        colunas.emplace_back(QStringLiteral("Total"), QStringLiteral("Total"));
    return bloco(data, row, linhas, colunas);
}

TKVReportTable RptCobertura::BlocoOdontologico(const TRptDataSet &data, int row, const std::vector<TLinha> &linhas)
{
    return bloco(data,
                 row,
                 linhas,
                 {{QStringLiteral("Procedimento Odontológicos"), QStringLiteral("valorOdontologico")},
                  {QStringLiteral("Total"), QStringLiteral("Total")}});
}

std::vector<RptCobertura::TLinha> RptCobertura::LinhasBasicas()
{
    return {{QStringLiteral("Rede Própria"), QStringLiteral("RP")},
            {QStringLiteral("Rede Contratada"), QStringLiteral("RC")},
            {QStringLiteral("Reembolso"), QStringLiteral("RE")},
            {QStringLiteral("Intercâmbio Eventual"), QStringLiteral("IE")},
            {QStringLiteral("Total"), QStringLiteral("TT")}};
}
