/*
 * Builds a landscape report of two tables, read from CONTRAPCORRESP2018 and CONTRAPEVENTO2018 for
 * the module's operator and quarter. The constructor does all the loading: it reads the ids, fills
 * the header, opens both datasets and then registers a layout. The layout turns each dataset into
 * a part of its own, the second on a new page, with the same bold notice above each table. Both
 * tables share one shape, so a single helper builds them from column captions and field names.
 */
#include "reports/coresponsibility/rpt_contrap_evento2018.h"

#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

namespace {

TKVReportText aviso()
{
    TKVReportText text;
    text.Text = QStringLiteral(
        "Atenção ! Valores referentes ao 4o trimestre de 2018 para envio junto do DIOPS do 4o trimestre de 2019");
    text.Bold = true;
    return text;
}

// The description column and four amounts under "Preço Pré-Estabelecido" and "Preço Pós-Estabelecido".
TKVReportTable tabela(const TRptDataSet &data,
                      const QString &descricao,
                      const QString &colunaA,
                      const QString &colunaB,
                      const QStringList &campos,
                      const RptTable::TRowRule &rule)
{
    // campos is positional: the pre-established pair first, then the post-established pair. For
    // the first table VLPRECCPRE and VLPRECCPOS fill amount columns 1 and 2, VLPOSCCPRE and
    // VLPOSCCPOS fill 3 and 4. A list shorter than four yields an empty field name instead of an
    // index error, because value() is used.
    TKVReportTable table = RptTable::Build(data,
                                           {RptTable::Text(descricao, QStringLiteral("descricao"), 5),
                                            RptTable::Amount(colunaA, campos.value(0), 1.6),
                                            RptTable::Amount(colunaB, campos.value(1), 1.6),
                                            RptTable::Amount(colunaA, campos.value(2), 1.6),
                                            RptTable::Amount(colunaB, campos.value(3), 1.6)},
                                           rule);
    // Each span gives its first column and its number of columns, with the description as column
    // 0: 1, 2 covers columns 1 and 2, and 3, 2 covers 3 and 4. Adding or moving a column means
    // shifting these numbers too.
    table.CaptionSpans = {{QStringLiteral("Cobertura Assistencial com Preço Pré-Estabelecido"), 1, 2},
                          {QStringLiteral("Cobertura Assistencial com Preço Pós-Estabelecido"), 3, 2}};
    return table;
}

TRptDataSet::TParams params(const QString &operadora, const QString &trimestre)
{
    // The names must match the placeholders in both SQL texts.
    return {{QStringLiteral("pID_operadora"), operadora}, {QStringLiteral("pID_Trimestre"), trimestre}};
}

} // namespace

TRptContrapEvento2018::TRptContrapEvento2018()
    : qryContrapCorresp2018(AddDataSet(QStringLiteral("qryContrapCorresp2018"))),
      qryContrapEvento2018(AddDataSet(QStringLiteral("qryContrapEvento2018"))),
      frxReport(AddReport(QStringLiteral("frxReport"), QPageLayout::Landscape))
{
    // Comes first because both queries bind the operator and quarter ids.
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(frxReport,
                                    QStringLiteral("CONTRAPRESTAÇÕES E EVENTOS DE CORESSPONSABILIDADE 2018"));
    qryContrapCorresp2018.Open(
        {QStringLiteral("Select * from CONTRAPCORRESP2018 where id_operadora = :pID_operadora and "
                        "id_trimestre = :pID_Trimestre order by conta")},
        params(m_id_Operadora, m_id_Trimestre),
        QStringLiteral("ler as contraprestações de corresponsabilidade de 2018"));
    qryContrapEvento2018.Open({QStringLiteral("Select * from CONTRAPEVENTO2018 where id_operadora = :pID_operadora and "
                                              "id_trimestre = :pID_Trimestre order by conta")},
                              params(m_id_Operadora, m_id_Trimestre),
                              QStringLiteral("ler os eventos de corresponsabilidade de 2018"));

    // The layout reads the datasets through this, so the module has to outlive every run of it.
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportPart &contraprestacoes = document.AddPart(QStringLiteral("CONTRAPRESTAÇÕES"));
        contraprestacoes.Items.push_back(aviso());
        contraprestacoes.Items.push_back(
            tabela(qryContrapCorresp2018,
                   QStringLiteral("Contraprestações de Corresponsabilidade Cedida de Assistência Médico-Hospitalar"),
                   QStringLiteral("Preço Pré-estabelecido"),
                   QStringLiteral("Preço Pós-estabelecido"),
                   {QStringLiteral("VLPRECCPRE"),
                    QStringLiteral("VLPRECCPOS"),
                    QStringLiteral("VLPOSCCPRE"),
                    QStringLiteral("VLPOSCCPOS")},
                   [](const TRptDataSet &data, int row, TKVReportRow &line) {
                       // A one-character account is a heading.
                       line.Bold = data.Text(row, QStringLiteral("conta")).trimmed().size() == 1;
                   }));
        TKVReportPart &eventos = document.AddPart(QStringLiteral("EVENTOS"), TKVReportNewPage::Always);
        eventos.Items.push_back(aviso());
        // The row rule is empty here, so unlike in the first table no row turns bold because of
        // its account.
        eventos.Items.push_back(
            tabela(qryContrapEvento2018,
                   QStringLiteral("Eventos/Sinistros conhecidos ou Avisados de Assistência a saúde Médico Hospitalar"),
                   QStringLiteral("Carteira Própria"),
                   QStringLiteral("Corresponsabilidade Assumida"),
                   {QStringLiteral("VLPRECRPRO"),
                    QStringLiteral("VLPRECRASS"),
                    QStringLiteral("VLPOSCRPRO"),
                    QStringLiteral("VLPOSCRASS")},
                   {}));
    });
}
