#pragma once
// The one door through which core code talks to the user: message boxes,
// the alert window, the error window and file pickers. The program installs
// the widget implementation at start-up; tests install TKVScriptedUserInterface.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TKVAlertList;

// Message-box flags and answers, with the values of the classic message box.
namespace KVMsg {
enum Flags : int {
    OK = 0x00,
    OKCancel = 0x01,
    YesNoCancel = 0x03,
    YesNo = 0x04,
    IconStop = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
    DefButton2 = 0x100,
    DefButton3 = 0x200,
};
enum Result : int { None = 0, IdOK = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };
} // namespace KVMsg

class IKVUserInterface {
public:
    virtual ~IKVUserInterface() = default;
    // Returns the button pressed (KVMsg::Result).
    virtual int MessageBox(const QString &text, const QString &caption, int flags) = 0;
    // Returns IdOK only when the list holds no error and the user accepted it.
    virtual int AlertBox(const TKVAlertList &list,
                         const QString &reportTitle,
                         const QString &caption,
                         const QString &msgHeader,
                         bool showErrorCode) = 0;
    // The window "Ocorreu um Problema".
    virtual void ShowGlobalError(const QString &text) = 0;
    // Empty text when cancelled.
    virtual QString OpenDialog(const QString &filter,
                               const QString &defaultExt,
                               const QString &initialDir,
                               const QString &title,
                               const QString &fileName) = 0;
    // The dialog asks before it gives the name of a file that exists.
    virtual QString SaveDialog(const QString &filter,
                               const QString &defaultExt,
                               const QString &initialDir,
                               const QString &title,
                               const QString &fileName) = 0;
    // The same for a caller that asks itself before it replaces a file (it may add an
    // extension first): the dialog does not ask too.
    virtual QString SaveDialogWithoutOverwritePrompt(const QString &filter,
                                                     const QString &defaultExt,
                                                     const QString &initialDir,
                                                     const QString &title,
                                                     const QString &fileName)
    {
        return SaveDialog(filter, defaultExt, initialDir, title, fileName);
    }
    // Keeps windows alive during long work on the user-interface thread.
    virtual void ProcessMessages() = 0;
};

namespace KVUserInterface {
// The installed implementation; a scripted one answering defaults until the program installs its own.
IKVUserInterface &Current();
// Installs impl and returns the previous one.
std::unique_ptr<IKVUserInterface> Install(std::unique_ptr<IKVUserInterface> impl);
// "O arquivo "…" já existe. Deseja substituí-lo?"
QString PerguntaSubstituir(const QString &arquivo);
// True when arquivo does not exist or the user agrees to replace it (default No).
bool PodeSubstituir(const QString &arquivo);
} // namespace KVUserInterface

// Answers from a script and records what was shown. With no scripted answer a
// message box answers its default button, the alert box answers as the OK
// button would (IdOK only without errors), dialogs answer "cancelled".
class TKVScriptedUserInterface : public IKVUserInterface {
public:
    struct Shown {
        QString kind; // "message", "alert", "error"
        QString text;
        QString caption;
        int flags = 0;
    };

    void QueueAnswer(int result) { m_answers.push_back(result); }
    void QueueFileName(const QString &fileName) { m_fileNames.push_back(fileName); }
    const std::vector<Shown> &History() const { return m_shown; }
    void ClearHistory() { m_shown.clear(); }
    QString LastText() const { return m_shown.empty() ? QString() : m_shown.back().text; }

    int MessageBox(const QString &text, const QString &caption, int flags) override;
    int AlertBox(const TKVAlertList &list,
                 const QString &reportTitle,
                 const QString &caption,
                 const QString &msgHeader,
                 bool showErrorCode) override;
    void ShowGlobalError(const QString &text) override;
    QString OpenDialog(const QString &filter,
                       const QString &defaultExt,
                       const QString &initialDir,
                       const QString &title,
                       const QString &fileName) override;
    QString SaveDialog(const QString &filter,
                       const QString &defaultExt,
                       const QString &initialDir,
                       const QString &title,
                       const QString &fileName) override;
    void ProcessMessages() override {}

private:
    int nextAnswer(int fallback);
    QList<int> m_answers;
    QStringList m_fileNames;
    std::vector<Shown> m_shown;
};
