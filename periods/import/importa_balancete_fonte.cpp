/*
 * Reads a trial balance from a text file, a workbook or a filed XML and hands it on as raw texts,
 * without interpreting any amount. Text and workbook are returned whole as lists, while XML
 * entries go one by one to the caller's callback. For XML, the period found in the file chooses
 * between two registered readers, and a check handed to the reader compares the file's
 * identification with the expected one. Failures to open or read a text file and mismatches of
 * identification leave as EKVError with a message for the user.
 */
#include "periods/import/importa_balancete_fonte.h"

#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/system/kv_text_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "periods/periods_xml_services.h"

#include <QFile>

namespace ImportaBalanceteFonte {

namespace {

constexpr int CamposLinha = 6;

// A line break at the very end closes the last line and opens none.
QStringList linhas(const QString &texto)
{
    QStringList out;
    QString atual;
    // Tells whether characters have arrived since the last break: "A\n\nB" gives A, an empty line
    // and B, while "A\n" gives A alone.
    bool aberta = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break; taken as two, it would put a blank line after each line
            // and shift the position of those below.
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out.append(atual);
            atual.clear();
            aberta = false;
        } else {
            atual += c;
            aberta = true;
        }
    }
    if (aberta)
        out.append(atual);
    return out;
}

QStringList camposXML(const PeriodsXmlServices::TLinhaBalanceteXML &l, const QString &descricao)
{
    // This is the six-field order shared with the other sources; swapping two fields would still
    // compile, since all are texts.
    return {l.Conta, descricao, l.SaldoAnterior, l.Debitos, l.Creditos, l.SaldoFinal};
}

QString trimestre(const QString &periodo) { return KVString::FormatMask(periodo, TFormatMask::fmTrimestre); }

} // namespace

QStringList LerTexto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível abrir o arquivo, verifique se o mesmo não está em uso !") +
                       KVEnvironment::NewLine() + f.errorString());
    const QByteArray bytes = f.readAll();
    // readAll has no error result of its own, so without this test a failed read could pass for a
    // short or empty file.
    if (f.error() != QFileDevice::NoError)
        throw EKVError(QStringLiteral("Não foi possível abrir o arquivo, verifique se o mesmo não está em uso !") +
                       KVEnvironment::NewLine() + f.errorString());
    return linhas(KVTextCodec::Decode(bytes));
}

QList<QStringList> LerPlanilha(const QString &arquivo)
{
    QList<TKVSheetRow> folha;
    try {
        folha = KVSpreadsheet::ReadFirstSheet(arquivo);
    } catch (const EKVError &e) {
        throw EKVError(QStringLiteral("Linha:0") + KVEnvironment::NewLine(2) + e.message());
    }
    QList<QStringList> out;
    out.reserve(folha.size());
    for (const TKVSheetRow &row : folha) {
        QStringList campos;
        bool algum = false;
        for (int c = 0; c < CamposLinha; ++c) {
            campos.append(KVSpreadsheet::CellText(row, c));
            // The size test comes before at(), since a row may hold fewer than six cells. A row
            // with data only from the seventh cell on counts as empty.
            algum = algum || (c < row.size() && !row.at(c).IsEmpty());
        }
        // An empty row reads as a blank line of a text file: the import names
        // it, and the rows below it are read.
        out.append(algum ? campos : QStringList());
    }
    return out;
}

void LerXML(const QString &arquivo,
            const TIdentificacaoEsperada &esperada,
            const std::function<void(const TLinhaXML &)> &linha)
{
    using namespace PeriodsXmlServices;
    const QString nl = KVEnvironment::NewLine();
    const QString periodoArquivo = KVServiceRegistry::Get(GetTrimestreFromXML)(arquivo);
    // Comparing texts follows time order because year and quarter have a fixed width: 201504 still
    // takes the second reader below, 201601 this one.
    if (periodoArquivo > QStringLiteral("201504")) {
        const auto conferir = [&](const TIdentificacaoXML &b) {
            // The kind of file is tested first, so registration and period are compared only for a
            // financial XML.
            if (!b.Financeiro)
                throw EKVError(QStringLiteral("O Arquivo informado não é um XML válido "));
            if (b.Registro != esperada.OperadoraID)
                throw EKVError(
                    QStringLiteral("O registro da operadora que consta no arquivo XML é diferente da Selecionada.") +
                    KVEnvironment::NewLine(2) + QStringLiteral("Selecionada: ") + esperada.OperadoraID + nl +
                    QStringLiteral("Arquivo XML: ") + b.Registro);
            if (b.Periodo != esperada.Competencia)
                throw EKVError(
                    QStringLiteral("A competência que consta no arquivo XML é diferente da que está selecionada.") +
                    KVEnvironment::NewLine(2) + QStringLiteral("Selecionada: ") + trimestre(esperada.Competencia) + nl +
                    QStringLiteral("Arquivo XML: ") + trimestre(b.Periodo));
        };
        KVServiceRegistry::Get(LerBalancete2016)(arquivo, esperada.Mensal, conferir, [&](const TLinhaBalanceteXML &l) {
            // The description comes from the caller's chart, not from the entry. Without a lookup
            // function it is "?", which also avoids calling an empty std::function, as that would
            // throw.
            linha({camposXML(l, esperada.DescricaoPadrao ? esperada.DescricaoPadrao(l.Conta) : QStringLiteral("?")),
                   l.Linha});
        });
        return;
    }
    const auto conferir = [&](const TIdentificacaoXML &b) {
        if (!b.Financeiro)
            throw EKVError(QStringLiteral("O Arquivo informado não é um XML válido: ") + nl);
        if (b.Registro != esperada.OperadoraID)
            throw EKVError(QStringLiteral("O registro da operadora que consta no XML é diferente da ativa.") + nl +
                           QStringLiteral("Ativa: ") + esperada.OperadoraID + nl + QStringLiteral("Arquivo XML: ") +
                           b.Registro);
        if (b.Periodo != esperada.Competencia)
            throw EKVError(QStringLiteral("O Trimestre que consta no XML é diferente do ativo.") + nl +
                           QStringLiteral("Ativo: ") + trimestre(esperada.Competencia) + nl +
                           QStringLiteral("Arquivo XML: ") + trimestre(b.Periodo));
    };
    // Here the entry's own description is passed on and DescricaoPadrao is not used.
    KVServiceRegistry::Get(LerBalancete)(arquivo, esperada.Mensal, conferir, [&](const TLinhaBalanceteXML &l) {
        linha({camposXML(l, l.Descricao), l.Linha});
    });
}

} // namespace ImportaBalanceteFonte
