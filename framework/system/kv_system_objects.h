#pragma once
// Copies property values by name between two objects (their Qt meta-object
// properties, inherited ones included; QObject's own objectName is not a value).
class QObject;
class QMetaProperty;
class QVariant;

namespace KVObject {

// Names compared ignoring case. Targets of type bool, QString, int/uint/uchar/
// qint64, double and QDate are filled (a text source of a bool target is read as
// S/SIM/TRUE; an empty source date leaves the target as it is); targets of other
// types are left alone. A value that does not convert raises EKVError; the
// properties copied before it keep their new values.
void CopyObject(const QObject *objSource, QObject *objTarget);

// The "kind" of a property as the data helpers see it.
enum class PropertyKind { Boolean, String, Integer, Double, Date, Other };
PropertyKind KindOf(const QMetaProperty &property);

// Value converted for a property of that kind (raises EKVError naming the property
// when it does not convert).
QVariant ToInteger(const QVariant &value, const char *propertyName);
QVariant ToDouble(const QVariant &value, const char *propertyName);

} // namespace KVObject
