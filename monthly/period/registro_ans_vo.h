#pragma once
// An operator's six-digit ANS registration as the monthly edition keeps it.
#include <QString>

class TRegistroAnsVO {
public:
    explicit TRegistroAnsVO(const QString &Value = {}) : m_value(Value) {}
    static TRegistroAnsVO New(const QString &Value) { return TRegistroAnsVO(Value); }
    QString Value() const { return m_value; }
    // Through the mask "#####-#": 123456 reads 12345-6.
    QString GetMaskedValue() const;

private:
    QString m_value;
};
