#include "periods/ui/quarterly/frm_restaura_contas_excluidas.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/foltra_ui.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmRestauraContasExcluidas::TFrmRestauraContasExcluidas(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmRestauraContasExcluidas"_s);
    setWindowTitle(u"Restaurar Contas Excluídas"_s);
    resize(520, 260);
    SetTextHeader(u"Esta opção irá Restaurar as Contas excluídas do Plano de Contas Padrão da ANS (Ativo, Passivo, "
                  u"Receitas e Despesas).<br><br><b>Atenção:</b> É aconselhável fazer um backup antes deste processo.</b>"_s);
    SetHeaderHeight(70);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 10, 12, 8);
    rbZerarSaldos = new QRadioButton(u"Restaurar todas e Zerar Saldos"_s, ClientArea());
    rbZerarSaldos->setObjectName(u"rbZerarSaldos"_s);
    rbManterSaldo = new QRadioButton(u"Manter contas com Saldo"_s, ClientArea());
    rbManterSaldo->setObjectName(u"rbManterSaldo"_s);
    rbManterSaldo->setChecked(true);
    area->addWidget(rbZerarSaldos);
    area->addWidget(rbManterSaldo);
    area->addStretch(1);
    btnOK->setText(u"&Restaurar"_s);
}

void TFrmRestauraContasExcluidas::btnOKClick()
{
    if (KVWindows::MessageBox(u"Restaurar Contas excluídas e substituir Balancete."_s + u"\r\n\r\n"_s + u"Confirma ?"_s,
                              u"Restaurar Contas excluídas"_s, KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes &&
        TFOLTRAUI::RestaurarContasExcluidas(rbManterSaldo->isChecked()))
        KVWindows::MessageBox(u"Contas restauradas com sucesso."_s, u"Concluído"_s, KVMsg::IconInformation);
    TKVfrmDialogWH::btnOKClick();
}
