#pragma once
// What quarter creation asks of the financial sections, which come later in the link
// order: the template rows of their quadros for a new quarter. The financial library
// registers these keys; until it does, a call raises the registry's message.
#include "framework/system/kv_service_registry.h"

#include <QString>

namespace PeriodsFinancialServices {

// Appends the coverage-period rows of the quarter.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)>
    CPPeriodoCoberturaCreateTrimestre{"TCPPeriodoCobertura.CreateTrimestre"};
// Appends the four TAP rows of the quarter.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> TAPCreateTrimestre{
    "TTAP.CreateTrimestre"};
// Replaces the quarter's SALDO_PESL rows by the six template rows; raises when the
// earlier rows cannot be deleted.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> SaldoPeslCriarTemplate{
    "TSaldoPeslDAO.CriarTemplate"};
// The quarter's capital-model row (nothing before 201901 or when it exists).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)>
    ModeloPadraoCapitalCriarTrimestre{"TModeloPadraoCapital.CriarTrimestre"};
// Replaces the quarter's SegregacaoCorresp rows by the three template rows.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)>
    SegregacaoCorrespCreateTemplate{"TSegregacaoCorresp.CreateTemplate"};
// The ceded co-responsibility rows of the quarter's months that have none; the operator
// is the application variable id_operadora.
inline constexpr TKVServiceKey<void(const QString &trimestre)> CorresponsabilidadeCedidaVerificarSeExisteAnoMes{
    "TCorresponsabilidadeCedida.VerificarSeExisteAnoMes"};

} // namespace PeriodsFinancialServices
