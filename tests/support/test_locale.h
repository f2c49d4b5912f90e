#pragma once
// The default locale of a test: set for the guard's scope (or left to the code under
// test to set), the previous one given back at its end.
#include <QLocale>

namespace diops::test {

class LocaleGuard {
public:
    LocaleGuard() = default;
    explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

private:
    QLocale m_saved;
};

} // namespace diops::test
