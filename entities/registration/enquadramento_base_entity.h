#pragma once
// The classification of an operator: a modality and a segmentation code. There is
// no table behind it; the model is a plain pair checked by TEnquadramentoBLL.
#include "framework/data/kv_windows_alert_list.h"

#include <QString>

class TEnquadramentoModel {
public:
    TEnquadramentoModel() = default;
    TEnquadramentoModel(const QString &ModalidadeID, const QString &SegmentacaoID)
        : ModalidadeID(ModalidadeID), SegmentacaoID(SegmentacaoID)
    {
    }

    QString ModalidadeID;
    QString SegmentacaoID;
};

class TEnquadramentoBaseBLL {
public:
    virtual ~TEnquadramentoBaseBLL() = default;
    // The base accepts every pair; the rule lives in TEnquadramentoBLL.
    virtual bool IsValid(const TEnquadramentoModel &EnquadramentoBaseModel);
    TKVAlertList &GetAlertList() { return m_alertList; }

protected:
    TKVAlertList m_alertList;
};
