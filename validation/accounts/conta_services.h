#pragma once
// An ordered list of account codes (duplicates kept) that a check fills and joins
// into the text of a message.
#include <QString>
#include <QStringList>

class TContaServices {
public:
    void Clear() { m_contas.clear(); }
    void Add(const QString &Value, bool BeforeClear);
    void AddValues(const QStringList &Values, bool BeforeClear);
    // The codes in order joined by separator; empty for an empty list.
    QString ToString(const QString &separator) const { return m_contas.join(separator); }
    const QStringList &Value() const { return m_contas; }

private:
    QStringList m_contas;
};
