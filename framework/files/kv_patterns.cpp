/*
 * Keeps observers in a list that exists only while it has entries, and calls them synchronously in
 * the order they were added.
 */
#include "framework/files/kv_patterns.h"

#include "framework/system/kv_user_interface.h"

#include <algorithm>

void TSubject::AddObserver(IObserver *observer)
{
    if (!observer)
        return;
    if (!m_observers)
        m_observers = std::make_unique<std::vector<IObserver *>>();
    if (std::find(m_observers->begin(), m_observers->end(), observer) == m_observers->end())
        m_observers->push_back(observer);
}

void TSubject::DeleteObserver(IObserver *observer)
{
    if (!m_observers)
        return;
    m_observers->erase(std::remove(m_observers->begin(), m_observers->end(), observer), m_observers->end());
    if (m_observers->empty())
        m_observers.reset();
}

void TSubject::NotifyObservers()
{
    if (!m_observers) {
        KVUserInterface::Current().ProcessMessages();
        return;
    }
    const size_t count = m_observers->size();
    // Update may change the list: observers added meanwhile wait for the next call, and the list
    // is rechecked because it can shrink or vanish.
    for (size_t i = 0; i < count && m_observers && i < m_observers->size(); ++i) {
        IObserver *o = (*m_observers)[i];
        o->Update(this);
        // Asked even if Update removed this observer, so it must not be destroyed there.
        m_info.UserCanceled = o->UserCanceled();
    }
}

IObserver *TSubject::GetObserver() const
{
    return m_observers && !m_observers->empty() ? m_observers->front() : nullptr;
}
