#include "entities/registration/telefone_table.h"

#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace KVTelefoneTable {

namespace {

// name, size: the width is the size and there is no caption unless a table shows it.
const std::vector<TKVColumn> &colunasDoTelefone()
{
    using K = TKVPropertyKind;
    // clang-format off
    static const std::vector<TKVColumn> colunas = {
        {u"id_operadora"_s, K::String, {},  6,  6, u""_s},
        {u"id_trimestre"_s, K::String, {},  6,  6, u""_s},
        {u"cpf_cnpj"_s,     K::String, {}, 14, 14, u""_s},
        {u"tipo"_s,         K::String, {}, 10, 10, u""_s},
        {u"ddi"_s,          K::String, {},  2,  2, u""_s},
        {u"ddd"_s,          K::String, {},  2,  2, u""_s},
        {u"numero"_s,       K::String, {},  8,  8, u""_s},
        {u"ramal"_s,        K::String, {},  4,  4, u""_s},
    };
    // clang-format on
    return colunas;
}

} // namespace

std::vector<TKVColumn> Colunas(const TKVColumn &id, const std::vector<TApresentacao> &apresentacao)
{
    std::vector<TKVColumn> colunas{id};
    for (TKVColumn c : colunasDoTelefone()) {
        for (const TApresentacao &a : apresentacao) {
            if (!KVString::Equals(a.Nome, c.Name))
                continue;
            c.Name = a.Nome;
            c.Width = a.Largura;
            c.Caption = a.Rotulo.value_or(a.Nome);
            c.Mask = a.Mascara;
        }
        colunas.push_back(c);
    }
    return colunas;
}

} // namespace KVTelefoneTable
