#include "entities/registration/telefone_table.h"

#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace KVTelefoneTable {

namespace {

// The owner's columns are the program's to fill and no grid shows them: no caption,
// their own name in the generated messages.
const std::vector<TKVColumn> &colunasDoTelefone()
{
    using K = TKVPropertyKind;
    // clang-format off
    static const std::vector<TKVColumn> colunas = {
        // name             kind       flags size width caption       row label           mask
        {u"id_operadora"_s, K::String, {},    6,    6, u""_s,        u"id_operadora"_s},
        {u"id_trimestre"_s, K::String, {},    6,    6, u""_s,        u"id_trimestre"_s},
        {u"cpf_cnpj"_s,     K::String, {},   14,   14, u""_s,        u"cpf_cnpj"_s},
        {u"tipo"_s,         K::String, {},   10,   10, u"Tipo"_s},
        {u"ddi"_s,          K::String, {},    2,    5, u"DDI"_s,     {},                 u"##;0; "_s},
        {u"ddd"_s,          K::String, {},    2,    5, u"DDD"_s,     {},                 u"##;0; "_s},
        {u"numero"_s,       K::String, {},    8,   13, u"Número"_s,  {},                 u"########;0; "_s},
        {u"ramal"_s,        K::String, {},    4,    6, u"Ramal"_s,   {},                 u"####;0; "_s},
    };
    // clang-format on
    return colunas;
}

} // namespace

std::vector<TKVColumn> Colunas(const TKVColumn &id, const QStringList &grafias)
{
    std::vector<TKVColumn> colunas{id};
    for (TKVColumn c : colunasDoTelefone()) {
        for (const QString &grafia : grafias)
            if (KVString::Equals(grafia, c.Name))
                c.Name = grafia;
        colunas.push_back(c);
    }
    return colunas;
}

const TKVColumn *Coluna(const QString &nome)
{
    for (const TKVColumn &c : colunasDoTelefone())
        if (KVString::Equals(nome, c.Name))
            return &c;
    return nullptr;
}

} // namespace KVTelefoneTable
