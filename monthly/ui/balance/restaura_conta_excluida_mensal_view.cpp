/*
 * Asks for confirmation and then restores the deleted accounts of the current monthly period,
 * either keeping the accounts with balances or zeroing them all. The two radio buttons supply the
 * one flag that restaurar hands to the service, while a progress object is attached to it.
 * btnOKClick drives the whole sequence: question, restore, success message, and last the base
 * handler that closes the dialog.
 */
#include "monthly/ui/balance/restaura_conta_excluida_mensal_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "monthly/balance/restaura_conta_excluida_mensal_service.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/ui/progresso_mensal.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TRestauraContaExcluidaMensalView::TRestauraContaExcluidaMensalView(QWidget *parent) : TKVfrmDialogWH(parent)
{
    // With CustomizeWindowHint only the hints named here apply, so the title bar has a title but
    // no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    KVWidgets::Identify(this, u"TRestauraContaExcluidaMensalView"_s, u"Restaurar Contas Excluídas"_s, {460, 230});
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 8, 10, 8);
    m_rbManterSaldo = new QRadioButton(u"Manter contas com Saldo"_s, ClientArea());
    m_rbZerarSaldo = new QRadioButton(u"Restaurar todas e Zerar Saldos"_s, ClientArea());
    m_rbManterSaldo->setObjectName(u"rbManterSaldo"_s);
    m_rbZerarSaldo->setObjectName(u"rbZerarSaldo"_s);
    // Both buttons have the same parent and so exclude each other; one is checked from the start,
    // and restaurar needs to read only this one.
    m_rbManterSaldo->setChecked(true);
    area->addWidget(m_rbManterSaldo);
    area->addWidget(m_rbZerarSaldo);
    area->addStretch(1);
}

void TRestauraContaExcluidaMensalView::showEvent(QShowEvent *event)
{
    // The empty header text doubles as the mark of the first showing; later showings leave text,
    // height and caption alone.
    if (TextHeader().isEmpty()) {
        SetTextHeader(u"Esta opção irá Restaurar as Contas excluídas do Plano de Contas Padrão da ANS (Ativo, Passivo, "
                      "Receitas e Despesas).<br><br>"
                      "<b>Atenção:</b> É aconselhável fazer um backup antes deste processo.</b>"_s);
        SetHeaderHeight(70);
        m_btnOK->setText(u"&Restaurar"_s);
    }
    TKVfrmDialogWH::showEvent(event);
}

void TRestauraContaExcluidaMensalView::restaurar()
{
    TRestauraContaExcluidaMensalService servico;
    // Created before Executar so that it is there for the whole run, and after servico so that it
    // is destroyed first.
    TProgressoMensal progresso(servico, u"Restaurando Contas Excluidas"_s, QString(), u"Progresso"_s);
    servico.Executar(TCompetenciaMensalDAO::CompetenciaAtual(), m_rbManterSaldo->isChecked());
}

void TRestauraContaExcluidaMensalView::btnOKClick()
{
    const int resposta = KVWindows::MessageBox(u"Restaurar Contas excluídas e substituir Balancete."_s + u"\r\n\r\n"_s +
                                                   u"Confirma ?"_s,
                                               u"Restaurar Contas excluídas"_s,
                                               KVMsg::YesNo | KVMsg::IconQuestion);
    if (resposta == KVMsg::IdYes) {
        try {
            restaurar();
        } catch (const std::exception &e) {
            KVUserInterface::Current().ShowGlobalError(u"Erro ao Restaurar as Contas Excluídas."_s + u"\r\n"_s +
                                                       QString::fromUtf8(e.what()));
            // Only a failure leaves early. An answer other than yes skips the restore but still
            // reaches the base handler, so the dialog closes with OK in that case too.
            return;
        }
        KVWindows::MessageBox(u"Contas restauradas com sucesso."_s, u"Concluído"_s, KVMsg::IconInformation);
    }
    TKVfrmDialogWH::btnOKClick();
}
