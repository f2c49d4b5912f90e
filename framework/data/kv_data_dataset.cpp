#include "framework/data/kv_data_dataset.h"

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
    if (index < 0)
        throw EKVError(QStringLiteral("Campo não encontrado: ") + name.trimmed());
    return index;
}

void TKVDataSet::raiseNotEditing()
{
    throw EKVError(QStringLiteral("O conjunto de dados não está em modo de inserção ou edição."));
}
