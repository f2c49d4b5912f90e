#pragma once
// What the round trips through the program's own trial-balance exports share: the
// descriptions each account is stored with and the ones the import brings back, the
// two exported forms and the import source that reads each, and the rows expected
// after the trip.
#include "framework/files/kv_types.h"
#include "periods/quarterly/exportar_balancete.h"
#include "tests/support/test_balancete.h"

#include <QHash>
#include <QList>
#include <QString>

namespace diops::test::idaevolta {

struct Descricao {
    QString conta, gravada, lida;
};

struct Formato {
    TTipoExportacao exportacao;
    TTipoArquivo importacao;
    QString nome; // the file's name
};

// The ';'-separated text and the workbook, named base.csv and base.xlsx.
inline QList<Formato> Formatos(const QString &base)
{
    return {{TTipoExportacao::CSV, TTipoArquivo::tpArqCSV, base + QStringLiteral(".csv")},
            {TTipoExportacao::Excel, TTipoArquivo::tpArqExcel, base + QStringLiteral(".xlsx")}};
}

// The account -> stored description of the list.
inline QHash<QString, QString> Gravadas(const QList<Descricao> &descricoes)
{
    QHash<QString, QString> out;
    for (const Descricao &d : descricoes)
        out.insert(d.conta, d.gravada);
    return out;
}

// The rows as they were before the trip, each listed account with its description as
// the import keeps it.
inline QList<balancete::Linha> Esperadas(QList<balancete::Linha> antes, const QList<Descricao> &descricoes)
{
    QHash<QString, QString> lidas;
    for (const Descricao &d : descricoes)
        lidas.insert(d.conta, d.lida);
    for (balancete::Linha &l : antes)
        l.descricao = lidas.value(l.conta, l.descricao);
    return antes;
}

} // namespace diops::test::idaevolta
