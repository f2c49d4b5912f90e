// The table descriptions of every entity, in one list.
#include "entities/model/kv_entity_attributes.h"
#include "entities/registration/acionista_base_entity.h"
#include "entities/registration/acionista_total_base_entity.h"
#include "entities/registration/administrador_base_entity.h"
#include "entities/reference/tb_cargo_base_entity.h"
#include "entities/reference/tb_paises_base_entity.h"
#include "entities/registration/operadora_base_entity.h"
#include "entities/registration/operadora_telefone_base_entity.h"
#include "entities/reference/tb_municipio_base_entity.h"
#include "entities/registration/opcao_base_entity.h"
#include "entities/accounting/plano_conta_base_entity.h"
#include "entities/accounting/plano_conta_periodo_base_entity.h"
#include "entities/accounting/de_para_base_entity.h"
#include "entities/accounting/plano_conta_estrutura_base_entity.h"
#include "entities/accounting/balancete_tmp_base_entity.h"
#include "entities/registration/representante_base_entity.h"
#include "entities/registration/representante_telefone_base_entity.h"
#include "entities/registration/responsavel_base_entity.h"
#include "entities/registration/dependencia_base_entity.h"
#include "entities/registration/dependencia_telefone_base_entity.h"
#include "entities/quadros/ativo_imobiliario_base_entity.h"
#include "entities/reference/tb_tipo_bem_imobiliario_base_entity.h"
#include "entities/quadros/ativo_investimento_base_entity.h"
#include "entities/reference/tb_tipo_bem_investimento_base_entity.h"
#include "entities/quadros/solvencia_patrimonio_base_entity.h"
#include "entities/quadros/solvencia_participacao_base_entity.h"
#include "entities/quadros/fluxo_caixa_base_entity.h"
#include "entities/reference/tb_fluxo_caixa_base_entity.h"
#include "entities/reference/tb_lucro_prejuizo_base_entity.h"
#include "entities/quadros/cp_receber_base_entity.h"
#include "entities/quadros/cp_receber_lancamento_base_entity.h"
#include "entities/quadros/cp_repassar_base_entity.h"
#include "entities/quadros/quadro_analitico_base_entity.h"
#include "entities/quadros/contrato_estipulado_base_entity.h"
#include "entities/quadros/contrato_base_entity.h"
#include "entities/quadros/corresponsabilidade_base_entity.h"
#include "entities/quadros/segregacao_corresp_base_entity.h"
#include "entities/quadros/segregacao_beneficiario_base_entity.h"
#include "entities/quadros/tributo_conta_base_entity.h"
#include "entities/quadros/composicao_pfcda_base_entity.h"
#include "entities/reference/tb_operadora_base_entity.h"
#include "entities/registration/controlada_base_entity.h"
#include "entities/quadros/cobert_assist_base_entity.h"
#include "entities/quadros/idade_saldo_ativo_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_base_entity.h"
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"
#include "entities/quadros/lucro_prejuizo_base_entity.h"
#include "entities/quadros/intercambio_base_entity.h"
#include "entities/quadros/intercambio_eventual_base_entity.h"

namespace KVEntityRegistry {

// Gives callers one list of pointers to table descriptions, so code that must walk the tables need
// not name each model class. The vector is returned by const reference: callers share a single
// copy and cannot add, remove or reorder entries. The pointers are to const objects, so the
// descriptions cannot be changed through them either. The list owns nothing it points to, and
// callers must not delete an entry.
const std::vector<const TKVTableDescription *> &All()
{
    // Built on the first call; C++ runs this initialization once, even if several threads arrive
    // together, and later calls skip it. If a Description() call throws, the list stays unbuilt
    // and the next call tries again. The addresses are stored, so each Description() must return a
    // reference to an object that outlives the list. A new entity needs its header included above
    // and an entry here; without the entry the build still succeeds and the table is just absent.
    // Nothing removes duplicates, so a repeated line would make callers meet that table twice.
    static const std::vector<const TKVTableDescription *> all = {
        &TAcionistaModel::Description(),
        &TAcionista_TotalModel::Description(),
        &TAdministradorModel::Description(),
        &TTB_CargoModel::Description(),
        &TTB_PaisesModel::Description(),
        &TOperadoraModel::Description(),
        &TOperadora_TelefoneModel::Description(),
        &TTB_MunicipioModel::Description(),
        &TOpcaoModel::Description(),
        &TPlanoContaModel::Description(),
        &TPlanoContaPeriodoModel::Description(),
        &TDe_ParaModel::Description(),
        &TPlanoContaEstruturaModel::Description(),
        &TBalanceteTMPModel::Description(),
        &TRepresentanteModel::Description(),
        &TRepresentante_TelefoneModel::Description(),
        &TResponsavelModel::Description(),
        &TDependenciaModel::Description(),
        &TDependencia_TelefoneModel::Description(),
        &TAtivo_ImobiliarioModel::Description(),
        &TTB_Tipo_Bem_ImobiliarioModel::Description(),
        &TAtivo_InvestimentoModel::Description(),
        &TTB_Tipo_Bem_InvestimentoModel::Description(),
        &TSolvencia_PatrimonioModel::Description(),
        &TSolvencia_ParticipacaoModel::Description(),
        &TFluxo_CaixaModel::Description(),
        &TTB_FluxoCaixaModel::Description(),
        &TTB_Lucro_PrejuizoModel::Description(),
        &TCPReceberModel::Description(),
        &TCPReceberLancamentoModel::Description(),
        &TCPRepassarModel::Description(),
        &TQuadroAnaliticoModel::Description(),
        &TContrato_EstipuladoModel::Description(),
        &TContratoEntity::Description(),
        &TCorresponsabilidadeModel::Description(),
        &SegregacaoCorrespTable::Description(),
        &TSegregacao_BeneficiarioModel::Description(),
        &TTributo_ContaModel::Description(),
        &ComposicaoPFCDATable::Description(),
        &TTB_OperadoraModel::Description(),
        &TControladaModel::Description(),
        &TCobert_AssistModel::Description(),
        &TIdade_Saldo_AtivoModel::Description(),
        &TIdade_Saldo_PassivoModel::Description(),
        &TIdade_Saldo_Ativo_IN24Model::Description(),
        &TIdade_Saldo_Passivo_IN24Model::Description(),
        &TLucro_PrejuizoModel::Description(),
        &TIntercambioModel::Description(),
        &TIntercambio_EventualModel::Description(),
    };
    // The same vector is returned on each call and is not changed after it is built, so callers
    // may keep the reference or the pointers while the program runs. Entries stay in the order
    // written above, with no sorting: index 0 is the description of TAcionistaModel and index 3
    // that of TTB_CargoModel. Inserting a line in the middle moves the later ones, so code should
    // find a table by its TableName rather than by a fixed position.
    return all;
}

} // namespace KVEntityRegistry
