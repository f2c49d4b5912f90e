#pragma once
// The row of parcel 2 of the credit-risk capital (FUNDOS_INVESTIMENTOS_CRC), at most
// one per operator and quarter, and its editing table with the template's texts.
#include <QString>

class TFundosInvestimentosCRCEntity;
class TKVMemTable;

class TFundosInvestimentosCRCDAO {
public:
    // Rebuilds the table with the fields Campo, Titulo, Descricao and Valor (exact
    // decimal text): one record per template field in its order, with the value of
    // the current operator and quarter (0 without a row or for a null); stands on the first record.
    void CreateTempTable(TKVMemTable &tbTemp);
    void DeleteForTrimestre(const QString &OperadoraId, const QString &Trimestre);
    // Inserts the row; a second row of the quarter violates the unique key and raises.
    void Save(const TFundosInvestimentosCRCEntity &Entity);
};
