#pragma once
// The chart and the trial balance of the filing road, for its test and its benchmark:
// seven paths from the group down to nine digits (two cash paths without movement,
// assets, memorandum, liabilities, revenue, expenses), each with folhas nine-digit
// accounts, nine under each eight-digit one and nine eight-digit ones under each
// six-digit one; every leaf of a group carries the same amounts, so that the sums of
// every level hold. Assets equal liabilities, the result is nil and no account of the
// cash, ageing or PESL checks moves: the quadros, as quarter creation leaves them,
// agree with it. Header only: the benchmark includes it too.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

namespace diops::test::estrada {

struct TBalanceteEstrada {
    QByteArray plano;   // account;description;sign lines of the chart
    QStringList linhas; // account;description;opening;debits;credits;closing (Brazilian amounts)
};

inline TBalanceteEstrada MontarBalancete(int folhas)
{
    struct Grupo {
        const char *cinco; // the path down to five digits; the sixth numbers its branches
        const char *sinal;
        std::array<int, 4> valores; // opening, debits, credits, closing of one leaf
    };
    const Grupo grupos[] = {
        {"12111", "+", {1, 0, 0, 1}},
        {"12131", "+", {1, 0, 0, 1}},
        {"12711", "+", {100, 50, 30, 120}},
        {"19111", "+-", {10, 5, 0, 15}},
        {"21711", "+", {102, 10, 30, 122}},
        {"32111", "+", {0, 0, 40, 40}},
        {"43111", "+", {0, 40, 0, 40}},
    };
    QMap<QString, std::array<int, 4>> somas;
    QMap<QString, QString> sinais;
    const auto somar = [&](const QString &c, const Grupo &g, int vezes) {
        std::array<int, 4> &s = somas[c];
        for (int i = 0; i < 4; ++i)
            s[i] += g.valores[i] * vezes;
        sinais[c] = QString::fromLatin1(g.sinal);
    };
    for (const Grupo &g : grupos) {
        const QString cinco = QString::fromLatin1(g.cinco);
        for (int n = 1; n <= 5; ++n)
            // The memorandum accounts have no share in group 1.
            if (!(n == 1 && cinco.startsWith(QLatin1String("19"))))
                somar(cinco.left(n), g, folhas);
        for (int seis = 0; seis * 81 < folhas; ++seis) {
            const QString c6 = cinco + QString::number(seis + 1);
            const int sob6 = std::min(81, folhas - seis * 81);
            somar(c6, g, sob6);
            for (int oito = 0; oito * 9 < sob6; ++oito) {
                const int sob8 = std::min(9, sob6 - oito * 9);
                const QString c8 = c6 + QLatin1Char('0') + QString::number(oito + 1);
                somar(c8, g, sob8);
                for (int nove = 1; nove <= sob8; ++nove)
                    somar(c8 + QString::number(nove), g, 1);
            }
        }
    }
    TBalanceteEstrada b;
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        const QString &c = it.key();
        b.plano += (c + QStringLiteral(";CONTA ") + c + QLatin1Char(';') + sinais.value(c) + QStringLiteral("\r\n"))
                       .toLatin1();
        QString linha = c + QStringLiteral(";CONTA ") + c;
        for (int v : it.value())
            linha += QLatin1Char(';') + QString::number(v) + QStringLiteral(",00");
        b.linhas << linha;
    }
    return b;
}

// The chart in force in the quarter's year (the road's quarters are from 2015 and from 2022).
inline QString PlanoDoTrimestre(const QString &trimestre)
{
    return trimestre >= QLatin1String("202201") ? QStringLiteral("RN472") : QStringLiteral("RN322");
}

} // namespace diops::test::estrada
