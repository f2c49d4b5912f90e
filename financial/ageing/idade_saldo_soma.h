#pragma once
// The two kinds of sums the ageing totals are made of, each one statement on the
// rows of one operator and quarter. Amounts are summed by the engine in exact
// decimal arithmetic and carried as decimal text; a Null cell counts as 0. The
// table and column names come from IdadeSaldoTabelas, never from input.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace IdadeSaldoSoma {

struct TQuarter {
    QString operadora;
    QString trimestre;
};

// Each column of the row dias = alvo gets the sum of that column over the rows with
// dias from de to ate inclusive (0 when none has a value). A missing target row
// changes nothing.
void SomarFaixa(const QString &tabela, const QStringList &colunas, const TQuarter &quarter, int de, int ate, int alvo);

// In every row, each total column gets the sum of its parts.
using TTotalDaLinha = std::pair<QString, QStringList>;
void SomarNaLinha(const QString &tabela, const std::vector<TTotalDaLinha> &totais, const TQuarter &quarter);

} // namespace IdadeSaldoSoma
