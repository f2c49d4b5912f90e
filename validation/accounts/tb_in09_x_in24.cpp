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
    FDataset.AddField(QStringLiteral("id_contain09"), TKVDataType::String, 20);
    FDataset.AddField(QStringLiteral("id_contain24"), TKVDataType::String, 20);
    FDataset.Open();
    for (const QString &linha : linhas) {
        FDataset.Append();
        FDataset.SetFieldByName(QStringLiteral("id_contain09"), KVString::XParamStr(1, linha));
        FDataset.SetFieldByName(QStringLiteral("id_contain24"), KVString::XParamStr(2, linha));
        FDataset.Post();
    }
}

bool TTBIN09xIN24::Localizar(const QString &contaIN09, QString &contaIN24)
{
    const int antiga = FDataset.FieldIndex(QStringLiteral("Id_ContaIN09"));
    const int nova = FDataset.FieldIndex(QStringLiteral("id_contaIN24"));
    for (FDataset.First(); !FDataset.Eof(); FDataset.Next())
        if (FDataset.FieldValue(antiga).toString() == contaIN09) {
            contaIN24 = FDataset.FieldValue(nova).toString();
            return true;
        }
    return false;
}
