// The table descriptions of every entity, in one list.
#include "entities/kv_entity_attributes.h"
#include "entities/acionista_base_entity.h"
#include "entities/acionista_total_base_entity.h"
#include "entities/administrador_base_entity.h"
#include "entities/tb_cargo_base_entity.h"
#include "entities/tb_paises_base_entity.h"
#include "entities/operadora_base_entity.h"
#include "entities/operadora_telefone_base_entity.h"
#include "entities/tb_municipio_base_entity.h"
#include "entities/opcao_base_entity.h"
#include "entities/plano_conta_base_entity.h"
#include "entities/plano_conta_periodo_base_entity.h"
#include "entities/de_para_base_entity.h"
#include "entities/plano_conta_estrutura_base_entity.h"
#include "entities/balancete_tmp_base_entity.h"
#include "entities/representante_base_entity.h"
#include "entities/representante_telefone_base_entity.h"
#include "entities/responsavel_base_entity.h"
#include "entities/dependencia_base_entity.h"
#include "entities/dependencia_telefone_base_entity.h"
#include "entities/ativo_imobiliario_base_entity.h"
#include "entities/tb_tipo_bem_imobiliario_base_entity.h"
#include "entities/ativo_investimento_base_entity.h"
#include "entities/tb_tipo_bem_investimento_base_entity.h"
#include "entities/solvencia_patrimonio_base_entity.h"
#include "entities/solvencia_participacao_base_entity.h"
#include "entities/fluxo_caixa_base_entity.h"
#include "entities/tb_fluxo_caixa_base_entity.h"
#include "entities/tb_lucro_prejuizo_base_entity.h"
#include "entities/cp_receber_base_entity.h"
#include "entities/cp_receber_lancamento_base_entity.h"
#include "entities/cp_repassar_base_entity.h"
#include "entities/quadro_analitico_base_entity.h"
#include "entities/contrato_estipulado_base_entity.h"
#include "entities/contrato_base_entity.h"
#include "entities/corresponsabilidade_base_entity.h"
#include "entities/segregacao_corresp_base_entity.h"
#include "entities/segregacao_beneficiario_base_entity.h"
#include "entities/tributo_conta_base_entity.h"
#include "entities/composicao_pfcda_base_entity.h"
#include "entities/tb_operadora_base_entity.h"
#include "entities/controlada_base_entity.h"
#include "entities/cobert_assist_base_entity.h"

namespace KVEntityRegistry {

// Gives the table descriptions as one read-only list, in the order written below. The list is kept
// by hand: a new entity needs its header included above and its Description() added here, and
// nothing in this function reports one that was left out. Nothing looks for duplicates either, so
// a description added twice is met twice by a caller that walks the list. The classes need no
// common naming; what counts is a static Description() that returns a TKVTableDescription by
// reference. The caller does not own the list or the descriptions it points to and must not delete
// them.
const std::vector<const TKVTableDescription *> &All() {
    // Filled once, on the first call; another thread that calls meanwhile waits until the list is
    // complete. No Description() may call All() itself, because that would enter this
    // initialisation again before it has finished. Keeping addresses works only for objects that
    // outlive the call, as the static inside TPlanoContaPeriodoModel::Description() does; a
    // reference to an ordinary local would leave a dangling pointer here.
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
    };
    // Returned by reference, so the vector is not copied and each call gives the same object.
    // Being const, it keeps its entries and their order once built, and a position in it stays
    // good for the whole run.
    return all;
}

} // namespace KVEntityRegistry
