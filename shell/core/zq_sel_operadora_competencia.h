#pragma once
// The choice of the working operator and quarter among those the open database
// holds, without windows: the list, its filter and row limit, the selection
// stored in row 1 of Opcao and in the application variables, and the delete of a
// stored quarter. The dialog TZQFrmSelOperadoraCompetencia draws it.
#include "database/zq_tb_operadora_info.h"

#include <QString>
#include <vector>

class TZQSelOperadoraCompetencia {
public:
    // One row of the list (one Operadora row).
    struct TLinha {
        QString OperadoraID;
        QString Nome;
        QString Trimestre;
        QString CNPJ;
    };

    // Every stored operator and quarter: by operator ascending, each operator's
    // newest quarter first.
    std::vector<TLinha> Carregar() const;

    // Indices into lista of the rows that pass, in list order: of that operator and
    // that quarter (an empty value lets every one pass), at most limite of them
    // (0: no limit).
    static std::vector<int>
    Filtrar(const std::vector<TLinha> &lista, const QString &operadora, const QString &trimestre, int limite);

    // Makes the row the working operator and quarter: row 1 of Opcao first (inserted
    // when missing), then the application variables id_operadora and id_trimestre,
    // so that a failed write leaves the choice in force.
    void Selecionar(const TLinha &linha) const;

    // Deletes the stored quarter with the rows that reference it (the cascading
    // keys of the schema). True when it was the current operator and quarter.
    bool Excluir(const TLinha &linha) const;

    // The names of the operator-and-period table and its columns.
    TZQTBOperadoraInfo m_zqtbOperadoraInfo;
};
