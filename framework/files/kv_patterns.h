#pragma once
// Observer protocol of long operations: the operation (a TSubject) writes its
// progress into SubjectInfo and calls NotifyObservers; observers (progress
// windows) show it and answer whether the user asked to cancel. Synchronous,
// on the user-interface thread.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class TSubject;

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void Update(TSubject *subject) = 0;
    virtual bool UserCanceled() = 0;
};

class ISubject {
public:
    virtual ~ISubject() = default;
    virtual void AddObserver(IObserver *observer) = 0;
    virtual void DeleteObserver(IObserver *observer) = 0;
    virtual void NotifyObservers() = 0;
};

struct TSubjectInfo {
    int Max = 0;
    QString Text;
    int Position = 0;
    QString GlobalText;
    int GlobalMax = 0;
    int GlobalPosition = 0;
    bool UserCanceled = false;
    QString VarText;
    QDateTime StartDateTime;
    QDateTime FinishDateTime;
    int Tag = 0;
};

class TSubject : public ISubject {
public:
    TSubject() = default;
    // Empties the list without calling the observers (they are not owned).
    ~TSubject() override = default;
    TSubject(const TSubject &) = delete;
    TSubject &operator=(const TSubject &) = delete;

    // Appends the observer unless it is already in the list.
    void AddObserver(IObserver *observer) override;
    // Removes it; the list goes away with its last observer.
    void DeleteObserver(IObserver *observer) override;
    // Without observers: only lets the user interface process pending events.
    // Otherwise calls each observer's Update, then stores its UserCanceled answer
    // (so the last observer's answer stands).
    void NotifyObservers() override;
    // The first observer, or nullptr.
    IObserver *GetObserver() const;
    bool HasObserverList() const { return m_observers != nullptr; }
    int ObserverCount() const { return m_observers ? static_cast<int>(m_observers->size()) : 0; }

    TSubjectInfo &SubjectInfo() { return m_info; }
    const TSubjectInfo &SubjectInfo() const { return m_info; }

private:
    std::unique_ptr<std::vector<IObserver *>> m_observers;
    TSubjectInfo m_info;
};

// The observer watches the subject for the scope of this object: added now, removed
// when it goes, also when the work in between throws.
class TScopedObserver {
public:
    TScopedObserver(TSubject &subject, IObserver &observer) : m_subject(subject), m_observer(observer)
    {
        m_subject.AddObserver(&m_observer);
    }
    ~TScopedObserver() { m_subject.DeleteObserver(&m_observer); }
    TScopedObserver(const TScopedObserver &) = delete;
    TScopedObserver &operator=(const TScopedObserver &) = delete;

private:
    TSubject &m_subject;
    IObserver &m_observer;
};
