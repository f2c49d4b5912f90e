#pragma once
// What the monthly period dialogs decide, without drawing: the checks of a period
// typed in the edit dialog, the source of its opening balances, saving it, and the
// rows of the selection list with their filter.
#include "framework/data/kv_windows_alert_list.h"
#include "monthly/period/competencia_mensal_entity.h"

#include <QList>
#include <QString>

class TCompetenciaService;

namespace CompetenciaMensalEdicao {

// The text without "/", "-" and ".".
QString SemSeparadores(const QString &texto);

// One error per failed rule, in the dialog's order; registration (its check digit
// included) and month are checked for a new period only. Month positions that are not digits give the month alert with
// the characters as typed.
void Validar(const TCompetenciaMensalEntity &e, bool novo, TKVAlertList &alertas);

// Where the opening balances of the month come from: "2023T4" for 202401, the month
// before as yyyy/mm for a later month, atual for any other text.
QString CompetenciaAnterior(const QString &competencia, const QString &atual);

// A new period is created through servico (one transaction; a failure raises and
// stores nothing) and becomes the last period opened; an existing one is updated.
void Salvar(TCompetenciaService &servico, TCompetenciaMensalEntity &e, bool novo, bool copiarSaldoAnterior);

} // namespace CompetenciaMensalEdicao

// One row of the selection list.
struct TCompetenciaMensalLinha {
    QString id;
    QString registro_ans;
    QString competencia;
    QString nome;
    QString cnpj;
    bool operator==(const TCompetenciaMensalLinha &) const = default;
};

namespace CompetenciaMensalLista {

// Every period, by registration and then month, the latest first.
QList<TCompetenciaMensalLinha> Ler();

// The rows of that registration (empty: every one) and month (empty: every one),
// limited to the first limite rows (0: all of them). Values are compared, never
// written into a filter text.
QList<TCompetenciaMensalLinha>
Filtrar(const QList<TCompetenciaMensalLinha> &linhas, const QString &registro, const QString &competencia, int limite);

// "<12345-6> NOME" of the operator choice.
QString DescricaoOperadora(const TCompetenciaMensalLinha &linha);

} // namespace CompetenciaMensalLista
