/*
 * Carries out the commands of the trial-balance view that concern the whole balance. Some dialogs
 * are opened by name through TKVViewRouter, others are built here and run with exec, and the
 * remaining commands go straight to a service. Methods that open a dialog and return an int pass
 * on its modal result. RecalcularSaldo does not ask for confirmation itself;
 * VerificarContasSemMovimento puts that question separately, and the caller has to act on the
 * answer.
 */
#include "monthly/ui/balance/balancete_mensal_controller.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/balance/balancete_mensal_service.h"
#include "monthly/balance/recalcular_saldo_mensal_service.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/ui/balance/ato_cooperativo_cria_view.h"
#include "monthly/ui/balance/copia_saldo_anterior_mensal_view.h"
#include "monthly/ui/balance/restaura_conta_excluida_mensal_view.h"
#include "monthly/ui/progresso_mensal.h"
#include "framework/system/diops_view_names.h"

using namespace Qt::StringLiterals;

int TBalanceteMensalController::ImportarBalancete(const QString &)
{
    return TKVViewRouter().ShowModal(DiopsViews::TBalanceteMensalImportaView);
}

int TBalanceteMensalController::RestaurarContasExcluidas()
{
    // A local object is enough, because exec returns only once the dialog has closed.
    TRestauraContaExcluidaMensalView d(KVWindows::DialogOwner());
    return d.exec();
}

// Runs at once, without a question or a progress window; an exception goes on to the caller.
void TBalanceteMensalController::ExcluirContasSemMovimento(const QString &CompetenciaMensalID)
{
    TBalanceteMensalService(CompetenciaMensalID).ExcluirContasSemMovimento(CompetenciaMensalID);
}

void TBalanceteMensalController::ExportarBalancete()
{
    TKVViewRouter().ShowModal(DiopsViews::TBalanceteMensalExportaView);
}

void TBalanceteMensalController::RecalcularSaldo(const QString &CompetenciaMensalID)
{
    {
        // The inner block destroys the progress window before the success message is shown.
        // servico is declared first, so it is destroyed last and outlives the window that was
        // given it. An exception skips the message and reaches the caller.
        TRecalculaSaldoMensalService servico;
        TProgressoMensal progresso(servico, u"Recalculando Saldos"_s, u"Recalculando"_s, u"Progresso global"_s);
        servico.RecalcularSaldo(CompetenciaMensalID);
    }
    KVWindows::MessageBox(u"Recálculo concluído com sucesso."_s, u"Concluído"_s, KVMsg::IconInformation);
}

// The period is handed to the dialog, so the copy is not tied to the application's current period
// at this point.
int TBalanceteMensalController::CopiarSaldoAnterior(const QString &CompetenciaMensalID)
{
    TCopiaSaldoAnteriorMensalView d(CompetenciaMensalID, KVWindows::DialogOwner());
    return d.exec();
}

// Works on the application's current period, for the test here and later in the dialog. The 0
// returned for other operators equals QDialog::Rejected, so a caller sees the same result as for a
// cancelled dialog.
int TBalanceteMensalController::CriarContaAtoCooperativo()
{
    if (!TCompetenciaMensalDAO().ECooperativa(TCompetenciaMensalDAO::CompetenciaAtual())) {
        KVWindows::MessageBox(u"A criação de contas de Atos Cooperativos, é somente para Cooperativas."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        return 0;
    }
    TAtoCooperativoCriaView d(KVWindows::DialogOwner());
    return d.exec();
}

// Only asks: no account is examined or removed here. The text advises removing idle accounts first
// because they lengthen the recalculation, and any answer but Yes gives false.
bool TBalanceteMensalController::VerificarContasSemMovimento(const QString &)
{
    const QString pergunta = u"Esta rotina irá recalcular o Saldo das Contas."_s + u"\r\n\r\n"_s +
                             u"É aconselhável remover as contas sem movimento, para que "_s + u"\r\n"_s +
                             u"o processo de Recálculo não se torne demasiadamente demorado "_s + u"\r\n\r\n"_s +
                             u"Confirma ?"_s;
    return KVWindows::MessageBox(pergunta, u"Recalcular Saldos"_s, KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes;
}
