#pragma once
// The assistance-coverage section (Cobert_Assist): totals of a row by care type
// and payment mode, zeroing, the ceded co-responsibility as negative, medical or
// dental accounts, the sum of a column over the quarter and the missing rows.
#include "entities/quadros/cobert_assist_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TKVMemTable;

class TCobert_AssistDAL : public TCobert_AssistBaseDAL {
public:
    // The operations on a data set work on its current record, which must be in edit
    // or insert state, and name its fields; a missing field raises.
    // Every total of the record, by the rules of the current quarter.
    void CalcularTotaisCoberturaAssistencial(TKVMemTable &DataSet);
    // TotalOU of the record.
    void CalcularTotaisOutras(TKVMemTable &DataSet);
    // Every amount field to 0, except "TotalGeral".
    void ZerarValores(TKVMemTable &DataSet);
    // The positive values of the fields ending in "CC" become negative.
    void RepassarCCComNegativo(TKVMemTable &DataSet);
    // "O" when the fifth character of the account is "2" (dental), otherwise "H".
    QString GetTipoCoberturaAssistencial(const QString &ContaID);
    // The exact sum of one column of Cobert_Assist over the current operator's quarter
    // (0 when none). The name must be a column of the table; anything else raises.
    TKVCurrency GetTotalCampo(const QString &nomeCampo);
    // Creates the current quarter's coverage rows when it has none, through the
    // service EntitiesServices::CriarCoberturaAssistencial.
    void CorrigirErro();
};

class TCobert_AssistBLL : public TCobert_AssistBaseBLL {
public:
    // Replaces the generated checks and keeps the list as it is: true when it holds no alert.
    bool IsValid(TCobert_AssistModel &model, bool isInserting) override;
};

using TCobert_Assist = TKVEntityFacade<TCobert_AssistModel, TCobert_AssistDAL, TCobert_AssistBLL>;
