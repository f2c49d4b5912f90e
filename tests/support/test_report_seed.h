#pragma once
// Small synthetic rows for the report tests, written into a fresh database made from
// the program's template: operator 123456 with its quarters, a benefit administrator
// and a cooperative, and a few rows of each quadro the reports print.
#include <QString>
#include <QStringList>

class TKVConnection;

namespace diops::test {

inline const QString SeedOperadora = QStringLiteral("123456");
// The operator's name carries a quote, which the reports print once.
inline const QString SeedNomeOperadora = QStringLiteral("Operadora Saúde D'Oeste Ltda");
inline const QString SeedCNPJ = QStringLiteral("12345678000195");
inline const QString SeedAdministradora = QStringLiteral("222222"); // benefit administrator, 202304
inline const QString SeedCooperativa = QStringLiteral("333333");    // medical cooperative, 202304

// 200904, 201104, 201204, 201504, 201604, 201704, 201804, 201904, 202104, 202204, 202304.
QStringList SeedTrimestres();

// Writes every seeded row on the connection (nullptr: "default"); raises EKVError.
void SeedReportRows(TKVConnection *connection = nullptr);

} // namespace diops::test
