#pragma once
// The reports the regulator wants before a quarterly financial filing: one row
// per report with its marks for the four quarters (X due, *X due when the
// operator has its own approved methodology, blank not due) and its remark.
#include <QList>
#include <QString>

namespace EnvioRelObrigatorio {

struct TLinha {
    QString Relatorio;
    QString Trimestres[4]; // 1T .. 4T
    QString Observacao;
};

// The rows for a quarter code ("201702"): four before "201701", five from it.
QList<TLinha> Linhas(const QString &trimestre);
// Column caption of the quarter ("2T" for "201702"): its sixth character and "T".
QString ColunaTrimestre(const QString &trimestre);
// Height of the window: 520 before "201701", 600 from it.
int Altura(const QString &trimestre);

} // namespace EnvioRelObrigatorio
