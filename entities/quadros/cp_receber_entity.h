#pragma once
// Considerations receivable (quarters 201601 to 201604): the quadro's header per
// operator and quarter and the operations that build and read it.
#include "entities/quadros/cp_receber_base_entity.h"
#include "framework/data/kv_data_query.h"

class TCPReceberDAL : public TCPReceberBaseDAL {
public:
    // Header and the 84 lines of the quarter (28 movement identifiers for the last,
    // the middle and the first month, in that order); returns the header id. One
    // transaction: a refused header (the quarter already has one) leaves nothing.
    int CriarEstrutura(const QString &OperadoraID, const QString &TrimestreID);
    // A statement on the header of one operator and quarter, its parameters
    // pOperadoraID and pTrimestreID bound to them.
    static TKVQueryPtr ConsultaDoTrimestre(const QString &sql, const QString &OperadoraID, const QString &TrimestreID);
    bool JaEstaCadastrada(const QString &OperadoraID, const QString &TrimestreID);
    // -1 when the quarter has no header.
    int GetCPReceberID(const QString &OperadoraID, const QString &TrimestreID);
    // Of the current operator and quarter; empty when there is no header.
    QString GetReceitaProRata();
    // Empty operator or quarter: the current ones. No header: nothing changes.
    void SalvarReceitaProRata(const QString &ReceitaProRata, const QString &OperadoraID, const QString &Trimestre);
    // A header without lines.
    void Salvar(const QString &OperadoraID, const QString &TrimestreID, const QString &ReceitaProRata);
    // Rebuilds the quadro of every stored quarter of 2016, keeping the pro-rata choice
    // and the amounts of every line that exists again; later quarters stay as they are.
    void RecriarEstruturaTodosTrimestres();
};

class TCPReceberBLL : public TCPReceberBaseBLL {};

using TCPReceber = TKVEntityFacade<TCPReceberModel, TCPReceberDAL, TCPReceberBLL>;
