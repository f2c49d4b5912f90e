#include "xml/reading/kv_xml_properties.h"

#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_node.h"

#include <QLocale>
#include <limits>

namespace KVXMLMapeamento {

double ValorDouble(const QString &texto)
{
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

void PreencherObjeto(TKVPublicado &obj, const TKVXMLNode *elemento, bool temPrefixo, TKVVarianteMapeamento variante)
{
    if (!elemento)
        return;
    QList<TKVPropriedade> propriedades = obj.Propriedades();
    for (const auto &filho : elemento->Filhos()) {
        QString chave = filho->Nome();
        if (temPrefixo)
            chave = chave.mid(4);
        chave = chave.toUpper();
        for (TKVPropriedade &propriedade : propriedades) {
            if (propriedade.Nome.toUpper() != chave)
                continue;
            if (variante == TKVVarianteMapeamento::Financeiro2016) {
                try {
                    atribuir(propriedade.Valor, filho->Texto(), variante);
                } catch (const EKVError &) {
                    throw EKVError(QStringLiteral("Existe um erro na estrutura do XML ") + chave);
                }
            } else {
                atribuir(propriedade.Valor, filho->Texto(), variante);
            }
            break;
        }
    }
}

} // namespace KVXMLMapeamento
