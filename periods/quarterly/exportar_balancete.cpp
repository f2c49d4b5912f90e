/*
 * Turns the current quarter's trial-balance rows into a workbook, a ';'-separated text or an HTML
 * page. Exportar reads the rows once and hands them to one builder: the two text forms are built
 * whole in memory and share gravarTexto, while gravarPlanilha turns the rows into report bands for
 * the workbook writer. Titulos, valoresDe and the column widths have to keep the same column
 * order. Both ways of writing fill a second file and then put it in the place of the chosen one.
 */
#include "periods/quarterly/exportar_balancete.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/report/kv_report_blocks.h"
#include "framework/report/kv_report_xlsx_writer.h"
#include "framework/system/kv_exception.h"
#include "periods/quarterly/balancete_trimestral.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace ExportarBalancete {

namespace {

QList<TLinhaBalancete> linhasExportadas() { return BalanceteTrimestral::Carregar(TGrupoBalancete::Nenhum); }

// The four amounts in the order of the last four titles; the three formats loop over this list, so
// a change of order here moves the columns in all of them.
QList<TKVCurrency> valoresDe(const TLinhaBalancete &l) { return {l.SaldoAnterior, l.Debito, l.Credito, l.SaldoFinal}; }

QByteArray textoCSV(const QList<TLinhaBalancete> &linhas)
{
    QStringList saida{Titulos().join(u';')};
    for (const TLinhaBalancete &l : linhas) {
        // Only the two texts go through CampoTextoCSV. The amounts skip it, so a negative one gets
        // no apostrophe in front of its minus sign.
        QStringList campos{CampoTextoCSV(l.Conta), CampoTextoCSV(l.Descricao)};
        for (const TKVCurrency &v : valoresDe(l))
            campos << v.ToString(2);
        saida << campos.join(u';');
    }
    // The last line is closed with a line break as well; without rows the result is the title line
    // alone.
    return (saida.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

QByteArray textoHTML(const QList<TLinhaBalancete> &linhas)
{
    QString html = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Balancete</title></head><body>\n"
                   u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>"_s;
    for (const QString &t : Titulos())
        html += u"<th>"_s + t.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr>\n"_s;
    for (const TLinhaBalancete &l : linhas) {
        // Account and description are escaped so that a '<' or '&' in them shows as text and does
        // not break the table.
        html += u"<tr><td>"_s + l.Conta.toHtmlEscaped() + u"</td><td>"_s + l.Descricao.toHtmlEscaped() + u"</td>"_s;
        for (const TKVCurrency &v : valoresDe(l))
            html += u"<td align=\"right\">"_s + v.ToString(2) + u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    return (html + u"</table>\n</body></html>\n"_s).toUtf8();
}

void gravarTexto(const QString &arquivo, const QByteArray &conteudo)
{
    // QSaveFile writes a file beside it and renames it over the old one on commit.
    QSaveFile f(arquivo);
    // The chain stops at the first failure. A short write counts as one, and leaving without a
    // commit makes QSaveFile discard its file.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw EKVError(u"Não foi possível gravar o arquivo "_s + arquivo + u": "_s + f.errorString());
}

void gravarPlanilha(const QString &arquivo, const QList<TLinhaBalancete> &linhas)
{
    const double larguras[] = {70, 250, 80, 80, 80, 80};
    std::vector<TKVReportBand> bandas;
    TKVReportBand titulos;
    titulos.Kind = TKVReportBandKind::Captions;
    titulos.Table = 0;
    titulos.CaptionOf = 0;
    titulos.Bold = true;
    for (int i = 0; i < 6; ++i) {
        TKVReportCell c;
        c.Text = Titulos().at(i);
        c.Width = larguras[i];
        titulos.Cells.push_back(c);
    }
    bandas.push_back(titulos);
    for (const TLinhaBalancete &l : linhas) {
        TKVReportBand b;
        b.Kind = TKVReportBandKind::Row;
        b.Table = 0;
        TKVReportCell conta, descricao;
        conta.Text = l.Conta;
        conta.Width = larguras[0];
        descricao.Text = l.Descricao;
        descricao.Width = larguras[1];
        b.Cells = {conta, descricao};
        // Columns 0 and 1 are set above, so the amounts take widths 2 to 5; a fifth amount would
        // read past the six widths.
        int i = 2;
        for (const TKVCurrency &v : valoresDe(l)) {
            TKVReportCell c;
            c.Text = v.ToString(2);
            c.Number = v.Raw();
            c.Decimals = 2;
            c.Align = TKVReportAlign::Right;
            c.Width = larguras[i++];
            b.Cells.push_back(c);
        }
        bandas.push_back(b);
    }
    TKVXlsxWorkbookWriter writer;
    for (const TKVReportBlock &bloco : KVReportBlocks::Of(bandas))
        writer.AddBlock(bandas, bloco);
    // Written beside the chosen file, then renamed over it.
    const QFileInfo destino(arquivo);
    // Created in the target's own directory, because a rename cannot cross file systems.
    QTemporaryFile temporario(destino.absolutePath() + u"/."_s + destino.fileName() + u".XXXXXX"_s);
    if (!temporario.open())
        throw EKVError(u"Não foi possível gravar o arquivo "_s + arquivo + u": "_s + temporario.errorString());
    // Closed so that the writer can fill the file by name; auto-remove stays on until the end and
    // deletes it if an exception leaves the function.
    temporario.close();
    writer.Save(temporario.fileName());
    // The scratch file is private; the workbook gets the permissions of the file it
    // replaces, or those of a new file.
    temporario.setPermissions(destino.exists() ? QFile::permissions(arquivo)
                                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // QFile::rename refuses an existing target, whereas the POSIX call replaces it in one step.
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0)
        throw EKVError(u"Não foi possível gravar o arquivo "_s + arquivo);
    temporario.setAutoRemove(false);
}

} // namespace

QString NomeProposto()
{
    return u"Balancete-"_s + QuadroValor::OperadoraAtual() + u"-"_s + QuadroValor::TrimestreAtual();
}

namespace {

// The save dialog of each type.
struct TDialogoExportacao {
    QString Titulo, Filtro, Extensao;
};

// The entries are static, so the returned reference stays valid; a type other than Excel or CSV
// falls to the HTML entry.
const TDialogoExportacao &dialogoDe(TTipoExportacao tipo)
{
    static const TDialogoExportacao excel{u"Exportar Balancete - Excel"_s, u"Excel|*.xlsx"_s, u"xlsx"_s};
    static const TDialogoExportacao csv{
        u"Exportar Balancete - CSV"_s, u"CSV (separado por ponto-vírgula)|*.csv"_s, u"csv"_s};
    static const TDialogoExportacao html{u"Exportar Balancete - HTML"_s, u"Página Web|*.html"_s, u"html"_s};
    return tipo == TTipoExportacao::Excel ? excel : tipo == TTipoExportacao::CSV ? csv : html;
}

} // namespace

QString TituloDialogo(TTipoExportacao tipo) { return dialogoDe(tipo).Titulo; }
QString Filtro(TTipoExportacao tipo) { return dialogoDe(tipo).Filtro; }
QString Extensao(TTipoExportacao tipo) { return dialogoDe(tipo).Extensao; }

const QStringList &Titulos()
{
    static const QStringList titulos = {
        u"Código"_s, u"Descrição"_s, u"Saldo Anterior"_s, u"Débito"_s, u"Crédito"_s, u"Saldo Final"_s};
    return titulos;
}

QString CampoTextoCSV(const QString &texto)
{
    QString t = texto;
    t.remove(u';');
    t.remove(u'"');
    // Removal and trimming come before the test below, since they can bring a formula sign to the
    // front: the text ;"=1 turns into =1 and is written '=1.
    t = t.trimmed();
    // An apostrophe of the text's own is guarded too, so that the import takes back
    // only the one written here.
    if (!t.isEmpty() && QStringView(u"=+-@'").contains(t.front()))
        t.prepend(u'\'');
    return t;
}

void Exportar(TTipoExportacao tipo, const QString &arquivo)
{
    // Read before a file is opened, so an error while loading leaves the target untouched.
    const QList<TLinhaBalancete> linhas = linhasExportadas();
    switch (tipo) {
    case TTipoExportacao::Excel:
        gravarPlanilha(arquivo, linhas);
        return;
    case TTipoExportacao::CSV:
        gravarTexto(arquivo, textoCSV(linhas));
        return;
    case TTipoExportacao::HTML:
        gravarTexto(arquivo, textoHTML(linhas));
        return;
    }
}

} // namespace ExportarBalancete
