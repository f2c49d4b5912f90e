#pragma once
// Validation and import messages collected with running counts.
#include <QString>
#include <memory>
#include <vector>

enum class TAlertType { atError, atWarning };

class TKVAlert {
public:
    explicit TKVAlert(const QString &text);
    TKVAlert(TAlertType alertType, const QString &text, const QString &moviment = QString());

    QString AlertID = QStringLiteral("0");
    TAlertType AlertType = TAlertType::atError;
    QString Text;
    QString Field;
    QString Solution;
    QString Content;
    QString Moviment;
};

class TKVAlertList {
public:
    TKVAlertList() = default;
    TKVAlertList(const TKVAlertList &) = delete;
    TKVAlertList &operator=(const TKVAlertList &) = delete;

    // Takes ownership; a null alert is ignored.
    void AddAlert(std::unique_ptr<TKVAlert> alert);
    void AddAlert(const QString &text, const QString &moviment = QString());
    void AddError(const QString &text, const QString &moviment = QString());
    void AddWarning(const QString &text, const QString &moviment = QString());
    // Appends copies of every alert of the other list; a null list is ignored.
    void AddAlertList(const TKVAlertList *other);
    void Clear();

    int Count() const { return static_cast<int>(m_alerts.size()); }
    int GetErrorsCount() const { return m_errorsCount; }
    int GetWarningsCount() const { return m_warningsCount; }
    bool HasError() const { return m_hasError; }
    const std::vector<std::unique_ptr<TKVAlert>> &GetAlertList() const { return m_alerts; }
    const TKVAlert &At(int index) const { return *m_alerts.at(static_cast<size_t>(index)); }

    // Every text followed by CR LF.
    QString ToStringMessage() const;

private:
    std::vector<std::unique_ptr<TKVAlert>> m_alerts;
    bool m_hasError = false;
    int m_errorsCount = 0;
    int m_warningsCount = 0;
};
