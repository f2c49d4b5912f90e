/*
 * Collects alerts in order of arrival and keeps the error and warning counts in step with them.
 * Every way of adding ends in the AddAlert that takes a pointer, the one place where counts go up.
 */
#include "framework/data/kv_windows_alert_list.h"

TKVAlert::TKVAlert(const QString &text) : Text(text) {}

TKVAlert::TKVAlert(TAlertType alertType, const QString &text, const QString &moviment)
    : AlertType(alertType), Text(text), Moviment(moviment)
{
}

void TKVAlertList::AddAlert(std::unique_ptr<TKVAlert> alert)
{
    if (!alert)
        return;
    // The type is read only on entry, so changing it on a stored alert would leave the counts as
    // they were.
    if (alert->AlertType == TAlertType::atError) {
        m_hasError = true;
        ++m_errorsCount;
    } else {
        ++m_warningsCount;
    }
    m_alerts.push_back(std::move(alert));
}

void TKVAlertList::AddAlert(const QString &text, const QString &moviment)
{
    AddAlert(std::make_unique<TKVAlert>(TAlertType::atError, text, moviment));
}

void TKVAlertList::AddError(const QString &text, const QString &moviment) { AddAlert(text, moviment); }

void TKVAlertList::AddWarning(const QString &text, const QString &moviment)
{
    AddAlert(std::make_unique<TKVAlert>(TAlertType::atWarning, text, moviment));
}

void TKVAlertList::AddAlertList(const TKVAlertList *other)
{
    if (!other)
        return;
    for (const auto &a : other->m_alerts)
        AddAlert(std::make_unique<TKVAlert>(*a));
}

void TKVAlertList::Clear()
{
    m_alerts.clear();
    m_hasError = false;
    m_errorsCount = 0;
    m_warningsCount = 0;
}

QString TKVAlertList::ToStringMessage() const
{
    QString result;
    for (const auto &a : m_alerts)
        result += a->Text + QStringLiteral("\r\n");
    return result;
}
