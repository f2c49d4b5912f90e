/*
 * Holds the one installed user interface and implements the scripted one that stands in until
 * another is installed. Callers reach it through Current, and Install swaps it. The scripted class
 * takes answers and file names from two queues, falls back to defaults when they are empty, and
 * records messages, alerts and errors, but not file dialogs.
 */
#include "framework/system/kv_user_interface.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Returns a reference to the owning pointer, so Install can replace what it holds. It is created
// on first use and is not null from then on.
std::unique_ptr<IKVUserInterface> &slot()
{
    static std::unique_ptr<IKVUserInterface> current = std::make_unique<TKVScriptedUserInterface>();
    return current;
}

// The low four bits choose the button set, the higher ones the default: YesNo with DefButton2 is
// 0x104, which gives 0x04 and so IdNo.
int defaultButton(int flags)
{
    const int buttons = flags & 0x0F;
    const bool second = flags & KVMsg::DefButton2;
    const bool third = flags & KVMsg::DefButton3;
    switch (buttons) {
    case KVMsg::OKCancel:
        return second ? KVMsg::IdCancel : KVMsg::IdOK;
    case KVMsg::YesNo:
        return second ? KVMsg::IdNo : KVMsg::IdYes;
    case KVMsg::YesNoCancel:
        return third ? KVMsg::IdCancel : (second ? KVMsg::IdNo : KVMsg::IdYes);
    default:
        return KVMsg::IdOK;
    }
}
} // namespace

namespace KVUserInterface {
IKVUserInterface &Current() { return *slot(); }

// The caller receives ownership of the previous object; references taken earlier from Current die
// with it. A null impl puts a fresh scripted interface in place, so Current can still dereference
// the slot.
std::unique_ptr<IKVUserInterface> Install(std::unique_ptr<IKVUserInterface> impl)
{
    std::unique_ptr<IKVUserInterface> previous = std::move(slot());
    slot() = impl ? std::move(impl) : std::make_unique<TKVScriptedUserInterface>();
    return previous;
}

QString PerguntaSubstituir(const QString &arquivo)
{
    return QStringLiteral("O arquivo \"") + QDir::toNativeSeparators(arquivo) +
           QStringLiteral("\" já existe.\r\n\r\nDeseja substituí-lo?");
}

bool PodeSubstituir(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return true;
    // Only an explicit Yes allows replacing. With no queued answer the scripted interface returns
    // IdNo, because DefButton2 makes No the default.
    return Current().MessageBox(PerguntaSubstituir(arquivo),
                                QStringLiteral("Arquivo já existe"),
                                KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2) == KVMsg::IdYes;
}
} // namespace KVUserInterface

// Answers leave in the order they were queued, and message and alert boxes share the queue.
int TKVScriptedUserInterface::nextAnswer(int fallback)
{
    return m_answers.isEmpty() ? fallback : m_answers.takeFirst();
}

int TKVScriptedUserInterface::MessageBox(const QString &text, const QString &caption, int flags)
{
    m_shown.push_back({QStringLiteral("message"), KVException::TextoParaUsuario(text), caption, flags});
    return nextAnswer(defaultButton(flags));
}

int TKVScriptedUserInterface::AlertBox(const TKVAlertList &list,
                                       const QString &reportTitle,
                                       const QString &caption,
                                       const QString &msgHeader,
                                       bool showErrorCode)
{
    m_shown.push_back({QStringLiteral("alert"), list.ToStringMessage(), caption, 0});
    const int answer = nextAnswer(KVMsg::IdOK);
    // The OK button cannot be pressed while the list holds an error.
    if (answer == KVMsg::IdOK && list.HasError())
        return KVMsg::IdCancel;
    return answer;
}

void TKVScriptedUserInterface::ShowGlobalError(const QString &text)
{
    m_shown.push_back(
        {QStringLiteral("error"), KVException::TextoParaUsuario(text), QStringLiteral("Ocorreu um Problema"), 0});
}

// The arguments play no part in the answer. SaveDialog comes through here too, so both dialogs
// draw on the same queue of file names.
QString TKVScriptedUserInterface::OpenDialog(
    const QString &, const QString &, const QString &, const QString &, const QString &)
{
    return m_fileNames.isEmpty() ? QString() : m_fileNames.takeFirst();
}

QString TKVScriptedUserInterface::SaveDialog(const QString &filter,
                                             const QString &defaultExt,
                                             const QString &initialDir,
                                             const QString &title,
                                             const QString &fileName)
{
    return OpenDialog(filter, defaultExt, initialDir, title, fileName);
}
