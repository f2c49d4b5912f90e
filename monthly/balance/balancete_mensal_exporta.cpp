/*
 * Turns the rows of a monthly trial balance into a file in one of three formats. Exportar reads
 * all rows through Linhas and then either joins them into text for the CSV or builds a report
 * document, which the workbook and the HTML page share. Titulos and valoresExportados fix the
 * column order for every format, so a new or moved column has to be changed in both, and in the
 * document's column list.
 */
#include "monthly/balance/balancete_mensal_exporta.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/report/kv_report_export.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_dao.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// The order must be that of the last four captions in Titulos, because both writers place the
// values by position.
QList<TKVCurrency> valoresExportados(const TBalanceteMensalLinhaExportada &l)
{
    return {l.SaldoInicial, l.Debito, l.Credito, l.SaldoFinal};
}

// Only the two texts go through CampoTextoCSV; the amounts are written directly with two decimals.
// Every line ends in CR LF, the last one too, and a period without rows gives the caption line
// alone.
QByteArray textoCsvMensal(const QList<TBalanceteMensalLinhaExportada> &linhas)
{
    QStringList saida{TBalanceteMensalExporta::Titulos().join(u';')};
    for (const TBalanceteMensalLinhaExportada &l : linhas) {
        QStringList campos{ExportarBalancete::CampoTextoCSV(l.Conta), ExportarBalancete::CampoTextoCSV(l.Descricao)};
        for (const TKVCurrency &v : valoresExportados(l))
            campos << v.ToString(2);
        saida << campos.join(u';');
    }
    return (saida.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

void gravarCsvMensal(const QString &arquivo, const QByteArray &conteudo)
{
    // QSaveFile writes beside the target and renames over it on commit.
    QSaveFile f(arquivo);
    // The conditions run from left to right, so commit is reached only when every byte was
    // written. A short write counts as a failure, and without the commit the target file is not
    // replaced.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw EKVError(u"Não foi possível gravar o arquivo "_s + arquivo + u": "_s + f.errorString());
}

// The grid of the export as a document without page header: the captions and one
// row per account, amounts as numbers of two decimals.
TKVReportDocument documentoMensal(const QList<TBalanceteMensalLinhaExportada> &linhas)
{
    TKVReportDocument d;
    d.Name = u"Balancete Mensal"_s;
    TKVReportTable t;
    const QStringList &titulos = TBalanceteMensalExporta::Titulos();
    t.Columns = {TKVReportColumn::Text(titulos[0], 1.2), TKVReportColumn::Text(titulos[1], 4)};
    // Captions 2 to 5 are the four amounts; 0 and 1 are the text columns declared above.
    for (int i = 2; i < 6; ++i)
        t.Columns.push_back(TKVReportColumn::Number(titulos[i], 1.4));
    for (const TBalanceteMensalLinhaExportada &l : linhas) {
        QVariantList valores{l.Conta, l.Descricao};
        for (const TKVCurrency &v : valoresExportados(l))
            valores << v.ToDecimalText(2);
        t.AddRow(valores);
    }
    d.AddPart().Items.push_back(std::move(t));
    return d;
}

} // namespace

// The name carries no extension, since the format is chosen separately.
QString TBalanceteMensalExporta::NomeProposto() const { return u"Balancete-Mensal-"_s + m_id; }

const QStringList &TBalanceteMensalExporta::Titulos()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for callers that hold it.
    static const QStringList titulos = {
        u"Conta"_s, u"Descrição"_s, u"Saldo Inicial"_s, u"Débito"_s, u"Crédito"_s, u"Saldo Final"_s};
    return titulos;
}

QList<TBalanceteMensalLinhaExportada> TBalanceteMensalExporta::Linhas() const
{
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"SELECT conta, descricao, saldo_inicial, debito, credito, saldo_final FROM balancete_mensal"
        " WHERE competencia_mensal_id = :pcompetencia_mensal_id ORDER BY conta"_s,
        m_id);
    q->Open(u"ler o balancete mensal a exportar"_s);
    QList<TBalanceteMensalLinhaExportada> out;
    // The values fill the row by position, so their order must follow the fields of
    // TBalanceteMensalLinhaExportada. Debit and credit share a type, and swapping them would
    // compile unnoticed.
    for (; !q->Eof(); q->Next())
        out.append({q->FieldByName(u"conta"_s).toString().trimmed(),
                    q->FieldByName(u"descricao"_s).toString(),
                    QuadroValor::FromField(q->FieldByName(u"saldo_inicial"_s)),
                    QuadroValor::FromField(q->FieldByName(u"debito"_s)),
                    QuadroValor::FromField(q->FieldByName(u"credito"_s)),
                    QuadroValor::FromField(q->FieldByName(u"saldo_final"_s))});
    return out;
}

// The rows are read before the format is looked at, so a database error surfaces before any writer
// is called for the chosen file.
void TBalanceteMensalExporta::Exportar(TTipoExportacao tipo, const QString &arquivo) const
{
    const QList<TBalanceteMensalLinhaExportada> linhas = Linhas();
    switch (tipo) {
    case TTipoExportacao::Excel:
        KVReportExport::SaveXlsx(documentoMensal(linhas), arquivo);
        return;
    case TTipoExportacao::CSV:
        gravarCsvMensal(arquivo, textoCsvMensal(linhas));
        return;
    case TTipoExportacao::HTML:
        KVReportExport::SaveHtml(documentoMensal(linhas), arquivo);
        return;
    }
}
