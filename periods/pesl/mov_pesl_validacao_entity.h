#pragma once
// The PESL validation settings: one MovPESLValidacao row per operator says which
// trial-balance accounts its movement is checked against. The current operator is the
// application variable id_operadora, read at each call.
#include "framework/data/kv_data_query.h"
#include "periods/pesl/mov_pesl_validacao_base_entity.h"

#include <QString>

class TKVDataSet;

class TMovPESLValidacaoDAL : public TMovPESLValidacaoBaseDAL {
public:
    bool OperadoraIDExists(const QString &OperadoraID);
    // A row with the next key and the operator; the other columns stay empty.
    void SalvarOperadora(const QString &OperadoraID);
    // Modalidade "PRE", Cobertura "AM", RessarcimentoSUS "N", OutrasFormasPagamento "S"
    // and OutrasRecCop "S" on the operator's row.
    void SetDefault(const QString &id_operadora);
    // One new row for every operator that has a quarter from 201601 on, whether or not it
    // has a row already, keys counting upwards from the next key. One transaction.
    void CriarTodos();

    // Of the current operator's row; empty without a row.
    QString GetCobertura();
    // In upper case.
    QString GetModalidade();
    // True also when the operator has no row.
    bool GetOutrasRecCop();
    // From RessarcimentoSUS and OutrasFormasPagamento: "N"/"N" 1, "S"/"N" 2, "N"/"S" 3,
    // anything else 0; 0 without a row.
    int GetPlano();
    // The current operator has a row and none of its columns is null or blank.
    bool TabelaPreenchida();
    // No column of the data set's current record is null or blank (false without a record).
    static bool TabelaPreenchida(const TKVDataSet &qry);

    // The current operator's row, open (the first by key when the operator has several);
    // at its end when there is none.
    static TKVQueryPtr LinhaAtual();
};

using TMovPESLValidacao = TKVEntityFacade<TMovPESLValidacaoModel, TMovPESLValidacaoDAL, TMovPESLValidacaoBaseBLL>;
