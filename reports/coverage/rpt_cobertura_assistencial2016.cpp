/*
 * Registers four variants of the medical coverage report, one per layout, and selects the one that
 * fits the quarter's year. leiautes() describes the variants as data, and a single layout function
 * serves them all by reading its own TLeiaute. Leiaute turns the quarter into a report name, and
 * the constructor keeps a pointer to the report with that name. All variants share one data set,
 * which is opened last, so the layouts must not run before the constructor ends.
 */
#include "reports/coverage/rpt_cobertura_assistencial2016.h"

#include "framework/report/kv_report_model.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/coverage/cobertura_blocos.h"

namespace {

using RptCobertura::TLinha;

const QString kOutrosAtend = QStringLiteral("Outros Atend.");

TLinha linha(const char *rotulo, const char *sufixo)
{
    return {QString::fromUtf8(rotulo), QString::fromLatin1(sufixo)};
}

// Own network, contracted network, refund and eventual exchange, then the lines given.
std::vector<TLinha> redesE(std::initializer_list<TLinha> seguintes)
{
    // The Total line is dropped here so that each layout can place it itself. This relies on
    // LinhasBasicas keeping Total last. For 2018 the result is RP, RC, RE, IE, then OU, AC, TT:
    // seven lines.
    std::vector<TLinha> linhas = RptCobertura::LinhasBasicas();
    linhas.pop_back();
    linhas.insert(linhas.end(), seguintes);
    return linhas;
}

struct TLeiaute {
    // Has to equal one of the names Leiaute returns; the constructor matches the two as text.
    const char *Nome;
    std::vector<TLinha> Linhas;
    QString OutrosAtendimentos;
    bool ColunaTotal;
    QString Legenda; // over the event columns
    // Needs ColunaTotal as well: the sum goes into the last column, which without it would be
    // "Demais Despesas".
    bool TotalGeral;
};

std::vector<TLeiaute> leiautes()
{
    return {
        // clang-format off
        {"frxReport", redesE({linha("Total", "TT"), linha("Outras Formas de Pagamento", "OU")}), kOutrosAtend, true,
         QString(), true},
        {"frxReport2017", redesE({linha("Outras Formas de Pagamento", "OU"), linha("Total", "TT")}), kOutrosAtend, true,
         QString(), false},
        {"frxReport2018",
         redesE({linha("Outras Formas de Pagamento", "OU"), linha("Atendimento em Corresponsabilidade", "AC"),
                 linha("Total", "TT")}),
         kOutrosAtend, true, QString(), false},
        {"frxReport2019", redesE({linha("Total de Eventos", "TT"), linha("(-) Corresp. Cedida", "CC")}),
         QStringLiteral("Outros Atendimentos"), false, QStringLiteral("Eventos Indenizáveis"), false},
        // clang-format on
    };
}

} // namespace

TRptCoberturaAssistencial2016::TRptCoberturaAssistencial2016()
    : qryCobertAssist(AddDataSet(QStringLiteral("qryCobertAssist")))
{
    LerOperadoraTrimestre();
    const QString escolhido = Leiaute(m_id_Trimestre);
    for (const TLeiaute &l : leiautes()) {
        TRptReport &report = AddReport(QLatin1String(l.Nome), QPageLayout::Landscape);
        // l is captured by value because the vector from leiautes() is gone once the loop ends,
        // while the layout runs later.
        report.SetLayout([this, l](const TRptReport &, TKVReportDocument &document) {
            for (int r = 0; r < qryCobertAssist.RecordCount(); ++r) {
                TKVReportTable bloco = RptCobertura::BlocoMedico(
                    qryCobertAssist, r, l.Linhas, l.OutrosAtendimentos, l.ColunaTotal);
                // The span starts at column 1, after the line captions, and covers the six event
                // columns.
                if (!l.Legenda.isEmpty())
                    bloco.CaptionSpans.push_back({l.Legenda, 1, 6});
                if (l.TotalGeral) {
                    QVariantList values{QStringLiteral("Total Geral")};
                    // Blanks fill the columns between caption and total. With 8 columns c runs
                    // from 1 to 6, so the row has 1 + 6 + 1 = 8 values.
                    for (int c = 1; c < int(bloco.Columns.size()) - 1; ++c)
                        values << QVariant();
                    values << TotalGeral(qryCobertAssist.Value(r, QStringLiteral("TotalTT")),
                                         qryCobertAssist.Value(r, QStringLiteral("TotalOU")));
                    bloco.AddRow(values);
                }
                document.AddPart(RptCobertura::TituloBloco(qryCobertAssist, r)).Items.push_back(std::move(bloco));
            }
        });
        if (report.Name() == escolhido)
            m_escolhido = &report;
    }
    // The header goes on the report that is shown, before the data are read.
    TCabecalhoRelatorio().Preencher(*m_escolhido, QStringLiteral("COBERTURA ASSISTENCIAL"));
    RptCobertura::Abrir(qryCobertAssist, ParamsOperadoraTrimestre(), QStringLiteral("H"));
}

QString TRptCoberturaAssistencial2016::Leiaute(const QString &trimestre)
{
    // The first four characters are the year. Text that is not a number converts to 0 and so gets
    // the layout up to 2016.
    const int ano = trimestre.left(4).toInt();
    if (ano <= 2016)
        return QStringLiteral("frxReport");
    if (ano == 2017)
        return QStringLiteral("frxReport2017");
    if (ano == 2018)
        return QStringLiteral("frxReport2018");
    return QStringLiteral("frxReport2019");
}

QString TRptCoberturaAssistencial2016::TotalGeral(const QVariant &totalTT, const QVariant &totalOU)
{
    TKVCurrency tt, ou;
    // Both values must convert, or the cell stays blank instead of showing a partial sum. For
    // example, 1500.00 and 250.50 give 1750.50.
    if (!KVReportFormat::ToCurrency(totalTT, tt) || !KVReportFormat::ToCurrency(totalOU, ou))
        return QString();
    const TKVCurrency total = tt + ou;
    return total.IsZero() ? QString() : total.ToDecimalText(2);
}
