#include "xml/financial/formato_xml.h"

#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_strings.h"
#include "xml/writer/u_util_xml.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace formato_xml {

// A decimal text already in the form the rounding to two places gives: an optional
// "-", a whole part without leading zeros and at most two decimals, the last not "0"
// ("12", "-0.5", "1234.25"; not "-0", "012", "1.50" or "1."). What the query gives of a
// column of two decimals is nearly always so.
bool DuasCasasExatas(const QString &text)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = c + text.size();
    const bool negativo = c != end && *c == u'-';
    if (negativo)
        ++c;
    const char16_t *inteiro = c;
    while (c != end && *c >= u'0' && *c <= u'9')
        ++c;
    const qsizetype digitos = c - inteiro;
    if (digitos == 0 || (digitos > 1 && *inteiro == u'0'))
        return false;
    if (c == end)
        return !(negativo && digitos == 1 && *inteiro == u'0');
    if (*c++ != u'.')
        return false;
    const char16_t *casas = c;
    while (c != end && *c >= u'0' && *c <= u'9')
        ++c;
    return c == end && c - casas >= 1 && c - casas <= 2 && c[-1] != u'0';
}

bool SomenteDigitos(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The plain letter KVString::RemoveAccents gives for a Latin-1 character (below 0x100),
// 0 for one it leaves alone.
char16_t acentoConhecido(QChar c)
{
    static const std::array<char16_t, 256> letras = [] {
        std::array<char16_t, 256> t{};
        for (char16_t x = 0x80; x < 0x100; ++x) {
            const QString plano = KVString::RemoveAccents(QString(QChar(x)));
            if (plano.size() == 1 && plano.front().unicode() <= 0x7F)
                t[x] = plano.front().unicode();
        }
        return t;
    }();
    return letras[c.unicode()];
}

} // namespace formato_xml

QString FormatoXml::FormatarValor(const QString &valor)
{
    // The rounding would give the text itself.
    if (formato_xml::DuasCasasExatas(valor)) {
        const qsizetype inteiros = valor.indexOf(u'.') < 0 ? valor.size() : valor.indexOf(u'.');
        const int digitos = static_cast<int>(inteiros) - (valor.startsWith(u'-') ? 1 : 0);
        if (digitos <= 13)
            return valor == u"0"_s ? QString() : valor;
    }
    QString text = KVString::Trim(valor);
    if (text.isEmpty())
        return QString();
    text.replace(u',', u'.');
    QString arredondado;
    if (!KVData::RoundDecimalText(text, 2, arredondado))
        throw EGenerica(u"O valor \"%1\" não é um número válido, verifique na planilha."_s.arg(valor));
    // At most 15 significant digits: a long whole part leaves fewer decimals.
    const qsizetype inteiros = arredondado.indexOf(u'.') < 0 ? arredondado.size() : arredondado.indexOf(u'.');
    const int digitos = static_cast<int>(inteiros) - (arredondado.startsWith(u'-') ? 1 : 0);
    if (digitos > 13)
        KVData::RoundDecimalText(text, std::max(0, 15 - digitos), arredondado);
    if (arredondado == u"0"_s)
        return QString();
    return arredondado;
}

QString FormatoXml::FormatarInteiro(const QVariant &valor)
{
    QString text = KVString::Trim(valor.toString());
    if (valor.isNull() || text.isEmpty())
        return u"0"_s;
    text.replace(u',', u'.');
    QString inteiro;
    if (!KVData::RoundDecimalText(text, 0, inteiro))
        throw EGenerica(u"O valor \"%1\" não é um número válido, verifique na planilha."_s.arg(valor.toString()));
    return inteiro;
}

QString FormatoXml::FormatarMes(const QString &anoMes) { return anoMes.left(4) + u'-' + anoMes.mid(4, 2); }

QString FormatoXml::Vencimento(int dias)
{
    if (dias == 366)
        return u"999"_s;
    return QString::number(dias).rightJustified(2, u'0');
}

QString FormatoXml::ProcedimentoCobertura(const QString &coluna)
{
    static const QList<QPair<QString, QString>> procedimentos = {
        {u"CONSULTA"_s, u"0"_s},
        {u"EXAME"_s, u"1"_s},
        {u"TERAPIA"_s, u"2"_s},
        {u"INTERN"_s, u"3"_s},
        {u"ATENDIMENTO"_s, u"4"_s},
        {u"DESPESAS"_s, u"5"_s},
    };
    for (const auto &[parte, codigo] : procedimentos)
        if (coluna.contains(parte))
            return codigo;
    return QString();
}

