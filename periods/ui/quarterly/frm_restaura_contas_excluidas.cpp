/*
 * Asks whether account balances are to be kept or zeroed, confirms the choice and hands it as a
 * single flag to TFOLTRAUI, which does the restoring. The dialog itself holds no data beyond the
 * two radio buttons.
 */
#include "periods/ui/quarterly/frm_restaura_contas_excluidas.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/ui/dialogo_com_cabecalho.h"
#include "periods/balance/foltra_ui.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmRestauraContasExcluidas::TFrmRestauraContasExcluidas(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmRestauraContasExcluidas"_s, u"Restaurar Contas Excluídas"_s, {520, 260});
    auto *area = DialogoComCabecalho::Area(
        this,
        70,
        {12, 10, 12, 8},
        u"Esta opção irá Restaurar as Contas excluídas do Plano de Contas Padrão da ANS (Ativo, Passivo, "
        u"Receitas e Despesas).<br><br><b>Atenção:</b> É aconselhável fazer um backup antes deste processo.</b>"_s);
    m_rbZerarSaldos = KVWidgets::Named(new QRadioButton(u"Restaurar todas e Zerar Saldos"_s, ClientArea()),
                                       u"rbZerarSaldos"_s);
    m_rbManterSaldo = KVWidgets::Named(new QRadioButton(u"Manter contas com Saldo"_s, ClientArea()),
                                       u"rbManterSaldo"_s);
    // Keeping the balances is the default; zeroing them takes a deliberate click. Both buttons
    // have the client area as parent, so checking one unchecks the other and reading this one
    // alone is enough.
    m_rbManterSaldo->setChecked(true);
    area->addWidget(m_rbZerarSaldos);
    area->addWidget(m_rbManterSaldo);
    area->addStretch(1);
    m_btnOK->setText(u"&Restaurar"_s);
}

void TFrmRestauraContasExcluidas::btnOKClick()
{
    // The && order matters: the restore runs only after Yes, and the success message appears only
    // if the restore returns true.
    if (KVWindows::MessageBox(u"Restaurar Contas excluídas e substituir Balancete."_s + u"\r\n\r\n"_s + u"Confirma ?"_s,
                              u"Restaurar Contas excluídas"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes &&
        TFOLTRAUI::RestaurarContasExcluidas(m_rbManterSaldo->isChecked()))
        KVWindows::MessageBox(u"Contas restauradas com sucesso."_s, u"Concluído"_s, KVMsg::IconInformation);
    // Also reached after No or a false return, so an accepted dialog does not tell the caller that
    // accounts were restored.
    TKVfrmDialogWH::btnOKClick();
}
