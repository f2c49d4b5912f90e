#include "validation/ui/financial/valida_financeiro_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_frm_progress.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "periods/ui/import/zq_frm_importa_balancete_progress.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// A progress window shown while it lives, observing the operation it is attached to.
template <class TJanela>
class TObservadorVisivel : public IObserver {
public:
    explicit TObservadorVisivel(std::unique_ptr<TJanela> janela, bool modal)
        : m_janela(std::move(janela)), m_modal(modal)
    {
        if (m_modal)
            m_janela->EnableModalMode();
        m_janela->show();
        QApplication::processEvents();
    }
    ~TObservadorVisivel() override
    {
        if (m_modal)
            m_janela->DisableModalMode();
        m_janela->hide();
    }
    void Update(TSubject *subject) override { m_janela->Update(subject); }
    bool UserCanceled() override { return m_janela->UserCanceled(); }

private:
    std::unique_ptr<TJanela> m_janela;
    bool m_modal;
};

QString variavel(QLatin1StringView nome) { return TKVApplication::GetInstance()->GetVar(nome).toString(); }

} // namespace

TValidaFinanceiroView::TValidaFinanceiroView(QWidget *parent) : TValidaDadosView(u"Validar o Financeiro"_s, parent)
{
    setObjectName(u"TValidaFinanceiroView"_s);
}

TValidaFinanceiroExecucao::TJanelas TValidaFinanceiroView::Janelas()
{
    TValidaFinanceiroExecucao::TJanelas janelas;
    janelas.ProgressoBalancete = []() -> std::unique_ptr<IObserver> {
        auto janela = std::make_unique<TZQFrmImportaBalanceteProgress>();
        janela->SetTitulo(u"Validando Balancete"_s);
        return std::make_unique<TObservadorVisivel<TZQFrmImportaBalanceteProgress>>(std::move(janela), false);
    };
    janelas.ProgressoValidacao = []() -> std::unique_ptr<IObserver> {
        auto janela = std::make_unique<TKVFrmProgress>();
        janela->TitleText = u"Validando Financeiro"_s;
        janela->SetText(u"Validando"_s);
        janela->CanCancel = false;
        janela->ShowProgress = false;
        janela->ShowAnimateImage = true;
        return std::make_unique<TObservadorVisivel<TKVFrmProgress>>(std::move(janela), true);
    };
    janelas.MostrarErrosImportacao = [](bool continuar) {
        TZQFrmImportaBalanceteErro janela;
        janela.ContinuaMesmoComErro = continuar;
        janela.RazaoSocial = variavel(KVAppVars::NomeOperadora);
        janela.Competencia = variavel(KVAppVars::IdTrimestre);
        janela.RegistroANS = variavel(KVAppVars::IdOperadora);
        janela.CNPJ = variavel(KVAppVars::CnpjOperadora);
        return janela.exec() == KVModalResult::mrOk;
    };
    return janelas;
}

std::optional<TAchadosValidacao> TValidaFinanceiroView::Validar()
{
    TValidaFinanceiroExecucao execucao(idOperadora, idTrimestre, Janelas());
    return execucao.ExecutarValidacao();
}
