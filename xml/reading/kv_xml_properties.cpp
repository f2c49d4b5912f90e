#include "xml/reading/kv_xml_properties.h"

#include "framework/data/kv_data_query.h"
#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_node.h"

#include <QLocale>
#include <charconv>
#include <limits>
#include <optional>

namespace KVXMLMapeamento {

namespace {

// The plain form a filing writes its amounts in — an optional minus, digits, and at
// most one "." or "," followed by digits, with blanks around — read without the
// locale: the value is the nearest double, as the locale's reading gives it. Any
// other text goes through the locale's rules below.
std::optional<double> valorDoubleSimples(QStringView texto)
{
    const QStringView limpo = texto.trimmed();
    constexpr qsizetype maximo = 64;
    if (limpo.isEmpty() || limpo.size() > maximo)
        return std::nullopt;
    char bytes[maximo];
    qsizetype i = 0;
    if (limpo.front() == u'-')
        bytes[i++] = '-';
    const auto digitos = [&] {
        const qsizetype inicio = i;
        while (i < limpo.size() && limpo[i] >= u'0' && limpo[i] <= u'9') {
            bytes[i] = static_cast<char>(limpo[i].unicode());
            ++i;
        }
        return i > inicio;
    };
    if (!digitos())
        return std::nullopt;
    if (i < limpo.size() && (limpo[i] == u'.' || limpo[i] == u',')) {
        bytes[i++] = '.';
        if (!digitos())
            return std::nullopt;
    }
    if (i != limpo.size())
        return std::nullopt;
    double valor = 0;
    const std::from_chars_result lido = std::from_chars(bytes, bytes + i, valor);
    if (lido.ec != std::errc() || lido.ptr != bytes + i)
        return std::nullopt;
    return valor;
}

} // namespace

double ValorDouble(const QString &texto)
{
    if (const std::optional<double> simples = valorDoubleSimples(texto))
        return *simples;
    QString t = texto;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    // Brazilian number form without group marks: "1234,5". Blanks around the number
    // are accepted as the platform's conversion does; a blank text is not a number.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString limpo = t.trimmed();
    double valor = 0;
    if (!limpo.isEmpty() && !limpo.contains(QLatin1Char(' ')))
        valor = brasil.toDouble(limpo, &ok);
    if (ok && limpo.count(QLatin1Char(',')) <= 1) {
        // A thousands mark is not a number here: "1,234,5" came from "1.234.5".
        return valor;
    }
    throw EKVError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
}

namespace {

// The form a filing writes its amounts in: an optional minus, digits and at most one
// "." followed by digits, nothing around. ValorDouble takes every such text, and the
// decimal reading gives its exact value.
bool formaDecimal(QStringView texto)
{
    const char16_t *c = texto.utf16();
    const char16_t *fim = c + texto.size();
    if (c != fim && *c == u'-')
        ++c;
    const auto digitos = [&] {
        const char16_t *inicio = c;
        while (c != fim && *c >= u'0' && *c <= u'9')
            ++c;
        return c != inicio;
    };
    if (!digitos())
        return false;
    if (c != fim && *c == u'.') {
        ++c;
        if (!digitos())
            return false;
    }
    return c == fim;
}

} // namespace

TKVCurrency ValorMontante(const QString &texto)
{
    // A text in the filing's own form is read once, by the decimal reading, when it has
    // at most four decimals and fits the amount's range.
    TKVCurrency exato;
    if (formaDecimal(texto) && TKVCurrency::TryParseDecimal(texto, exato))
        return exato;
    // The same texts are numbers as for ValorDouble, and the same raise.
    const std::optional<double> simples = valorDoubleSimples(texto);
    const double binario = simples ? *simples : ValorDouble(texto);
    QString decimal = texto.trimmed();
    decimal.replace(QLatin1Char(','), QLatin1Char('.'));
    QString arredondado;
    TKVCurrency valor;
    if (KVData::RoundDecimalText(decimal, 4, arredondado) && TKVCurrency::TryParseDecimal(arredondado, valor))
        return valor;
    // A form only the locale's reading knows: its number, rounded once (raises beyond the range).
    return TKVCurrency::FromDouble(binario);
}

qint64 ValorInteiro(const QString &texto, bool vazioZero)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty() && vazioZero)
        return 0;
    bool ok = false;
    const qint64 valor = limpo.toLongLong(&ok);
    if (!ok)
        throw EKVError(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return valor;
}

namespace {

int valorInt(const QString &texto, bool vazioZero)
{
    const qint64 valor = ValorInteiro(texto, vazioZero);
    if (valor < std::numeric_limits<int>::min() || valor > std::numeric_limits<int>::max())
        throw EKVError(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return static_cast<int>(valor);
}

void atribuir(TKVValor &alvo, const QString &texto, TKVVarianteMapeamento variante)
{
    const bool cadastral = variante == TKVVarianteMapeamento::Cadastral;
    std::visit(
        [&](auto &&p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, QString *>) {
                *p = texto;
            } else if constexpr (std::is_same_v<T, int *>) {
                *p = valorInt(texto, cadastral);
            } else if constexpr (std::is_same_v<T, qint64 *>) {
                // Only the registration reader converts 64-bit whole numbers.
                if (cadastral)
                    *p = ValorInteiro(texto, true);
            } else if constexpr (std::is_same_v<T, TKVMontante>) {
                *p.Valor = ValorMontante(texto);
            } else if constexpr (std::is_same_v<T, TKVDouble>) {
                *p.Valor = ValorDouble(texto);
            } else if constexpr (std::is_same_v<T, TKVData>) {
                if (texto.isEmpty() && !cadastral)
                    return;
                *p.Valor = KVDate::XMLDateToDate(texto);
            }
        },
        alvo);
}

} // namespace

namespace {

bool soAscii(QStringView texto)
{
    for (const QChar c : texto)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t maiusculaAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }

// The two names are equal in upper case. Both in ASCII (every name a filing uses),
// they are compared in place; otherwise through the full case mapping.
bool mesmaChave(QStringView chave, const QString &nome)
{
    if (!soAscii(chave) || !soAscii(nome))
        return chave.toString().toUpper() == nome.toUpper();
    if (chave.size() != nome.size())
        return false;
    for (qsizetype i = 0; i < chave.size(); ++i)
        if (maiusculaAscii(chave[i].unicode()) != maiusculaAscii(nome[i].unicode()))
            return false;
    return true;
}

} // namespace

void PreencherObjeto(TKVPublicado &obj, const TKVXMLNode *elemento, bool temPrefixo, TKVVarianteMapeamento variante)
{
    if (!elemento)
        return;
    QList<TKVPropriedade> propriedades = obj.Propriedades();
    for (const auto &filho : elemento->Filhos()) {
        QStringView chave = filho->Nome();
        if (temPrefixo)
            chave = chave.size() > 4 ? chave.sliced(4) : QStringView();
        for (TKVPropriedade &propriedade : propriedades) {
            if (!mesmaChave(chave, propriedade.Nome))
                continue;
            if (variante == TKVVarianteMapeamento::Financeiro2016) {
                try {
                    atribuir(propriedade.Valor, filho->Texto(), variante);
                } catch (const EKVError &) {
                    throw EKVError(QStringLiteral("Existe um erro na estrutura do XML ") + chave.toString().toUpper());
                }
            } else {
                atribuir(propriedade.Valor, filho->Texto(), variante);
            }
            break;
        }
    }
}

} // namespace KVXMLMapeamento
