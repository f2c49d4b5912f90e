/*
 * Declares the class that answers the core's user-interface calls with widgets. Its calls, other
 * than ProcessMessages, open a modal window and come back when it closes, so callers read the
 * answer straight from the return value.
 */
#pragma once
// The widget implementation of the core's user-interface door.
#include "framework/system/kv_user_interface.h"

class TKVWidgetUserInterface : public IKVUserInterface {
public:
    // Returns the KVMsg identifier of the button pressed, or IdCancel when none matches.
    int MessageBox(const QString &text, const QString &caption, int flags) override;
    // IdOK only when the user accepts and the list holds no error.
    int AlertBox(const TKVAlertList &list,
                 const QString &reportTitle,
                 const QString &caption,
                 const QString &msgHeader,
                 bool showErrorCode) override;
    void ShowGlobalError(const QString &text) override;
    // An empty string means the user cancelled.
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
    QString SaveDialogWithoutOverwritePrompt(const QString &filter,
                                             const QString &defaultExt,
                                             const QString &initialDir,
                                             const QString &title,
                                             const QString &fileName) override;
    void ProcessMessages() override;
};
