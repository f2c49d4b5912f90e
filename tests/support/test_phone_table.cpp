/*
 * Builds and reads back an in-memory phone table. CreatePhoneTable lays out the columns and opens
 * the table, AddPhone then appends one posted row a call, and PhoneRows turns the rows into
 * comparable text. All three share the caller's table and its cursor, and the id column exists
 * only when a name is given.
 */
#include "tests/support/test_phone_table.h"

namespace diops::test {

void CreatePhoneTable(TKVMemTable &mem, const QString &idField)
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

void AddPhone(TKVMemTable &mem,
              const QString &tipo,
              const QString &ddd,
              const QString &numero,
              const QString &ramal,
              const QString &ddi)
{
    mem.Append();
    mem.SetFieldByName(QStringLiteral("tipo"), tipo);
    mem.SetFieldByName(QStringLiteral("ddi"), ddi);
    mem.SetFieldByName(QStringLiteral("ddd"), ddd);
    mem.SetFieldByName(QStringLiteral("numero"), numero);
    mem.SetFieldByName(QStringLiteral("ramal"), ramal);
    mem.Post();
}

QStringList PhoneRows(TKVMemTable &mem, const QString &idField)
{
    QStringList rows;
    // The walk moves the caller's cursor, so it is put back on the first row afterwards. Empty
    // fields keep their separators: type C, area 11, number 999 gives "C||11|999|".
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

} // namespace diops::test
