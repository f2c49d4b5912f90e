#pragma once
// The fixture of the section window tests: a new database with the test operator,
// the scripted user interface recording every box shown, and the financial windows
// registered as the program registers them.
#include "financial/ui/financial_views.h"
#include "shell/core/foltra_menu_secoes.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_user_interface.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace diops::test {

class SecaoViewTest : public ::testing::Test {
protected:
    static inline const QString kOp = QStringLiteral("123456");

    void SetUp() override { FinancialViews::Register(); }

    // The operator's quarter made current, as the main window does before it docks a section.
    void TornarAtual(const QString &trimestre) const
    {
        db.CriarTrimestre(kOp, trimestre);
        SetCurrent(kOp, trimestre);
    }
    // The window the program created, shown and kept by the test.
    template <class T>
    static std::unique_ptr<T> Mostrar(QWidget *janela)
    {
        std::unique_ptr<T> w(qobject_cast<T *>(janela));
        if (!w) {
            delete janela;
            return nullptr;
        }
        w->show();
        return w;
    }

    // The window class of the quarter's navigation node with that caption; empty when
    // the quarter's menu has no such node.
    static QString ClasseDoNo(const QString &trimestre, const QString &no)
    {
        for (const TFOLTRASecao &s : FOLTRAMenuSecoes::Secoes(trimestre))
            if (s.Text == no)
                return s.FormClass;
        return {};
    }

    FinancialTestDatabase db;
    ScriptedScope door;
    TKVScriptedUserInterface *m_ui = &door.ui();
};

} // namespace diops::test
