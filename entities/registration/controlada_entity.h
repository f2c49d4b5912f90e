#pragma once
// The operator's controlled and affiliated companies in a quarter.
#include "entities/registration/controlada_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <optional>

class TKVAlertList;

class TControladaDAL : public TControladaBaseDAL {
public:
    // The name of the company with that CNPJ in the current operator and quarter;
    // empty when there is none.
    QString GetNomeControlada(const QString &CNPJ);
};

class TControladaBLL : public TControladaBaseBLL {
public:
    // The company rules; replaces the generated checks. Adds to the list without
    // clearing it: use a fresh object or clear the list before each call.
    bool IsValid(TControladaModel &model, bool isInserting) override;
    // True when every character of the name is a letter A-Z or a-z, a digit, a blank,
    // ".", "/", "-", "," or one of á Á ã Ã â Â é É ê Ê í Í ó Ó õ Õ ô Ô ú Ú ç Ç; an
    // empty name is valid.
    bool ValidarNome(const QString &nome) const;

    // The share of the company held (Participacao::Percentual: exact, to the hundredth,
    // halves to even); 0 for a total of 0; nothing while both are 0 (the share stays as
    // it was). The counts may have up to four decimals.
    static std::optional<TKVCurrency> PercentualParticipacao(const TKVCurrency &quantidade, const TKVCurrency &total);
    // A new company: the error when another company of the current operator and quarter
    // holds its CNPJ, added to alertas.
    static void ValidarInclusao(const TControladaModel &model, TKVAlertList &alertas);
};

using TControlada = TKVEntityFacade<TControladaModel, TControladaDAL, TControladaBLL>;
