/*
 * Supplies the financial part of the findings window: the base class drives the run and shows its
 * result, and Validar here starts the financial execution for the operator and quarter the base
 * has stored. The windows that execution may need are handed to it as factories, so each one is
 * built when it is called for.
 */
#include "validation/ui/financial/valida_financeiro_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_progress_scope.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "periods/ui/import/zq_frm_importa_balancete_progress.h"

using namespace Qt::StringLiterals;

namespace {

QString variavel(QLatin1StringView nome) { return TKVApplication::GetInstance()->GetVar(nome).toString(); }

} // namespace

TValidaFinanceiroView::TValidaFinanceiroView(QWidget *parent) : TValidaDadosView(u"Validar o Financeiro"_s, parent)
{
    // manterLista derives the names of the kept window and its list from this one.
    setObjectName(u"TValidaFinanceiroView"_s);
}

TValidaFinanceiroExecucao::TJanelas TValidaFinanceiroView::Janelas()
{
    TValidaFinanceiroExecucao::TJanelas janelas;
    janelas.ProgressoBalancete = []() -> std::unique_ptr<IObserver> {
        auto janela = std::make_unique<TZQFrmImportaBalanceteProgress>();
        janela->SetTitulo(u"Validando Balancete"_s);
        return std::make_unique<TKVProgressScope>(std::move(janela), false);
    };
    janelas.ProgressoValidacao = []() -> std::unique_ptr<IObserver> {
        auto janela = std::make_unique<TKVFrmProgress>();
        janela->TitleText = u"Validando Financeiro"_s;
        janela->SetText(u"Validando"_s);
        janela->CanCancel = false;
        janela->ShowProgress = false;
        janela->ShowAnimateImage = true;
        return std::make_unique<TKVProgressScope>(std::move(janela));
    };
    // The answer goes back to the execution as a bool: true for mrOk, false however else the
    // window is closed.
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
    // idOperadora and idTrimestre are filled at the first show, so a run needs the window to have
    // been shown.
    TValidaFinanceiroExecucao execucao(idOperadora, idTrimestre, Janelas());
    return execucao.ExecutarValidacao();
}
