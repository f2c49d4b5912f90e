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
    // For long readings of text and amounts: when every column of a select's result is
    // a VARCHAR of the database's character set (UTF-8) or a scaled integer (NUMERIC,
    // DECIMAL), the rows are fetched from the engine into the query's own buffers
    // instead of through the driver, which turns every scaled value into a double and
    // then into text, row by row. FieldValue gives the same values either way (a
    // decimal's exact text from the stored integer itself). A result with a column of
    // another type is read through the driver. Set before Open.
    bool LeituraDireta = false;
    // The open result is being read that way.
    bool LidaDiretamente() const { return m_direta != nullptr; }

    // Value of the parameter ":name"; a null QVariant binds NULL. Raises EKVError
    // when the statement has no such parameter.
    void SetParam(const QString &name, const QVariant &value);
    // Parameter names in order of first appearance (lower case).
    QStringList ParamNames();

    // Runs a SELECT and stands on its first record. purpose says what the statement does
    // ("ler as opções"): it completes "Não foi possível ..." in the error raised when the
    // engine refuses the statement.
    void Open(const QString &purpose);
    // Runs a statement that returns no records (prepared once, run as often as needed);
    // purpose as for Open.
    void ExecSQL(const QString &purpose);
    void Close();
    int RowsAffected();

    // Direct access for code that needs what the wrapper does not give. Its values are
    // the driver's own: scaled columns are not rounded there (FieldValue does it).
    QSqlQuery &Raw() { return m_query; }

    // TKVDataSet
    TKVDataSetState State() const override { return m_active ? TKVDataSetState::Browse : TKVDataSetState::Inactive; }
    int FieldCount() const override { return static_cast<int>(m_fieldNames.size()); }
    QString FieldName(int index) const override;
    int FieldIndex(const QString &name) const override;
    bool FieldReadOnly(int index) const override { return true; }
    // A NUMERIC/DECIMAL column comes as its exact decimal text rounded to the column's
    // scale ("1234567890.12", "0.1"; no trailing zeros); other columns as the driver gives them.
    QVariant FieldValue(int index) const override;
    void SetFieldValue(int index, const QVariant &value) override;
    using TKVDataSet::SetFieldValue;
    void First() override;
    void Next() override;
    bool Eof() const override { return m_eof; }

private:
    struct TLeituraDireta;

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
    // What the open result is read for: reading on and going back to the first record say it too.
    QString m_readPurpose;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;
    // Decimals of each scaled column of the result, -1 for the other columns.
    std::vector<int> m_fieldScales;
    // The buffers of a result read by the query itself (LeituraDireta).
    std::unique_ptr<TLeituraDireta> m_direta;
};

using TKVQueryPtr = std::unique_ptr<TKVQuery>;

namespace KVData {
// A number's decimal text (optional sign, point and exponent: "1234567890.1200001",
// "9.999999999999999e-06") rounded exactly to decimals places, halves to the even
// neighbour, without trailing zeros or a negative zero ("1234567890.12", "0.00001").
// The driver carries scaled columns through a double; its noise digits go this way.
// False, leaving result unchanged, for a text that is not such a number.
bool RoundDecimalText(const QString &text, int decimals, QString &result);
} // namespace KVData
