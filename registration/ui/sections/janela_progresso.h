#pragma once
// The progress window of a registration operation: shown while the object lives, with
// the rest of the program disabled, observing the operation it is attached to.
#include "framework/ui/kv_frm_progress.h"

#include <QString>

class TJanelaProgressoCadastral : public IObserver {
public:
    // Without a step bar the busy strip plays instead.
    TJanelaProgressoCadastral(const QString &titulo, const QString &texto, bool barra);
    ~TJanelaProgressoCadastral() override;
    TJanelaProgressoCadastral(const TJanelaProgressoCadastral &) = delete;
    TJanelaProgressoCadastral &operator=(const TJanelaProgressoCadastral &) = delete;

    void Update(TSubject *subject) override { m_janela.Update(subject); }
    bool UserCanceled() override { return m_janela.UserCanceled(); }

private:
    TKVFrmProgress m_janela;
};
