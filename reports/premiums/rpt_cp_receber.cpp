/*
 * Prints the receivable movements as one table per month, built in two stages. The constructor
 * copies the query rows into m_tbTemp, adding a marker line after a given identifier, and keeps
 * the shading colour and the pro rata answer as report variables. The layout callback then walks
 * m_tbTemp and starts a new part and table whenever the month changes. It depends on the rows of a
 * month standing together, which the query's ordering by AnoMes provides.
 */
#include "reports/premiums/rpt_cp_receber.h"

#include "entities/quadros/cp_receber_entity.h"
#include "framework/period/zq_competencia_mensal_base.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

namespace {
// Marks a blank line made by this report. It shares the Identificador field with the real
// movements, so it must differ from all of their identifiers.
const QString kSeparador = u"LINE_BREAK"_s;
const QString kUltimaNovaProvisao = u"NOVAS_CP_RECEBER_MES_4"_s;
} // namespace

// Holds the separator as well as the totals, so the blank line is printed shaded too.
const QStringList &TRptCPReceber::LinhasZebradas()
{
    static const QStringList linhas{
        u"TT_RECEBIDO_MES"_s, u"NOVAS_CONST_MES"_s, u"TT_NOVAS_CONST"_s, u"SI_MES"_s, kSeparador};
    return linhas;
}

TRptCPReceber::TRptCPReceber()
    : qryLancamentos(AddDataSet(u"qryLancamentos"_s)), frxReport(AddReport(u"frxReport"_s, QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    // The colour travels as an integer: its QRgb value is widened to qint64 here and narrowed back
    // to QRgb in the layout.
    frxReport.SetVariable(u"varCorZebrado"_s, static_cast<qint64>(RptTable::CorTotal().rgb()));
    // Only an exact "S" counts as yes; any other answer, an empty one included, prints "(Não)".
    const bool proRata = TCPReceberDAL().GetReceitaProRata() == u"S"_s;
    frxReport.SetVariable(u"varProRata"_s, QString(u"("_s + (proRata ? u"Sim"_s : u"Não"_s) + u")"_s));
    TCabecalhoRelatorio().Preencher(frxReport, u"Movimentação de Contraprestações a Receber"_s);

    // Month by month as the quadro is built: the last month first, the lines in code order.
    qryLancamentos.Open(
        {u"Select t1.*, t3.Descricao from CPReceberLancamento t1"_s,
         u"inner join CPReceber t2 on t1.CPReceberID = t2.CPReceberID"_s,
         u"left join MovimentacaoDIOPS t3 on t3.Identificador = t1.Identificador and t3.Ano = :pAno"_s,
         u"where t2.operadoraid = :pOperadoraid and t2.TRIMESTREID = :ptrimestreid"_s,
         u"order by t1.AnoMes desc, t3.Codigo, t1.CPReceberLancamentoID"_s},
        {{u"pAno"_s, u"2016"_s}, {u"pOperadoraid"_s, m_id_Operadora}, {u"ptrimestreid"_s, m_id_Trimestre}},
        u"ler os lançamentos das contraprestações a receber"_s);
    // The left join keeps movements that have no description for the bound year, since the year is
    // tested in the join condition and not in the where clause. Such rows still reach m_tbTemp
    // with their amounts.
    for (int r = 0; r < qryLancamentos.RecordCount(); ++r) {
        const QString anoMes = TZQVigenciaMensalBase::GetAnoENomeMes(qryLancamentos.Text(r, u"AnoMes"_s));
        const QString identificador = qryLancamentos.Text(r, u"Identificador"_s);
        m_tbTemp.push_back({anoMes,
                            identificador,
                            qryLancamentos.Text(r, u"Descricao"_s),
                            qryLancamentos.Value(r, u"ContraprestacaoIndividual"_s),
                            qryLancamentos.Value(r, u"ProvisionadoIndividual"_s),
                            qryLancamentos.Value(r, u"ContraprestacaoColetivo"_s),
                            qryLancamentos.Value(r, u"ProvisionadoColetivo"_s)});
        // The marker takes the same month text as the line before it, so the layout keeps it in
        // that month's table instead of opening another. A month with one such identifier
        // therefore has one line more than the query returned.
        if (identificador == kUltimaNovaProvisao)
            m_tbTemp.push_back({anoMes, kSeparador, QString(), {}, {}, {}, {}});
    }

    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        const QColor zebrado = QColor::fromRgb(static_cast<QRgb>(report.Variable(u"varCorZebrado"_s).toLongLong()));
        // Points at the table of the current month and is null until the first line, which forces
        // the first table to be created even before mes is compared.
        TKVReportTable *tabela = nullptr;
        QString mes;
        for (const TLinha &l : m_tbTemp) {
            // Compares only with the previous line, so a month that came back after another one
            // would get a second table.
            if (!tabela || l.AnoMes != mes) {
                mes = l.AnoMes;
                TKVReportPart &part = document.AddPart(mes);
                TKVReportTable nova;
                nova.Columns = {TKVReportColumn::Text(u"Descrição"_s, 5, true),
                                TKVReportColumn::Number(u"Contraprestações"_s, 1.4),
                                TKVReportColumn::Number(u"Prov. Contraprestações"_s, 1.4),
                                TKVReportColumn::Number(u"Contraprestações"_s, 1.4),
                                TKVReportColumn::Number(u"Prov. Contraprestações"_s, 1.4)};
                nova.CaptionSpans = {{u"Planos Individuais/Familiares"_s, 1, 2}, {u"Planos Coletivos"_s, 3, 2}};
                part.Items.push_back(std::move(nova));
                // Taken from the part after the move, because nova no longer holds the table and
                // the rows below must land in the one the document owns.
                tabela = &std::get<TKVReportTable>(part.Items.back());
            }
            TKVReportRow row;
            // Five empty texts, one per column, keep the separator as wide as the other rows.
            if (l.Identificador == kSeparador)
                row.Values = {QString(), QString(), QString(), QString(), QString()};
            else
                row.Values = {l.Descricao, l.CPIndividual, l.ProvIndividual, l.CPColetivo, l.ProvColetivo};
            if (LinhasZebradas().contains(l.Identificador))
                row.Shade = zebrado;
            tabela->Rows.push_back(std::move(row));
        }
        document.Footer.Lines.push_back(
            {u"A Operadora reconhece a receita pró-rata dia em relação ao período mensal de competência? "_s +
                 report.Text(u"varProRata"_s),
             QString(),
             QString(),
             false,
             8});
    });
}
