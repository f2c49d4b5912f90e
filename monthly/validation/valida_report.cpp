/*
 * Prints the current period's validation findings, one table row per record of valida_item. The
 * constructor hands the base class the unfiltered statement, and SetMostrarTipo reopens qryMain
 * with a narrower one. Corpo lays out whatever qryMain holds at that moment, so a filter has to be
 * set before the body is built.
 */
#include "monthly/validation/valida_report.h"

#include "monthly/period/competencia_mensal_dao.h"

using namespace Qt::StringLiterals;

namespace {

// Carries no ORDER BY, because abrir may still append a condition; both users add the ordering
// last.
const QString SqlValidaItem = u"SELECT * FROM valida_item WHERE valida_id = :pcompetencia_mensal_id"_s;
const QString FinalidadeValidaItem = u"ler os achados da validação mensal"_s;

QImage figuraDoAchado(const QString &nome) { return QImage(u":/valida_mensal/"_s + nome + u".png"_s); }

} // namespace

TValidaReport::TValidaReport()
    : TRelatorioMensal(Titulo(), u"Valida_Mensal"_s, SqlValidaItem + u" ORDER BY id"_s, FinalidadeValidaItem)
{
}

QImage TValidaReport::ImagemErro()
{
    // Loaded on the first call and kept, so later rows reuse the same picture.
    static const QImage figura = figuraDoAchado(u"KV_TICKERROR16"_s);
    return figura;
}

QImage TValidaReport::ImagemAviso()
{
    static const QImage figura = figuraDoAchado(u"KV_TICKWARNING16"_s);
    return figura;
}

void TValidaReport::SetMostrarTipo(const QString &Tipo)
{
    m_tipo = Tipo.trimmed();
    abrir();
}

void TValidaReport::abrir()
{
    // The period is asked for again at each opening, so changing the filter also follows a change
    // of current period.
    TRptDataSet::TParams parametros{{u"pcompetencia_mensal_id"_s, TCompetenciaMensalDAO::CompetenciaAtual()}};
    QString sql = SqlValidaItem;
    // The condition and its parameter are added together, so the statement never names a parameter
    // that has no value.
    if (!m_tipo.isEmpty()) {
        sql += u" AND Tipo = :pTipo"_s;
        parametros.append({u"pTipo"_s, m_tipo});
    }
    qryMain.Open({sql + u" ORDER BY id"_s}, parametros, FinalidadeValidaItem);
}

TKVReportTable TValidaReport::Corpo() const
{
    TKVReportTable tabela;
    tabela.Columns = {TKVReportColumn::Picture(u"Tipo"_s, 0.6, 9),
                      TKVReportColumn::Text(u"Quadro"_s, 1.5, true),
                      TKVReportColumn::Text(u"Erro"_s, 0.9),
                      TKVReportColumn::Text(u"Descrição"_s, 3, true),
                      TKVReportColumn::Text(u"Detalhe"_s, 5.5, true),
                      TKVReportColumn::Text(u"Status"_s, 1)};
    for (int r = 0; r < qryMain.RecordCount(); ++r) {
        const QString tipo = qryMain.Text(r, u"tipo"_s).trimmed();
        // Stays null for a kind other than "E" or "A", which leaves the picture cell empty.
        QVariant figura;
        if (tipo == u"E"_s)
            figura = ImagemErro();
        else if (tipo == u"A"_s)
            figura = ImagemAviso();
        const QString status = qryMain.Text(r, u"status"_s).trimmed();
        // The cells must follow the order of Columns above. A status other than "P" or "C" prints
        // as blank.
        tabela.AddRow({figura,
                       qryMain.Text(r, u"quadro"_s),
                       qryMain.Text(r, u"codigo_erro"_s),
                       qryMain.Text(r, u"descricao"_s),
                       QString(qryMain.Text(r, u"detalhe"_s)).replace(u"\r\n"_s, u"\n"_s),
                       status == u"P"_s   ? u"Pendente"_s
                       : status == u"C"_s ? u"Corrigido"_s
                                          : QString()});
    }
    return tabela;
}
