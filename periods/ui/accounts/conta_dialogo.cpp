/*
 * Gives the account dialogs one way to run OK and one way to build their fields. A dialog passes
 * its checks and its write as two callables; the write runs only when the checks return an empty
 * text, and the result tells the dialog whether it may close. The field builders give each widget
 * its object name and its parent, which owns it.
 */
#include "periods/ui/accounts/conta_dialogo.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ContaDialogo {

namespace {

class TSelecionaAoClicar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The press reaches this filter before the field handles it, and the field then places its
        // cursor and drops any selection. The zero timer delays selectAll until that is over; with
        // campo as its context, nothing runs if the field is gone by then.
        if (event->type() == QEvent::MouseButtonPress)
            if (auto *campo = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, campo, &QLineEdit::selectAll);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool VerificarEGravar(const std::function<QString()> &verificar, const std::function<void()> &gravar)
{
    // One try covers both callables, so an exception thrown by the checks also ends in the error
    // box and in false.
    try {
        const QString recusa = verificar();
        if (!recusa.isEmpty()) {
            KVWindows::AlertBox(recusa);
            return false;
        }
        gravar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    return true;
}

// The field is the filter's parent and deletes it.
void SelecionarTudoAoClicar(QLineEdit *campo) { campo->installEventFilter(new TSelecionaAoClicar(campo)); }

QLineEdit *CampoSomenteLeitura(QWidget *parent, const QString &nome, int largura, bool focavel)
{
    auto *campo = KVWidgets::Named(new QLineEdit(parent), nome);
    campo->setReadOnly(true);
    if (!focavel)
        campo->setFocusPolicy(Qt::NoFocus);
    campo->setMaximumWidth(largura);
    return campo;
}

QLineEdit *CampoDigito(QWidget *parent)
{
    auto *campo = KVWidgets::Named(new QLineEdit(parent), u"edtDigito"_s);
    campo->setMaximumWidth(60);
    SelecionarTudoAoClicar(campo);
    return campo;
}

QLineEdit *CampoDescricao(QWidget *parent, int tamanho)
{
    auto *campo = KVWidgets::Named(new QLineEdit(parent), u"edtDescricao"_s);
    KVCampoLimitado::Limitar(campo, tamanho, u"Descrição"_s);
    return campo;
}

QComboBox *ComboDigito(QWidget *parent, const QString &nome, const QStringList &itens)
{
    auto *combo = KVWidgets::Named(new QComboBox(parent), nome);
    combo->addItems(itens);
    return combo;
}

} // namespace ContaDialogo
