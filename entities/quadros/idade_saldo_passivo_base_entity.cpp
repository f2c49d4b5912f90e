#include "entities/quadros/idade_saldo_passivo_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

TIdade_Saldo_PassivoModel::TIdade_Saldo_PassivoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_PassivoModel::Description()
{
    static const TKVTableDescription d = IdadeSaldoDescricao::Tabela(
        u"Idade_Saldo_Passivo"_s,
        u"TIdade_Saldo_PassivoModel"_s,
        20,
        {{u"evento_liquidar", u"Eventos a Liquidar", 18},
         {u"debito_com_operadora", u"Débitos com Operadoras", 26},
         {u"comercializacao_S_operacoes", u"Comercialização sobre|Operações", 33},
         {u"outros_debitos", u"Outros Débitos Operacionais", 27}});
    return d;
}
