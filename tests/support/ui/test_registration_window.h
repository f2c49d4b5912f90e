#pragma once
// The fixture of the registration window tests: a new database from the template
// with the test operator's quarter made current (its CNPJ and name in the
// application's variables), the scripted user interface, and a guard for a dialog
// the test shows.
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_user_interface.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>
#include <utility>

namespace diops::test {

// A window of the program shown by the test: a guarded pointer and the result it
// closed with (-1 while open); freed at the end.
template <class T>
struct Aberto {
    template <class... A>
    explicit Aberto(A &&...args) : w(new T(std::forward<A>(args)...))
    {
        QObject::connect(w.data(), &QDialog::finished, [this](int r) { resultado = r; });
        w->show();
    }
    ~Aberto()
    {
        if (w)
            delete w.data();
    }
    Aberto(const Aberto &) = delete;
    Aberto &operator=(const Aberto &) = delete;
    T *operator->() const { return w.data(); }
    T &operator*() const { return *w; }
    QPointer<T> w;
    int resultado = -1;
};

class RegistrationWindowTest : public ::testing::Test {
protected:
    static inline const QString kOp = QStringLiteral("123456");
    static inline const QString kTrimestre = QStringLiteral("202301");
    static inline const QString kCnpjOperadora = QStringLiteral("11444777000161");

    void SetUp() override
    {
        SetCurrent(kOp, kTrimestre);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("cnpj_operadora"), kCnpjOperadora);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("nome_operadora"), QStringLiteral("OPERADORA DE TESTE"));
        InsertOperadora(kOp, kTrimestre);
    }

    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope scripted;
};

} // namespace diops::test
