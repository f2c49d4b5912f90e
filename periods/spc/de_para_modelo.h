#pragma once
// The standard correspondence from the SPC chart of accounts to the regulator's
// 4-digit chart: 202 rows of SPC account, ANS account and SPC description.
#include <QList>
#include <QString>

struct TDeParaModelo {
    QString ContaSPC;
    QString ContaANS;
    QString DescricaoSPC;
};

namespace DeParaModelo {
const QList<TDeParaModelo> &Linhas();
} // namespace DeParaModelo
