#pragma once
// The intercâmbio balances of a quarter: one row per counterpart (an operator or an
// institution of the register) and direction, "R" receivable or "P" payable.
#include "entities/quadros/intercambio_base_entity.h"
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"

#include <QString>

class TKVAlertList;

class TIntercambioDAL : public TIntercambioBaseDAL {
public:
    // The current quarter's row of that direction and CNPJ into the model; the model
    // stays as it was when there is none. True when a row was found.
    bool LoadIntercambio(TIntercambioModel &model, const QString &Tipo, const QString &cnpj);
    // Writes a new row for the current operator and quarter under a new IntercambioID,
    // which it returns.
    int Inserir(const TIntercambioModel &model);
    // Rewrites the counterpart, flag and balance of the row with that IntercambioID.
    void Alterar(int intercambioID, const TIntercambioModel &model);
    void Excluir(int intercambioID);
    // The current quarter's rows of that direction that name a counterpart of the
    // register, each with its name (nome), by name.
    TKVQueryPtr Lista(const QString &Tipo);
};

class TIntercambioBLL : public TIntercambioBaseBLL {
public:
    // The row's own rules; replaces the generated checks and adds to the list without
    // clearing it (each use takes a fresh object).
    bool IsValid(TIntercambioModel &model, bool isInserting) override;
};

using TIntercambio = TKVEntityFacade<TIntercambioModel, TIntercambioDAL, TIntercambioBLL>;

namespace Intercambio {

// What the view says about the quarter: the accounts of each direction and the
// instruction text with the normative and pages of its year.
struct TRotulos {
    QString ContasReceber;
    QString ContasPagar;
    QString Instrucao;
};
TRotulos Rotulos(const QString &trimestre);

// The checks of the edit dialog, in order: a second row of the same direction and
// CNPJ when inserting, a counterpart missing from the register, then the row's rules.
void Validar(const TIntercambioModel &model, bool inserindo, TKVAlertList &alertas);

// The balance of the model as an exact amount.
TKVCurrency Saldo(const TIntercambioModel &model);

} // namespace Intercambio
