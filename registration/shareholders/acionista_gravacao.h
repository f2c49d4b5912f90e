#pragma once
// The shareholders of the current operator and quarter and their totals row. Every
// change of a shareholder or of the totals runs in one transaction with the
// recalculation of the percentages and totals, so the totals row always matches
// the rows it sums.
#include "entities/registration/acionista_entity.h"
#include "entities/registration/acionista_total_entity.h"

#include <QString>
#include <optional>

namespace TAcionistaGravacao {

// A quantity of shares or quotas as typed: a whole number, its thousands optionally
// grouped by points ("1.000.000"), of at most 15 digits; 0 for an empty text; nothing
// for any other text ("1,5", "1.5", "1.00.0").
std::optional<qint64> LerQuantidade(const QString &texto);

// Inserts the quarter's totals row, fully dispersed ("Sim") and without totals, when
// there is none.
void GarantirTotal();

// Every shareholder's percentual against quotas_total (Participacao::Percentual), then
// the totals row:
// quotas_usadas the sum of the quantities, percentual_usado the sum of the
// percentages, quotas_restante the total less the used quotas.
void Recalcular();

// Stores the shareholder (new or edited) and recalculates.
void Salvar(TAcionistaModel &model, bool inserindo);

// Deletes the shareholder of that CPF/CNPJ and recalculates.
void Excluir(const QString &cpfCnpj);

// The quarter's shareholders; those whose stored percentual is above 5.
int Quantidade();
int QuantidadeAcimaDe5();

// Stores the totals row (deleting every shareholder of the quarter first when asked)
// and recalculates.
void SalvarTotal(TAcionista_TotalModel &model, bool excluirAcionistas);

} // namespace TAcionistaGravacao
