/*
 * Lets the user pick one side of the ageing values, or both, and clears that choice on OK. The
 * radio buttons hold the only state: btnOKClick reads them through GetTipoIdadeSaldo, passes the
 * result to TZeraIdadeSaldo and goes on to the base dialog only once Zerar has returned.
 */
#include "financial/ui/ageing/frm_zera_idade_saldo.h"

#include "financial/ageing/zera_idade_saldo.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmZeraIdadeSaldo::TFrmZeraIdadeSaldo(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmZeraIdadeSaldo"_s, u"Zerar Valores Idade de Saldo"_s, {420, 230});
    SetTextHeader(u"Atenção! Todos os lançamentos para o(s)  tipo(s) escolhido(s) serão zerados."_s);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 8, 10, 8);
    auto *grupo = new QGroupBox(u" Tipo de Lançamento "_s, ClientArea());
    auto *opcoes = new QVBoxLayout(grupo);
    // The three buttons share the group box as parent, which makes Qt treat them as exclusive:
    // checking one unchecks the others.
    m_rdgTodos = KVWidgets::Named(new QRadioButton(u"Todos"_s, grupo), u"rdgTodos"_s);
    m_rdgPagar = KVWidgets::Named(new QRadioButton(u"A Pagar"_s, grupo), u"rdgPagar"_s);
    m_rdgReceber = KVWidgets::Named(new QRadioButton(u"A Receber"_s, grupo), u"rdgReceber"_s);
    for (QRadioButton *r : {m_rdgTodos, m_rdgPagar, m_rdgReceber})
        opcoes->addWidget(r);
    m_rdgTodos->setChecked(true);
    area->addWidget(grupo);
    area->addStretch(1);
}

TTipoIdadeSaldo TFrmZeraIdadeSaldo::GetTipoIdadeSaldo() const
{
    if (m_rdgPagar->isChecked())
        return TTipoIdadeSaldo::tisPagar;
    if (m_rdgReceber->isChecked())
        return TTipoIdadeSaldo::tisReceber;
    // Also the answer when no button is checked, so m_rdgTodos itself need not be read.
    return TTipoIdadeSaldo::tisTodos;
}

void TFrmZeraIdadeSaldo::btnOKClick()
{
    try {
        TZeraIdadeSaldo zera;
        zera.SetTipoIdadeSaldo(GetTipoIdadeSaldo());
        zera.Zerar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
        // Leaving here skips the base handler, so a failed clearing does not count as an OK.
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
