#pragma once
// The generated entity classes shared by every table: the model (a property bag
// driven by its table description), the base data-access class over the entity
// manager, the base business-rule class with the generated checks, and the facade.
//
// A table's classes are declared once:
//   class TTB_CargoModel : public TKVTableModel { ... };   (generated unit)
//   using TTB_CargoBaseDAL = TKVBaseDAL<TTB_CargoModel>;
//   using TTB_CargoBaseBLL = TKVBaseBLL<TTB_CargoModel>;
//   class TTB_CargoDAL : public TTB_CargoBaseDAL { own queries };   (hand-written)
//   using TTB_Cargo = TKVEntityFacade<TTB_CargoModel, TTB_CargoDAL, TTB_CargoBLL>;
#include "entities/model/kv_entity_attributes.h"
#include "entities/model/kv_entity_mananger.h"
#include "framework/data/kv_entity.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_currency.h"

#include <QDate>
#include <QVariant>
#include <memory>
#include <vector>

class TKVDataSet;

// A model is a framework entity model whose properties are kept by its table
// description; copying a model copies its values (the copy builds its own field list).
class TKVTableModel : public TKVEntityModel {
public:
    explicit TKVTableModel(const TKVTableDescription &description);
    ~TKVTableModel() override = default;
    TKVTableModel(const TKVTableModel &other);
    TKVTableModel &operator=(const TKVTableModel &other);

    const TKVTableDescription &TableDescription() const { return *m_description; }

    // Property values by name (trimmed, case ignored). An unknown name raises EKVError.
    // Strings are never null; an empty date is a null QDate (also 30/12/1899); an amount
    // (Currency) is its exact decimal text ("1234.5", "0").
    QVariant Value(const QString &name) const;
    void SetValue(const QString &name, const QVariant &value);
    // An amount kept exactly (to the type's four decimals).
    void SetValue(const QString &name, const TKVCurrency &value);
    bool HasProperty(const QString &name) const;
    QString AsString(const QString &name) const { return Value(name).toString(); }
    int AsInteger(const QString &name) const { return Value(name).toInt(); }
    // A binary number; an amount (Currency) raises EKVError: it is read with AsCurrency.
    double AsDouble(const QString &name) const;
    // The exact amount; a number of another kind by its shortest decimal.
    TKVCurrency AsCurrency(const QString &name) const;
    bool AsBoolean(const QString &name) const { return Value(name).toBool(); }
    QDate AsDate(const QString &name) const { return Value(name).toDate(); }

    int PropertyCount() const { return static_cast<int>(m_values.size()); }
    const QVariant &ValueAt(int index) const { return m_values.at(static_cast<size_t>(index)); }
    void SetValueAt(int index, const QVariant &value);
    // Every property back to its empty value ('' / 0 / 0.0 / false / empty date / "0").
    void Clear();

    // Field descriptions in field-list order (built from the table description).
    const std::vector<TKVFieldDescription> &GetFieldDescriptions() const { return m_description->Fields; }
    // Index of the field of that name (case ignored), -1 when none.
    int FieldIndex(const QString &fieldName) const;

    // Copies the current record's fields of the same names (case ignored) into the model;
    // a property without a field keeps its value, a null field gives the empty value.
    void GetValuesFromDataset(const TKVDataSet &dataset) override;
    // Writes the properties into the record's writable fields of the same names
    // (Booleans as "S"/"N", an empty date as null, an amount as its decimal text).
    void SetValuesToDataset(TKVDataSet &dataset) const override;

    // The property kind's name as the framework's property list writes it.
    static QString KindName(TKVPropertyKind kind);
    // Every property in order with its kind, value and SQL literal.
    std::unique_ptr<TEntityProperties> GetEntityProperties() const;

    // The value a property takes from v, converted to its kind.
    static QVariant Convert(TKVPropertyKind kind, const QVariant &v);
    static QVariant EmptyValue(TKVPropertyKind kind);
    static bool IsEmptyDate(const QDate &date);

protected:
    // One TKVField per field description, in order (value 0, labels, width, mask;
    // the newer form also sets IsRequired, OnlyNumeric and TruncateIfExceedLength).
    void BuildFieldList() override;

private:
    int indexOrRaise(const QString &name) const;
    const TKVTableDescription *m_description;
    std::vector<QVariant> m_values;
};

template <class TModel>
class TKVBaseDAL {
public:
    virtual ~TKVBaseDAL() = default;
    virtual bool Insert(TModel &model) { return KVEntityMananger::Insert(model); }
    virtual bool Update(TModel &model) { return KVEntityMananger::Update(model); }
    virtual bool InsertOrUpdate(TModel &model) { return KVEntityMananger::InsertOrUpdate(model); }
    virtual bool Delete(const QVariant &key)
    {
        TModel temp;
        return KVEntityMananger::Delete(temp, key);
    }
    virtual bool DeleteAll()
    {
        TModel temp;
        return KVEntityMananger::DeleteAll(temp);
    }
    virtual bool IsEmpty()
    {
        TModel temp;
        return KVEntityMananger::IsEmpty(temp);
    }
    virtual int RecordCount()
    {
        TModel temp;
        return KVEntityMananger::RecordCount(temp);
    }
    virtual bool Exists(const QVariant &key)
    {
        TModel temp;
        return KVEntityMananger::Exists(temp, key);
    }
    bool Find(TModel &model) { return KVEntityMananger::Find(model); }
    bool Find(TModel &model, const QVariant &key) { return KVEntityMananger::Find(model, key); }
};

// Generated checks over the table description: required columns and string lengths.
namespace KVEntityChecks {
bool IsValid(const TKVTableModel &model, TKVAlertList &alerts);
void SetDefaultValues(TKVTableModel &model);
QString RequiredText(const QString &label);
QString LengthText(const QString &label, int length);
// The outcome of a KVValid check: when it failed, KVValid's messages (GetErrors) are
// added as one error. Returns valid.
bool Require(TKVAlertList &alerts, bool valid);
} // namespace KVEntityChecks

template <class TModel>
class TKVBaseBLL {
public:
    virtual ~TKVBaseBLL() = default;
    virtual void GetDefaultValues(TModel &model) { KVEntityChecks::SetDefaultValues(model); }
    // Clears the alert list, then adds the generated alerts; true when none was added.
    virtual bool IsValid(TModel &model, bool isInserting)
    {
        Q_UNUSED(isInserting);
        m_alerts.Clear();
        return KVEntityChecks::IsValid(model, m_alerts);
    }
    // The object's own list (not a copy).
    TKVAlertList &GetAlertList() { return m_alerts; }

protected:
    // A KVValid check of the row: its messages become an error when it failed.
    bool Require(bool valid) { return KVEntityChecks::Require(m_alerts, valid); }

    TKVAlertList m_alerts;
};

// Owns one model, one data-access and one business-rule object for one operation.
template <class TModel, class TDAL, class TBLL>
class TKVEntityFacade {
public:
    TModel &Model() { return *FModel; }
    TDAL &DAL() { return *m_dal; }
    TBLL &BLL() { return *FBLL; }
    TModel &model() { return *FModel; }

    std::unique_ptr<TModel> FModel = std::make_unique<TModel>();
    std::unique_ptr<TDAL> m_dal = std::make_unique<TDAL>();
    std::unique_ptr<TBLL> FBLL = std::make_unique<TBLL>();
};
