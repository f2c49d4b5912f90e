#include "xml/schema/xsd_parse_manager.h"

#include <QHash>
#include <QStringView>

#include <array>

namespace {

struct TElementoLimitado {
    // With its length, so that a name is compared without measuring the table's names.
    QStringView nome;
    int maximo;
};

// The first declaration of each element name among the schema's complex types whose
// simple type carries a maximum length; every other name has none. The first
// declaration decides: "numLogradouro" is held to 20 although the address type of
// the registration would allow 10.
constexpr std::array<TElementoLimitado, 32> kLimites = {{
    {u"CEP", 8},
    {u"cep", 8},
    {u"CNPJ", 14},
    {u"CPF", 11},
    {u"RGI", 50},
    {u"bairro", 20},
    {u"codigo", 50},
    {u"codigoDDD", 3},
    {u"codigoDDI", 3},
    {u"complemento", 20},
    {u"descricao", 80},
    {u"eMail", 100},
    {u"logradouro", 80},
    {u"municipioIBGE", 6},
    {u"nome", 60},
    {u"tipoConsRegional", 1},
    {u"totalmentePulverizado", 1},
    {u"nomeCartorio", 50},
    {u"nomeFantasia", 60},
    {u"nomeMae", 50},
    {u"numConsRegional", 15},
    {u"numLogradouro", 20},
    {u"numRegistro", 13},
    {u"numeroRG", 15},
    {u"numeroTel", 12},
    {u"orgaoExpedidor", 20},
    {u"proprio", 1},
    {u"ramal", 4},
    {u"razaoSocial", 60},
    {u"redePropria", 1},
    {u"registroANS", 6},
    {u"tipoOutros", 20},
}};

} // namespace

QString TXSDParseManager::NomeElemento(const QString &Metadado)
{
    QString nome = Metadado;
    const qsizetype at = nome.indexOf(QLatin1String("ans:"));
    if (at >= 0)
        nome.remove(at, 4);
    return nome;
}

int TXSDParseManager::MaxLength(const QString &Metadado)
{
    // Nearly every name has no "ans:" and is looked for as it is.
    // Asked for every leaf written: looked up by hash rather than along the table.
    static const QHash<QStringView, int> porNome = [] {
        QHash<QStringView, int> h;
        for (const auto &limite : kLimites)
            if (!h.contains(limite.nome))
                h.insert(limite.nome, limite.maximo);
        return h;
    }();
    if (!Metadado.contains(QLatin1String("ans:")))
        return porNome.value(QStringView(Metadado), -1);
    const QString nome = NomeElemento(Metadado);
    return porNome.value(QStringView(nome), -1);
}

QString TXSDParseManager::ExecuteParse(const QString &Metadado, const QString &Dado) const
{
    const int maximo = MaxLength(Metadado);
    if (maximo >= 0 && Dado.size() > maximo)
        throw EMaxLengthError(QStringLiteral("O campo \"%1\" pode ter no máximo %2 caracteres.\r"
                                             "O valor informado \"%3\" excede o limite.\r"
                                             "Para mais detalhes verifique os arquivos XSD fornecidos no site da ANS.")
                                  .arg(NomeElemento(Metadado), QString::number(maximo), Dado));
    return Dado;
}
