/*
 * Adds a heading and a sign-changing button to the base dialog, then picks the rows by account.
 * The base constructor has already created the layouts that are extended here, and Montar comes
 * last because it builds the editors from the finished row list.
 */
#include "financial/ui/coverage/frm_cobertura_assistencial2019.h"

#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCoberturaAssistencial2019::TFrmCoberturaAssistencial2019(TKVMemTable &Tabela, QWidget *parent)
    : TFrmCoberturaAssistencialBase(Tabela, parent)
{
    setObjectName(u"TFrmCoberturaAssistencial2019"_s);
    m_btnRepassar = KVWidgets::Named(new QPushButton(u"Repassar com -"_s, m_pnRight), u"btnRepassar"_s);
    m_btnRepassar->setAutoDefault(false);
    // Position 1 places the button right after the one that zeroes the values, which the base
    // class inserted at 0.
    if (auto *botoes = qobject_cast<QHBoxLayout *>(m_pnRight->layout()))
        botoes->insertWidget(1, m_btnRepassar);
    connect(m_btnRepassar, &QPushButton::clicked, this, &TFrmCoberturaAssistencial2019::btnRepassarClick);
    if (auto *v = qobject_cast<QVBoxLayout *>(ClientArea()->layout())) {
        auto *titulo = new QLabel(u"<b>Eventos Indenizáveis</b>"_s, ClientArea());
        titulo->setAlignment(Qt::AlignCenter);
        v->insertWidget(0, titulo);
    }
    // For this account four rows remain: RP, RC, IE and TT. Any other account also gets RE and CC,
    // six in all. The account is trimmed so that padding does not defeat the comparison.
    const bool assumida = Tabela.FieldByName(u"id_conta"_s).toString().trimmed() == u"411X1108"_s;
    QList<TLinha> linhas{{u"PMH"_s, u"Rede Própria"_s, u"RP"_s}, {u"PMH"_s, u"Rede Contratada"_s, u"RC"_s}};
    if (!assumida)
        linhas << TLinha{u"PRE"_s, u"Reembolso"_s, u"RE"_s};
    linhas << TLinha{u"PMH"_s, u"Intercâmbio Eventual"_s, u"IE"_s};
    if (!assumida)
        linhas << TLinha{u"PCC"_s, u"(-) Corresp Cedida"_s, u"CC"_s};
    linhas << TLinha{u"PMH"_s, u"Total de Eventos "_s, u"TT"_s};
    Montar(ColunasMedicas(), linhas, false);
    FocoInicial(u"valorConsultaRP"_s);
}

// The change is made in the table, not in the editors, so Recalcular has to follow to redo the
// totals and show the new values. Unlike emEdicao, the check accepts only the Edit state, so a row
// being inserted is left alone.
void TFrmCoberturaAssistencial2019::btnRepassarClick()
{
    if (KVWindows::MessageBox(u"Deseja repassar os valores da Corresponsabilidade Cedida como negativos ?"_s,
                              u"Repassar com Negativo"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    if (m_tabela.State() != TKVDataSetState::Edit)
        return;
    m_dal.RepassarCCComNegativo(m_tabela);
    Recalcular();
}