QString FormatoXml::OrigemCobertura(const QString &coluna)
{
    static const QMap<QString, QString> origens = {{u"RP"_s, u"0"_s},
                                                   {u"RC"_s, u"1"_s},
                                                   {u"RE"_s, u"2"_s},
                                                   {u"IE"_s, u"3"_s},
                                                   {u"OU"_s, u"4"_s},
                                                   {u"AC"_s, u"5"_s},
                                                   {u"CC"_s, u"6"_s}};
    return origens.value(coluna.right(2));
}

bool FormatoXml::ColunaDeCobertura(const QString &coluna)
{
    static const QStringList fora =
        u"ID_OPERADORA ID_TRIMESTRE ID_CONTA TIPO COBERTURA PLANO DESCRICAO TOTALRP TOTALRC TOTALRE TOTALIE TOTALTT "
        u"TOTALOU TOTALAC TOTALCC VALORODONTOLOGICORP VALORODONTOLOGICORC VALORODONTOLOGICORE VALORODONTOLOGICOIE "
        u"VALORODONTOLOGICOTT VALORCONSULTATT VALOREXAMETT VALORTERAPIATT VALORINTERNTT VALORATENDIMENTOTT "
        u"VALORDESPESASTT"_s.split(u' ');
    const QString nome = coluna.toUpper();
    return !fora.contains(nome) && !nome.endsWith(u"OU"_s) && !nome.endsWith(u"EI"_s);
}

QString FormatoXml::PrazoRiscoMercado(const QString &prazo)
{
    const QString text = KVString::Trim(prazo);
    if (!formato_xml::SomenteDigitos(text))
        return u"000"_s;
    return text.rightJustified(3, u'0');
}

QString FormatoXml::IndexadorRiscoMercado(const QString &indexador)
{
    const QString text = indexador.toUpper();
    if (text == QString::fromUtf16(u"PR\u00C9-FIXADO"))
        return u"PRE"_s;
    if (text == QString::fromUtf16(u"P\u00D3S-FIXADO"))
        return u"POS"_s;
    return text;
}

QString FormatoXml::TextoASCII(const QString &value)
{
    const auto ascii = [](QChar c) { return c.unicode() <= 0x7F; };
    // Nearly every value is plain already.
    if (std::all_of(value.begin(), value.end(), ascii))
        return value;
    // The accents the program knows become their letters; what is still not ASCII is
    // decomposed and loses its marks. The decomposition never reorders or joins a
    // character across an ASCII one, so each run of other characters is done on its own,
    // as the whole text would be, and the ASCII ones are copied.
    QString result;
    result.reserve(value.size());
    for (const QChar *c = value.constBegin(), *end = value.constEnd(); c != end;) {
        if (ascii(*c)) {
            result += *c++;
            continue;
        }
        const QChar *inicio = c;
        while (c != end && !ascii(*c))
            ++c;
        // A run of accents the program knows, which nearly every one is, becomes its letters
        // without a text of its own: each is replaced on its own, whatever stands beside it.
        if (std::all_of(
                inicio, c, [](QChar x) { return x.unicode() < 0x100 && formato_xml::acentoConhecido(x) != 0; })) {
            for (const QChar *x = inicio; x != c; ++x)
                result += QChar(formato_xml::acentoConhecido(*x));
            continue;
        }
        const QString trecho = KVString::RemoveAccents(QString(inicio, c - inicio));
        if (std::all_of(trecho.begin(), trecho.end(), ascii)) {
            result += trecho;
            continue;
        }
        // One character that the decomposition leaves as it is (a dash, a symbol): only
        // a mark goes.
        const char16_t u = trecho.front().unicode();
        if (trecho.size() == 1 && !QChar::isSurrogate(u) && !(u >= 0xAC00 && u <= 0xD7A3) &&
            QChar::decompositionTag(u) == QChar::NoDecomposition) {
            if (QChar::category(u) != QChar::Mark_NonSpacing)
                result += trecho;
            continue;
        }
        for (QChar d : trecho.normalized(QString::NormalizationForm_D))
            if (d.category() != QChar::Mark_NonSpacing)
                result += d;
    }
    return result;
}
