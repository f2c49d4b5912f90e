#include "transmission/soap/zq_wsdiops_arquivo.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A byte read as ISO-8859-1 that Windows-1252 can carry: all but most of 0x80-0x9F.
const std::array<bool, 256> &codificaveis()
{
    static const std::array<bool, 256> tabela = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = KVAnsi::CanEncode(QString(QChar(char16_t(b))));
        return t;
    }();
    return tabela;
}

// Blanks and control characters, which the text's trim removes at both ends.
bool aparavel(char c) { return static_cast<unsigned char>(c) <= 0x20; }

} // namespace

QString TZQWSDIOPSArquivo::TextoNaoCodificavel()
{
    return QStringLiteral("O arquivo XML contém caracteres que não existem no código de página Windows-1252 "
                          "e não pode ser enviado sem perdê-los.");
}

TZQWSDIOPSArquivo TZQWSDIOPSArquivo::DosPedacos(const QList<QByteArray> &pedacos) { return dasPartes(pedacos, true); }

TZQWSDIOPSArquivo TZQWSDIOPSArquivo::DoTexto(const QString &texto)
{
    // Each character the codec can carry is one byte, and only the trimmed ones are
    // bytes up to 0x20: trimming the bytes trims the text.
    if (!KVAnsi::CanEncode(texto))
        throw EKVError(TextoNaoCodificavel());
    return dasPartes({KVAnsi::Encode(texto)}, false);
}

TZQWSDIOPSArquivo TZQWSDIOPSArquivo::dasPartes(const QList<QByteArray> &pedacos, bool conferir)
{
    TZQWSDIOPSArquivo arquivo;
    for (const QByteArray &pedaco : pedacos)
        if (!pedaco.isEmpty())
            arquivo.m_partes.push_back({pedaco, 0, pedaco.size(), 0});
    std::vector<TParte> &partes = arquivo.m_partes;
    // The blanks at the start, then those at the end, may span pieces.
    while (!partes.empty()) {
        TParte &p = partes.front();
        while (p.Tamanho > 0 && aparavel(p.Pedaco.at(p.Inicio))) {
            ++p.Inicio;
            --p.Tamanho;
        }
        if (p.Tamanho > 0)
            break;
        partes.erase(partes.begin());
    }
    while (!partes.empty()) {
        TParte &p = partes.back();
        while (p.Tamanho > 0 && aparavel(p.Pedaco.at(p.Inicio + p.Tamanho - 1)))
            --p.Tamanho;
        if (p.Tamanho > 0)
            break;
        partes.pop_back();
    }

    const std::array<bool, 256> &validos = codificaveis();
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    std::array<char, 16384> ascii;
    for (TParte &p : partes) {
        p.Posicao = arquivo.m_tamanho;
        arquivo.m_tamanho += p.Tamanho;
        const char *dados = p.Pedaco.constData() + p.Inicio;
        for (qsizetype feito = 0; feito < p.Tamanho;) {
            const qsizetype n = std::min<qsizetype>(qsizetype(ascii.size()), p.Tamanho - feito);
            for (qsizetype i = 0; i < n; ++i) {
                const auto b = static_cast<unsigned char>(dados[feito + i]);
                if (conferir && !validos[b])
                    throw EKVError(TextoNaoCodificavel());
                ascii[size_t(i)] = b < 0x80 ? char(b) : '?';
            }
            sha1.addData(QByteArrayView(ascii.data(), n));
            feito += n;
        }
    }
    arquivo.m_hash = QString::fromLatin1(sha1.result().toHex().toUpper());
    return arquivo;
}

qint64 TZQWSDIOPSArquivo::Ler(qint64 posicao, char *destino, qint64 max) const
{
    if (posicao < 0 || posicao >= m_tamanho || max <= 0)
        return 0;
    // The piece holding posicao: the last whose first byte is not past it.
    auto p = std::upper_bound(
        m_partes.begin(), m_partes.end(), posicao, [](qint64 pos, const TParte &parte) { return pos < parte.Posicao; });
    --p;
    qint64 copiados = 0;
    for (; p != m_partes.end() && copiados < max; ++p) {
        const qint64 dentro = posicao + copiados - p->Posicao;
        const qint64 n = std::min<qint64>(p->Tamanho - dentro, max - copiados);
        std::memcpy(destino + copiados, p->Pedaco.constData() + p->Inicio + dentro, size_t(n));
        copiados += n;
    }
    return copiados;
}

QByteArray TZQWSDIOPSArquivo::Bytes() const
{
    QByteArray bytes(m_tamanho, Qt::Uninitialized);
    Ler(0, bytes.data(), m_tamanho);
    return bytes;
}
