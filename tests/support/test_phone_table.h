#pragma once
// The in-memory phone table as the phone dialog gives it, for the phone-list tests.
#include "framework/data/kv_data_mem_table.h"

#include <QString>
#include <QStringList>

namespace diops::test {

// Opens mem with the dialog's phone columns (and an integer id column first when named).
void CreatePhoneTable(TKVMemTable &mem, const QString &idField = QString());
void AddPhone(TKVMemTable &mem,
              const QString &tipo,
              const QString &ddd,
              const QString &numero,
              const QString &ramal,
              const QString &ddi = QString());
// "tipo|ddi|ddd|numero|ramal" per row, in table order (the id first when asked).
QStringList PhoneRows(TKVMemTable &mem, const QString &idField = QString());

} // namespace diops::test
