#include "periods/ui/balance/foltra_ui_windows.h"

#include "framework/ui/kv_frm_progress.h"
#include "periods/balance/foltra_ui.h"

#include <QApplication>

namespace {

class TJanelaProgressoBalancete : public IObserver {
public:
    explicit TJanelaProgressoBalancete(const TFOLTRAProgresso &progresso) : m_janela(std::make_unique<TKVFrmProgress>())
    {
        m_janela->TitleText = progresso.Titulo;
        m_janela->ShowAnimateImage = progresso.Animacao;
        m_janela->ShowVarText = progresso.MostrarTextoEtapa;
        m_janela->CanCancel = progresso.PodeCancelar;
        if (!progresso.Texto.isEmpty())
            m_janela->SetText(progresso.Texto);
        m_janela->EnableModalMode();
        m_janela->show();
        QApplication::processEvents();
    }
    ~TJanelaProgressoBalancete() override
    {
        m_janela->DisableModalMode();
        m_janela->hide();
    }

    void Update(TSubject *subject) override { m_janela->Update(subject); }
    bool UserCanceled() override { return m_janela->UserCanceled(); }

private:
    std::unique_ptr<TKVFrmProgress> m_janela;
};

} // namespace

namespace TFOLTRAUIWindows {

void Install()
{
    TFOLTRAUI::InstalarJanelaProgresso([](const TFOLTRAProgresso &progresso) -> std::unique_ptr<IObserver> {
        return std::make_unique<TJanelaProgressoBalancete>(progresso);
    });
}

} // namespace TFOLTRAUIWindows
