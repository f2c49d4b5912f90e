#pragma once
// The names of the table that holds one row per operator and period, and of its
// columns, for the running product. The operator and period columns are also
// the names of the application variables of the current selection.
#include "framework/data/zq_app_db_info.h"

#include <QString>

class TZQTBOperadoraInfo {
public:
    explicit TZQTBOperadoraInfo(TZQAppKey appKey = TZQAppKey::Foltra);

    QString FNomeTabela;
    QString m_campoOperadoraID;
    QString m_campoCompetenciaID;
    QString m_campoCNPJ;
    QString m_campoNome;
};
