#pragma once
// Lines of the considerations receivable: one per header, month and movement identifier.
#include "entities/quadros/cp_receber_lancamento_base_entity.h"
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"

#include <QStringList>

class TCPReceberLancamentoDAL : public TCPReceberLancamentoBaseDAL {
public:
    // The four amounts of every line of the quarter to 0; no header, no change.
    void ZerarQuadro(const QString &ID_operadora, const QString &ID_Trimestre);
    // One row per identifier of the quarter's lines (identificador, Descricao, Codigo),
    // in catalogue order. The caller owns the query.
    TKVQueryPtr GetDataSetTemplate(const QString &ID_operadora, const QString &ID_Trimestre);
    // The amount column nomecampo (ContraprestacaoIndividual, ContraprestacaoColetivo,
    // ProvisionadoIndividual or ProvisionadoColetivo, case ignored) of the current
    // operator's line of that month and identifier; 0 when there is none. Any other
    // column name raises EKVError.
    TKVCurrency GetValorCampo(const QString &AnoMes, const QString &Identificador, const QString &nomecampo);

    static const QStringList &ColunasValor();
};

class TCPReceberLancamentoBLL : public TCPReceberLancamentoBaseBLL {
public:
    // Appends the current quarter's months (YYYYMM), the last month first.
    void GetSLAnoMes(QStringList &sl);
};

using TCPReceberLancamento =
    TKVEntityFacade<TCPReceberLancamentoModel, TCPReceberLancamentoDAL, TCPReceberLancamentoBLL>;
