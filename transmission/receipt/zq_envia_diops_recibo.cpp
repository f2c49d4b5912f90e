/*
 * Builds the HTML receipt of a send, names it, saves it and reads it back. TextoRecibo is the
 * state in between: GerarTextoRecibo() or LerArquivo() fills it and SalvarArquivo() writes it out,
 * so one of the first two has to run before a save. The receipts lie in "Recibo" under the receipt
 * folder, and CriarSubpastas() prepares the folders. Failures differ by method: reading a receipt
 * and extracting images raise EKVError, while saving returns false.
 */
#include "transmission/receipt/zq_envia_diops_recibo.h"

#include "framework/files/kv_atomic_file.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// Every character Windows-1252 cannot hold as its character reference ("≠" as
// "&#8800;"), so that the receipt keeps what the regulator wrote to the letter.
QString referenciasForaDoAnsi(const QString &text)
{
    // The usual text fits the code page and goes back as it is; the character-by-character pass
    // runs only when something does not fit.
    if (KVAnsi::CanEncode(text))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond U+FFFF takes two QChars and must become one reference: the pair D83D
        // DE00 gives "&#128512;". The extra step of i skips the second half, which would otherwise
        // be written again by itself.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (KVAnsi::CanEncode(QString(c)))
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(c.unicode());
    }
    return out;
}

