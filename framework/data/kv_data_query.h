#pragma once
// A SQL statement on one connection, with named parameters (":name", case ignored)
// bound as values, and the forward-reading result of a SELECT.
#include "framework/data/kv_data_dataset.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <memory>
#include <vector>

class TKVConnection;

class TKVQuery : public TKVDataSet {
public:
    // nullptr: the "default" connection is attached when the query first runs.
    explicit TKVQuery(TKVConnection *connection = nullptr);
    ~TKVQuery() override;
    TKVQuery(const TKVQuery &) = delete;
    TKVQuery &operator=(const TKVQuery &) = delete;

    TKVConnection *Connection() const { return m_conn; }
    void SetConnection(TKVConnection *connection);

    // The statement's lines; changing them makes the next run prepare again.
    QStringList SQL;
    QString SQLText() const;
    // When false the text goes to the engine as it is (":name" is not a parameter),
    // for procedure bodies with their own ":variables".
    bool ParamCheck = true;

    // Value of the parameter ":name"; a null QVariant binds NULL. Raises EKVError
    // when the statement has no such parameter.
    void SetParam(const QString &name, const QVariant &value);
    // Parameter names in order of first appearance (lower case).
    QStringList ParamNames();

    // Runs a SELECT and stands on its first record. purpose completes "Não foi possível ..."
    // in the error raised when the engine refuses the statement.
    void Open(const QString &purpose = QString());
    // Runs a statement that returns no records (prepared once, run as often as needed).
    void ExecSQL(const QString &purpose = QString());
    void Close();
    int RowsAffected();

    // Direct access for code that needs what the wrapper does not give.
    QSqlQuery &Raw() { return m_query; }

    // TKVDataSet
    TKVDataSetState State() const override { return m_active ? TKVDataSetState::Browse : TKVDataSetState::Inactive; }
    int FieldCount() const override { return static_cast<int>(m_fieldNames.size()); }
    QString FieldName(int index) const override;
    int FieldIndex(const QString &name) const override;
    bool FieldReadOnly(int index) const override { return true; }
    QVariant FieldValue(int index) const override;
    void SetFieldValue(int index, const QVariant &value) override;
    void First() override;
    void Next() override;
    bool Eof() const override { return m_eof; }

private:
    void parse();
    void fetch(const QString &purpose);
    void ensurePrepared(const QString &purpose);
    void run(const QString &purpose, bool select);
    [[noreturn]] void raise(const QString &purpose);
    TKVConnection *connection();

    TKVConnection *m_conn = nullptr;
    QSqlQuery m_query;
    bool m_hasQuery = false;
    QString m_parsedSource;
    bool m_parsedParamCheck = true;
    bool m_parsed = false;
    QString m_engineText;
    bool m_prepared = false;
    int m_preparedGeneration = -1;
    const TKVConnection *m_preparedConn = nullptr;
    // Parameter name (lower case) -> positions in the statement.
    QHash<QString, std::vector<int>> m_paramPositions;
    QStringList m_paramOrder;
    // Values by parameter name, kept so that a statement prepared again gets them back.
    QHash<QString, QVariant> m_params;
    bool m_active = false;
    bool m_eof = true;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;
};

using TKVQueryPtr = std::unique_ptr<TKVQuery>;
