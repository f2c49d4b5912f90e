#pragma once
// The in-memory phone table as the phone dialog gives it, for the phone-list tests.
#include "framework/data/kv_data_mem_table.h"

#include <QStringList>

namespace TelefoneTestTable {

inline void Create(TKVMemTable &mem, const QString &idField = QString())
{
    mem.Clear();
    if (!idField.isEmpty())
        mem.AddField(idField, TKVDataType::Integer);
    // Wider than the columns so that the database, not the memory table, refuses long values.
    mem.AddField(QStringLiteral("Tipo"), TKVDataType::String, 10);
    mem.AddField(QStringLiteral("DDI"), TKVDataType::String, 2);
    mem.AddField(QStringLiteral("DDD"), TKVDataType::String, 2);
    mem.AddField(QStringLiteral("Numero"), TKVDataType::String, 20);
    mem.AddField(QStringLiteral("Ramal"), TKVDataType::String, 4);
    mem.Open();
}

inline void Add(TKVMemTable &mem, const QString &tipo, const QString &ddd, const QString &numero, const QString &ramal,
                const QString &ddi = QString())
{
    mem.Append();
    mem.SetFieldByName(QStringLiteral("tipo"), tipo);
    mem.SetFieldByName(QStringLiteral("ddi"), ddi);
    mem.SetFieldByName(QStringLiteral("ddd"), ddd);
    mem.SetFieldByName(QStringLiteral("numero"), numero);
    mem.SetFieldByName(QStringLiteral("ramal"), ramal);
    mem.Post();
}

// "tipo|ddi|ddd|numero|ramal" per row, in table order (the id first when asked).
inline QStringList Rows(TKVMemTable &mem, const QString &idField = QString())
{
    QStringList rows;
    for (mem.First(); !mem.Eof(); mem.Next()) {
        QStringList parts;
        if (!idField.isEmpty())
            parts << mem.FieldByName(idField).toString();
        for (const char *f : {"tipo", "ddi", "ddd", "numero", "ramal"})
            parts << mem.FieldByName(QString::fromLatin1(f)).toString();
        rows << parts.join(QLatin1Char('|'));
    }
    mem.First();
    return rows;
}

} // namespace TelefoneTestTable
