#pragma once
// Considerations by coverage period: the 33 lines of an operator's quarter, by the day
// of the month on which the coverage began.
#include <QString>
#include <utility>
#include <vector>

class TCPPeriodoCobertura {
public:
    // (Identificador, Descricao) of the template lines in their order: "084" to be
    // started, "085" to "115" the days 1 to 31, "116" earlier months.
    static const std::vector<std::pair<QString, QString>> &Linhas();

    // Appends the quarter's 33 lines, every amount 0, numbered consecutively from the
    // table's next key. Does not look for existing lines: the callers call it for a
    // quarter that has none. One transaction that joins the caller's; a refused insert
    // raises EKVError and leaves nothing.
    static void CreateTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre);

    // True when the quarter has any line.
    static bool ExisteTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre);
};
