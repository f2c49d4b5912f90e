/*
 * Turns "old;new" lines into rows of an in-memory table and finds the new account by walking them.
 * Both constructors fill the table through carregar, so it is open once the object exists.
 * Localizar moves the cursor of the same table that Dataset() hands out.
 */
#include "validation/accounts/tb_in09_x_in24.h"

#include "framework/system/kv_system_strings.h"

TTBIN09xIN24::TTBIN09xIN24() { carregar(LinhasIncorporadas()); }

TTBIN09xIN24::TTBIN09xIN24(const QStringList &linhas) { carregar(linhas); }

QStringList TTBIN09xIN24::LinhasIncorporadas()
{
    // No published correspondence of the two charts is available to ship.
    return {};
}

void TTBIN09xIN24::carregar(const QStringList &linhas)
{
    // Both columns are added before Open, and the rows only after it.
    m_dataset.AddField(QStringLiteral("id_contain09"), TKVDataType::String, 20);
    m_dataset.AddField(QStringLiteral("id_contain24"), TKVDataType::String, 20);
    m_dataset.Open();
    for (const QString &linha : linhas) {
        m_dataset.Append();
        m_dataset.SetFieldByName(QStringLiteral("id_contain09"), KVString::XParamStr(1, linha));
        m_dataset.SetFieldByName(QStringLiteral("id_contain24"), KVString::XParamStr(2, linha));
        m_dataset.Post();
    }
}

bool TTBIN09xIN24::Localizar(const QString &contaIN09, QString &contaIN24)
{
    const int antiga = m_dataset.FieldIndex(QStringLiteral("Id_ContaIN09"));
    const int nova = m_dataset.FieldIndex(QStringLiteral("id_contaIN24"));
    for (m_dataset.First(); !m_dataset.Eof(); m_dataset.Next())
        if (m_dataset.FieldValue(antiga).toString() == contaIN09) {
            // The first matching row wins; without a match contaIN24 keeps the caller's value.
            contaIN24 = m_dataset.FieldValue(nova).toString();
            return true;
        }
    return false;
}
