#pragma once
// Base of the generated table models (their Q_PROPERTYs are the table's columns),
// and the snapshot of a model's values with their SQL literal form, used for the
// text of messages (statements always bind the values).
#include "framework/data/kv_data_field.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TKVDataSet;

class TKVEntityModel : public QObject {
    Q_OBJECT
public:
    TKVEntityModel();
    ~TKVEntityModel() override;

    // The model's descriptions, built by BuildFieldList on the first request.
    TKVFieldList *GetFieldList();
    // Models that keep their values outside Q_PROPERTYs copy them their own way.
    virtual void GetValuesFromDataset(const TKVDataSet &dataset);
    virtual void SetValuesToDataset(TKVDataSet &dataset) const;

protected:
    // Each model adds one TKVField per column to m_fieldList.
    virtual void BuildFieldList() {}
    std::unique_ptr<TKVFieldList> m_fieldList;
};

class TEntityProperty {
public:
    QString Name;
    // "string", "integer", "double", "tdate", "boolean", "currency" (an exact amount's decimal text)
    QString Kind;
    QVariant Value;
    QString StringValue;
};

class TEntityProperties {
public:
    std::vector<std::unique_ptr<TEntityProperty>> Props;

    TEntityProperty *Add(const QString &name, const QString &kind, const QVariant &value);
    // One entry per property of the model (QString, int, double, QDate, bool).
    void Fill(const QObject *model);

    // The SQL literal of a value: 'S'/'N', 'text' with quotes doubled, integer digits,
    // shortest decimal with "." (a currency exactly), 'mm/dd/yyyy' or null. Unknown kinds raise
    // "Classe DAL não pode converter tipo de Propriedade: <kind>".
    static QString VariantToString(const QString &kind, const QVariant &value);
    QString GetPropertyValueAsString(const QString &propertyName) const;
    QVariant GetPropertyValue(const QString &propertyName) const;
    QString GetPropertyKind(const QString &propertyName) const;

private:
    const TEntityProperty *find(const QString &propertyName) const;
};
