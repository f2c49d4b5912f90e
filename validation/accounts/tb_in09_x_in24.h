#pragma once
// The correspondence between the accounts of the chart in force until 200804 and
// those of the chart in force from 200901: one row per old account with the account
// that continues it. The program carries no published correspondence yet, so the
// built-in table is empty; Disponivel() says whether it holds any row.
#include "framework/data/kv_data_mem_table.h"

#include <QString>
#include <QStringList>

class TTBIN09xIN24 {
public:
    // The built-in rows.
    TTBIN09xIN24();
    // Rows given as "old;new" texts, in their order.
    explicit TTBIN09xIN24(const QStringList &linhas);
    TTBIN09xIN24(const TTBIN09xIN24 &) = delete;
    TTBIN09xIN24 &operator=(const TTBIN09xIN24 &) = delete;

    // Columns id_contain09 and id_contain24.
    TKVMemTable &Dataset() { return m_dataset; }
    bool Disponivel() const { return m_dataset.RecordCount() > 0; }
    // The new account of an old one (exact, case-sensitive match); false when the
    // correspondence has no row for it.
    bool Localizar(const QString &contaIN09, QString &contaIN24);

    // The rows the program carries ("old;new").
    static QStringList LinhasIncorporadas();

private:
    void carregar(const QStringList &linhas);
    TKVMemTable m_dataset;
};
