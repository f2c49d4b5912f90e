#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

TIdade_Saldo_Passivo_IN24Model::TIdade_Saldo_Passivo_IN24Model() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_Passivo_IN24Model::Description()
{
    static const TKVTableDescription d = IdadeSaldoDescricao::Tabela(
        u"Idade_Saldo_Passivo_IN24"_s,
        u"TIdade_Saldo_Passivo_IN24Model"_s,
        22,
        {{u"evento_liquidar", u"Eventos a Liquidar", 18},
         {u"comercializacao_S_operacoes", u"Comercialização sobre|Operações", 21},
         {u"debito_com_operadora", u"Débitos com|Operadoras", 19},
         {u"outros_debitos", u"Outros Débitos|Operacionais", 19},
         {u"total_plano", u"Total", 19},
         {u"prestador_servico", u"Prestadores|Serviço", 19},
         {u"outros_debitos_pagar", u"Outros Débitos|Pagar", 19},
         {u"total_nao_plano", u"Total", 19},
         {u"deposito_beneficiario", u"Depósitos de|Beneficiários-Contraprest|Seguros Recebidos", 25},
         {u"debito_aquisicao_carteira", u"Débitos com|Aquisição de|Carteira", 20},
         {u"eventossus", u"Eventos/|Sinistros a Liquidar|(SUS)", 20},
         {u"titulosencargos", u"Tributos e|Encargos a|Recolher", 15}});
    return d;
}
