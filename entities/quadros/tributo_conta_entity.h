#pragma once
// Tax-liability accounts of the IN 20 section (Tributo_Conta): per operator and
// quarter, one row per account with its competence and four amounts.
#include "entities/quadros/tributo_conta_base_entity.h"

class TTributo_ContaDAL : public TTributo_ContaBaseDAL {
public:
    // True when conta is an account of the chart in force in the current quarter.
    bool VerificarSeContaExiste(const QString &conta);
    // True when conta is such an account and one of the IN 20 tax accounts.
    bool VerificarContaValida(const QString &conta);
    // True when the current operator has a row in that quarter.
    bool ExisteTributoConta(const QString &Trimestre);

private:
    bool contaDoPlano(const QString &conta, const QString &condicao);
};

class TTributo_ContaBLL : public TTributo_ContaBaseBLL {
public:
    // The account's rules by the current quarter; replaces the generated checks and
    // clears the list first, so one object serves many checks.
    bool IsValid(TTributo_ContaModel &model, bool isInserting) override;
};

using TTributo_Conta = TKVEntityFacade<TTributo_ContaModel, TTributo_ContaDAL, TTributo_ContaBLL>;
