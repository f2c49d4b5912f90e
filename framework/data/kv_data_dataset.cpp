/*
 * Builds the record-set helpers on the virtual methods a derived class supplies, so name lookup
 * and amount conversion need no storage here.
 */
#include "framework/data/kv_data_dataset.h"

#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_exception.h"

#include <QStringList>

QStringList TKVDataSet::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < FieldCount(); ++i)
        names << FieldName(i);
    return names;
}

int TKVDataSet::FieldIndexOrRaise(const QString &name) const
{
    const int index = FieldIndex(name);
    // Index 0 is a valid field, so only a negative result means absent.
    if (index < 0)
        throw EKVError(QStringLiteral("Campo não encontrado: ") + name.trimmed());
    return index;
}

void TKVDataSet::SetFieldValue(int index, const TKVCurrency &value)
{
    SetFieldValue(index, KVDataAmount::ToVariant(value));
}

void TKVDataSet::SetFieldValue(int index, const std::optional<TKVCurrency> &value)
{
    // Both branches yield a QVariant, null for an empty optional, so the call reaches the derived
    // class's virtual overload instead of recursing.
    SetFieldValue(index, value ? KVDataAmount::ToVariant(*value) : QVariant());
}

void TKVDataSet::raiseNotEditing()
{
    throw EKVError(QStringLiteral("O conjunto de dados não está em modo de inserção ou edição."));
}
