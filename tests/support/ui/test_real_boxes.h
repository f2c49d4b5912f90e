#pragma once
// The program's own message boxes on screen, each closed by the test with its default
// button as soon as it is the active window, their texts kept: what a window does while
// a real modal box takes the focus from it.
#include "framework/ui/kv_widget_user_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace diops::test {

class TCaixasNaTela : public TKVWidgetUserInterface {
public:
    int MessageBox(const QString &text, const QString &caption, int flags) override
    {
        Mostradas << caption + QStringLiteral(": ") + text;
        fecharQuandoAtiva();
        return TKVWidgetUserInterface::MessageBox(text, caption, flags);
    }
    // "caption: text" of each box, in order.
    QStringList Mostradas;

private:
    static void fecharQuandoAtiva()
    {
        auto *timer = new QTimer;
        auto tentativas = std::make_shared<int>(0);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tentativas] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Closed once it holds the focus (or, on a platform that gives it none, after a while).
            if (!box || (!box->isActiveWindow() && ++*tentativas < 100))
                return;
            if (QAbstractButton *b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                b->click();
            timer->deleteLater();
        });
        timer->start();
    }
};

// TCaixasNaTela installed for a test's scope.
class CaixasNaTelaScope {
public:
    CaixasNaTelaScope()
    {
        auto impl = std::make_unique<TCaixasNaTela>();
        m_ui = impl.get();
        m_previous = KVUserInterface::Install(std::move(impl));
    }
    ~CaixasNaTelaScope() { KVUserInterface::Install(std::move(m_previous)); }
    CaixasNaTelaScope(const CaixasNaTelaScope &) = delete;
    CaixasNaTelaScope &operator=(const CaixasNaTelaScope &) = delete;
    const QStringList &Mostradas() const { return m_ui->Mostradas; }

private:
    TCaixasNaTela *m_ui = nullptr;
    std::unique_ptr<IKVUserInterface> m_previous;
};

} // namespace diops::test