// Reply and error arrive as free text from the server: shown as text, line breaks kept.
QString textoHtml(const QString &text)
{
    // Escaping has to come before the line breaks are replaced, or the inserted <BR /> tags would
    // be escaped and show as text.
    QString escaped = text.toHtmlEscaped();
    // CRLF is replaced before the single characters; otherwise each CRLF would turn into two
    // breaks.
    escaped.replace(QLatin1String("\r\n"), QLatin1String("<BR />"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("<BR />"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<BR />"));
    // Done last, since escaping afterwards would turn the "&" of "&#8800;" into "&amp;" and the
    // reader would see the code instead of the character.
    return referenciasForaDoAnsi(escaped);
}

// What a protocol text may put into a file name: no separators, no control or
// reserved characters, no blanks at either end (the server sends the protocol with a
// leading blank), a bounded length.
QString protocoloParaArquivo(const QString &protocolo)
{
    static const QString reserved = QStringLiteral("/\\<>:\"|?*");
    QString name;
    for (const QChar c : protocolo) {
        // Characters are dropped, not replaced: " 12/34" becomes " 1234" here and "1234" after the
        // trim. Two protocols that differ only in dropped characters therefore share a name.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c) || c.isSurrogate())
            continue;
        name += c;
    }
    // Trimmed a second time because the cut at 80 may leave a blank at the end.
    name = name.trimmed().left(80).trimmed();
    // With nothing usable left, the time down to the millisecond stands in, so that receipts
    // without a protocol do not all get the same name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
    return name;
}

} // namespace

bool TZQEnviaDIOPSRecibo::CriarSubpastas(const QString &pastaRecibo)
{
    // The receipts name the operator and what it filed: the folders made here are the
    // user's only.
    TKVDirectory::NewOwnerOnlyFolder(QDir(pastaRecibo).filePath(QStringLiteral("Recibo/Imagens")));
    return true;
}

void TZQEnviaDIOPSRecibo::ExtrairImagens(const QString &pastaRecibo)
{
    CriarSubpastas(pastaRecibo);
    // Pairs each built-in image with the relative name that the receipt's IMG tags use, so page
    // and extracted files agree.
    const struct {
        const char *resource;
        QString file;
    } images[] = {{":/recibo/KV_PRINT16", ImagemImprimir()}, {":/recibo/LOGOANS", ImagemLogo()}};
    for (const auto &image : images) {
        const QString target = QDir(pastaRecibo).filePath(QStringLiteral("Recibo/") + image.file);
        // An image already there is kept and not refreshed, even if its content differs from the
        // built-in one.
        if (QFileInfo::exists(target))
            continue;
        QFile source(QString::fromLatin1(image.resource));
        // The message shows the resource name without its first nine characters, the prefix
        // ":/recibo/".
        if (!source.open(QIODevice::ReadOnly))
            throw EKVError(QStringLiteral("A imagem do recibo \"") + QString::fromLatin1(image.resource).mid(9) +
                           QStringLiteral("\" não está nos recursos do programa."));
        const QByteArray bytes = source.readAll();
        TKVAtomicFile out(target);
        if (!out.Open() || !out.Write(bytes.constData(), bytes.size()) || !out.Commit())
            throw EKVError(QStringLiteral("Não foi possível gravar a imagem do recibo ") +
                           QDir::toNativeSeparators(target) + QStringLiteral(".\r\n") + out.ErrorText());
    }
}

// Only fills TextoRecibo; nothing is written to disk. The receipt number comes from the request's
// Protocolo, not from the response, so it must be set there beforehand. Request and response texts
// go through textoHtml(), because a "<" in a company name or a reply would otherwise be read as
// markup.
void TZQEnviaDIOPSRecibo::GerarTextoRecibo(const TZQEnviaDIOPSRequest &request, const TZQEnviaDIOPSResponse &response)
{
    // The page declares the encoding it is saved in, and every element is closed where
    // it opened, so that a browser, a strict parser and the receipt window read the
    // same receipt.
    const QString rotulo = ZQEnviaDIOPSTypes::Rotulo(request.TipoXML);
    // An opening tag without its end: each use needs its own </FONT>, once after the header and
    // error lines and once inside the reply's table cell.
    const QString fonte = QStringLiteral("<FONT FACE=\"Courier New\" SIZE=\"2\" COLOR=\"#000000\">");
    QStringList lines;
    lines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
          << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\" />")
          << QStringLiteral("<TITLE>Recibo de DIOPS ") + rotulo + QStringLiteral(" - ANS</TITLE>")
          << QStringLiteral("</HEAD>") << QStringLiteral("<BODY>")
          << QStringLiteral("<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"10\" CELLSPACING=\"5\"> "
                            "<TR><TD><IMG SRC=\"") +
                 ImagemLogo() +
                 QStringLiteral("\" ALT=\"\" /></TD><TD ALIGN=\"CENTER\"><FONT FACE=\"Verdana\" SIZE=\"5\" "
                                "COLOR=\"teal\"><B> Recibo de DIOPS ") +
                 rotulo + QStringLiteral(" </B></FONT></TD></TR></TABLE>")
          << fonte + QStringLiteral(" <BR />")
          << QStringLiteral(" Número do Recibo: ") + textoHtml(request.Protocolo) + QStringLiteral(" <BR />")
          << QStringLiteral(" Empresa: ") + textoHtml(request.RazaoSocial) + QStringLiteral(" <BR />")
          << QStringLiteral(" Registro ANS: ") + textoHtml(request.RegistroANS) + QStringLiteral(" <BR />")
          << QStringLiteral("<BR /><BR />");
    // The heading for blocking errors appears only when there is text to put under it; a blank
    // error counts as none.
    if (!response.ErroProcessamento.trimmed().isEmpty())
        lines << QStringLiteral("<BR /> Batimentos impeditivos: <BR />")
              << QStringLiteral(" ") + textoHtml(response.ErroProcessamento);
    lines << QStringLiteral("</FONT>")
          << QStringLiteral("<TABLE BORDER=\"0\" WIDTH=\"100%\" CELLPADDING=\"1\" CELLSPACING=\"0\">")
          << QStringLiteral("<TR>")
          << QStringLiteral("<TD>") + fonte + textoHtml(response.Retorno) + QStringLiteral(" </FONT></TD>")
          << QStringLiteral("</TR>") << QStringLiteral("</TABLE>")
          << QStringLiteral("<P><A HREF=\"javascript:window.print();\"><IMG SRC=\"") + ImagemImprimir() +
                 QStringLiteral("\" ALT=\"Imprimir Recibo\" BORDER=\"0\" /></A></P>")
          << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    TextoRecibo = lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QString TZQEnviaDIOPSRecibo::GerarNomeArquivoRecibo(const TZQEnviaDIOPSRequest &request)
{
    // Type and protocol make up the name, so the same protocol sent again under the same type
    // leads to the same file.
    return QDir(request.PastaRecibo)
        .filePath(QStringLiteral("Recibo/RECIBO_ANS_") + ZQEnviaDIOPSTypes::TipoArquivo(request.TipoXML) +
                  QLatin1Char('_') + protocoloParaArquivo(request.Protocolo) + QStringLiteral(".HTML"));
}

QString TZQEnviaDIOPSRecibo::ProtocoloParaArquivo(const QString &protocolo) { return protocoloParaArquivo(protocolo); }

bool TZQEnviaDIOPSRecibo::SalvarArquivo(const QString &nomeArquivo)
{
    // Written whole or not at all, readable and writable by the user only; in
    // Windows-1252, what it cannot hold as character references, never as "?".
    TKVAtomicFile file(nomeArquivo);
    // The parts that came through textoHtml() already hold references, which are plain ASCII and
    // pass unchanged. This second pass covers the rest of the text, including one loaded by
    // LerArquivo().
    const QByteArray bytes = KVAnsi::Encode(referenciasForaDoAnsi(TextoRecibo));
    // The steps stop at the first failure, and only a successful commit gives true; the caller has
    // to look at the result to notice a receipt that was not saved.
    return file.Open() && file.Write(bytes.constData(), bytes.size()) && file.Commit();
}

bool TZQEnviaDIOPSRecibo::LerArquivo(const QString &nomeArquivo)
{
    QFile file(nomeArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível ler o arquivo ") + QDir::toNativeSeparators(nomeArquivo) +
                       QStringLiteral(": ") + file.errorString());
    TextoRecibo = DecodificarTexto(file.readAll());
    return true;
}

QString TZQEnviaDIOPSRecibo::ObterUltimoArquivoGerado(const QString &pastaRecibo, TTipoXML tipoXML)
{
    // Relies on the declaration order of TTipoXML: a new financial type must lie between these two
    // values, or its receipts are looked for as registration ones.
    const bool financeiro = tipoXML >= XMLFinanceiroAte2015 && tipoXML <= XMLFinanceiro2018;
    // The underscores on both sides match the name pattern of GerarNomeArquivoRecibo(), where the
    // kind stands between two of them.
    const QString palavra = QLatin1Char('_') + QLatin1String(financeiro ? "FINANCEIRO" : "CADASTRAL") +
                            QLatin1Char('_');
    const QDir dir(QDir(pastaRecibo).filePath(QStringLiteral("Recibo")));
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Compared in upper case, so a file ending in ".html" is found too; the list keeps the
        // name as it is on disk.
        const QString upper = name.toUpper();
        if (upper.contains(palavra) && upper.endsWith(QLatin1String(".HTML")))
            names << name;
    }
    if (names.isEmpty())
        return QString();
    // Orders by name without regard to case; file dates play no part in which receipt counts as
    // the last.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return dir.filePath(names.last());
}

QString TZQEnviaDIOPSRecibo::DecodificarTexto(const QByteArray &bytes)
{
    // The byte order mark decides the encoding, and its three bytes are cut off so that they do
    // not show up as a character in the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // FF FE means the low byte comes first and FE FF the high byte first; the two mark bytes are
    // skipped before decoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    // Without a mark the bytes are taken as Windows-1252, which is what SalvarArquivo() writes, so
    // saved receipts read back correctly. UTF-8 without a mark is not detected.
    return KVAnsi::Decode(bytes);
}
