/*
 * Finds the period whose balances open a monthly one, tells whether it exists and performs the
 * copy. Name and existence both branch on copiaDoPrimeiroMes, because the first month takes its
 * balances from a quarter and is looked up among the quarterly operators. Aviso combines the two
 * answers, but Copiar does not consult them, so callers that want the check must make it first.
 */
#include "monthly/balance/copia_saldo_anterior_mensal.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_id_vo.h"
#include "monthly/period/competencia_service.h"

using namespace Qt::StringLiterals;

namespace {

bool copiaDoPrimeiroMes(const TCompetenciaMensalIDVO &id)
{
    return id.GetCompetencia().Value() == TCompetenciaMensalDAO::PrimeiraCompetencia();
}

} // namespace

QString TCopiaSaldoAnteriorMensal::CompetenciaAnterior() const
{
    const TCompetenciaMensalIDVO id(m_id);
    return copiaDoPrimeiroMes(id) ? u"2023T4"_s : id.GetCompetenciaAnterior().GetMaskedValue();
}

bool TCopiaSaldoAnteriorMensal::ExisteCompetenciaAnterior() const
{
    const TCompetenciaMensalIDVO id(m_id);
    if (copiaDoPrimeiroMes(id))
        return TOperadoraDAL().ExisteOperadoraCompetencia(id.GetRegistroAns().Value(),
                                                          TCompetenciaService::TrimestreInicial());
    if (id.GetCompetenciaAnterior().Value().isEmpty())
        return false;
    return TCompetenciaMensalDAO().Exists(id.GetRegistroAns().Value(), id.GetCompetenciaAnterior().Value());
}

QString TCopiaSaldoAnteriorMensal::Aviso() const
{
    return ExisteCompetenciaAnterior() ? QString() : u"Não existe a Competência "_s + CompetenciaAnterior();
}

void TCopiaSaldoAnteriorMensal::Copiar()
{
    TCompetenciaService servico;
    TKVTransaction tx;
    // The copy comes before the recalculation because closing balances are computed from the
    // opening ones.
    servico.CopiarSaldoCompetenciaAnterior(m_id);
    servico.RecalcularSaldo(m_id);
    tx.Commit();
}
