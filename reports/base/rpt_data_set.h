#pragma once
// A data set of a report module: the rows of one statement of the current
// operator and quarter, read whole when the module is created, so that the
// caller can ask whether it has rows and the layout can read them in any order.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TRptDataSet {
public:
    using TParams = QList<QPair<QString, QVariant>>;

    explicit TRptDataSet(const QString &name) : m_name(name) {}

    // The module's name for it ("qryMain", "qryAtivo").
    const QString &Name() const { return m_name; }

    // Runs the statement with its parameters bound and keeps every row; NUMERIC
    // amounts arrive as exact decimal texts. Raises EKVError with the engine's
    // message; the data set is then empty.
    void Open(const QStringList &sql, const TParams &params, const QString &purpose);
    void Clear();
    // Puts the rows in the Portuguese alphabetic order of the texts of the fields, the
    // first field first (KVOrdemAlfabetica: the engine orders names by code point,
    // "Suzano" before "São Bento"); rows equal in them keep their order. Raises EKVError
    // for a field the statement does not return.
    void OrdenarPorNome(const QStringList &campos);

    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    // The value of the field (case ignored) in row; raises EKVError for a field
    // the statement does not return.
    QVariant Value(int row, const QString &field) const;
    QString Text(int row, const QString &field) const { return Value(row, field).toString(); }

private:
    int fieldIndex(const QString &field) const;

    QString m_name;
    QStringList m_fields; // lower case
    std::vector<std::vector<QVariant>> m_rows;
};
