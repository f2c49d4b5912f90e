/*
 * Fills the list with one code or several; with BeforeClear true the earlier codes are dropped
 * first.
 */
#include "validation/accounts/conta_services.h"

void TContaServices::Add(const QString &Value, bool BeforeClear)
{
    if (BeforeClear)
        Clear();
    m_contas.append(Value);
}

void TContaServices::AddValues(const QStringList &Values, bool BeforeClear)
{
    if (BeforeClear)
        Clear();
    m_contas.append(Values);
}
