/*
 * Describes the current financial service, makes its request on demand and reads its answer. The
 * request is three stretches in a row: an opening and a closing built once by the constructor, and
 * between them base64 whose length is known beforehand but whose characters are encoded anew for
 * each read. Reads keep no state, so a stretch can be read again and gives the same bytes.
 */
#include "transmission/soap/zq_wsdiops_financeiro2024.h"

#include "framework/system/kv_exception.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ZQWSDIOPSFinanceiro2024 {

namespace {

constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Groups of 3 bytes (4 characters) encoded at a time.
constexpr qint64 kGrupos = 4096;

// Standard base64 with padding of n bytes (the last group may be short) into 4 * ceil(n / 3) characters.
void codificar(const unsigned char *in, qint64 n, char *out)
{
    for (qint64 i = 0; i < n; i += 3) {
        const unsigned v = unsigned(in[i]) << 16 | (i + 1 < n ? unsigned(in[i + 1]) << 8 : 0u) |
                           (i + 2 < n ? unsigned(in[i + 2]) : 0u);
        *out++ = kAlfabeto[(v >> 18) & 63];
        *out++ = kAlfabeto[(v >> 12) & 63];
        *out++ = i + 1 < n ? kAlfabeto[(v >> 6) & 63] : '=';
        *out++ = i + 2 < n ? kAlfabeto[v & 63] : '=';
    }
}

// Copies what of the bytes lies from position on; how many.
qint64 copiar(const QByteArray &bytes, qint64 position, char *data, qint64 max)
{
    const qint64 n = qBound<qint64>(0, bytes.size() - position, max);
    if (n > 0)
        std::memcpy(data, bytes.constData() + position, size_t(n));
    return n;
}

} // namespace

TZQWSDIOPSServico Servico()
{
    return {QStringLiteral("/diops/financeiro/v2024/service"),
            QStringLiteral("wsdl"),
            QStringLiteral("DiopsFinanceiroWSService"),
            QStringLiteral("DiopsFinanceiroWSPort"),
            QStringLiteral("enviar")};
}

// The members are initialised in the order the class declares them, so m_arquivo must stay first:
// the closing takes its hash and m_base64 its size. A filing of 4 bytes gives (4 + 2) / 3 * 4 = 8
// characters, padding included.
TRequisicao::TRequisicao(TZQWSDIOPSArquivo arquivo, const QString &usuario)
    : m_arquivo(std::move(arquivo)),
      m_inicio(ZQWSDIOPS::InicioDoEnvelope() + QByteArrayLiteral("<ns:enviar xmlns:ns=\"") +
               ZQWSDIOPS::FinancialServiceNamespace().toHtmlEscaped().toUtf8() + QByteArrayLiteral("\"><diops>")),
      m_fim(QByteArrayLiteral("</diops><hash>") + m_arquivo.Hash().toUtf8() + QByteArrayLiteral("</hash><usuario>") +
            usuario.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</usuario></ns:enviar>") +
            ZQWSDIOPS::FimDoEnvelope()),
      m_base64((m_arquivo.Tamanho() + 2) / 3 * 4)
{
}

qint64 TRequisicao::Size() const { return m_inicio.size() + m_base64 + m_fim.size(); }

qint64 TRequisicao::Read(qint64 position, char *data, qint64 max) const
{
    qint64 feito = 0;
    if (position < m_inicio.size())
        feito += copiar(m_inicio, position, data, max);
    // Negative while the opening still has bytes to give, which happens when max ran out inside
    // it; the same holds for fim and the base64 below.
    const qint64 base64 = position + feito - m_inicio.size();
    if (feito < max && base64 >= 0 && base64 < m_base64)
        feito += lerBase64(base64, data + feito, max - feito);
    const qint64 fim = position + feito - m_inicio.size() - m_base64;
    if (feito < max && fim >= 0)
        feito += copiar(m_fim, fim, data + feito, max - feito);
    return feito;
}

// Encoding can only start at a group of 3 bytes, so a read starting inside a group encodes it
// whole and drops the characters before position. With position 6 and max 5: grupo 1, pular 2,
// grupos 2, so up to 6 bytes are read from byte 3 and the first 2 characters are skipped.
qint64 TRequisicao::lerBase64(qint64 position, char *data, qint64 max) const
{
    std::array<unsigned char, 3 * kGrupos> entrada;
    std::array<char, 4 * kGrupos> saida;
    qint64 feito = 0;
    while (feito < max && position + feito < m_base64) {
        const qint64 atual = position + feito;
        const qint64 grupo = atual / 4;
        const qint64 pular = atual % 4;
        const qint64 grupos = std::min(kGrupos, (pular + (max - feito) + 3) / 4);
        // Short only at the end of the filing, so "=" never lands in the middle of the base64.
        const qint64 bytes = std::min(3 * grupos, m_arquivo.Tamanho() - 3 * grupo);
        const qint64 lidos = m_arquivo.Ler(3 * grupo, reinterpret_cast<char *>(entrada.data()), bytes);
        codificar(entrada.data(), lidos, saida.data());
        const qint64 caracteres = (lidos + 2) / 3 * 4;
        const qint64 n = std::min(caracteres - pular, max - feito);
        // Without progress the loop would never end.
        if (n <= 0)
            break;
        std::memcpy(data + feito, saida.data() + pular, size_t(n));
        feito += n;
    }
    return feito;
}

QByteArray TRequisicao::Bytes() const
{
    QByteArray bytes(Size(), Qt::Uninitialized);
    bytes.resize(Read(0, bytes.data(), bytes.size()));
    return bytes;
}

QString LerResposta(const QByteArray &reply)
{
    const QDomElement body = ZQWSDIOPS::CorpoDaResposta(ZQWSDIOPS::LerEnvelope(reply));
    const QDomElement result = ZQWSDIOPS::Filho(body, QStringLiteral("result"));
    // A missing "result" raises; one that is present but empty returns an empty text.
    if (result.isNull())
        throw EKVError(QStringLiteral("A resposta do servidor não contém o resultado do envio."));
    return result.text();
}

} // namespace ZQWSDIOPSFinanceiro2024
