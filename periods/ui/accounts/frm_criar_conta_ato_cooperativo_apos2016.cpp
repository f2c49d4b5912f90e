/*
 * Collects two either-or decisions, what happens to balances and which accounts receive the acts,
 * and runs the act account creation with them. The constructor marks one button in each pair, so
 * btnOKClick always finds a decision and needs to test just one button per pair. The groups and
 * the digits must be added to the creator before Executar is called.
 */
#include "periods/ui/accounts/frm_criar_conta_ato_cooperativo_apos2016.h"

#include "framework/ui/kv_widgets.h"
#include "periods/accounts/cria_conta_ato_cooperativo.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCriarContaAtoCooperativoApos2016::TFrmCriarContaAtoCooperativoApos2016(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(
        this, u"TFrmCriarContaAtoCooperativoApos2016"_s, u"Criar contas dos Atos Cooperativos"_s, {520, 300});
    m_pHeader->hide();
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 10, 10, 8);
    // Radio buttons exclude each other within the same parent, so each pair needs its own group
    // box; under a single parent, choosing an account range would clear the balance choice.
    auto *saldos = new QGroupBox(u" Saldos "_s, ClientArea());
    auto *ls = new QVBoxLayout(saldos);
    m_rbManterSaldo = KVWidgets::Named(new QRadioButton(u"Manter contas com Saldo"_s, saldos), u"rbManterSaldo"_s);
    m_rbZerarSaldo = KVWidgets::Named(new QRadioButton(u"Restaurar todas e Zerar Saldos"_s, saldos), u"rbZerarSaldo"_s);
    ls->addWidget(m_rbManterSaldo);
    ls->addWidget(m_rbZerarSaldo);
    m_rbManterSaldo->setChecked(true);
    area->addWidget(saldos);
    auto *contas = new QGroupBox(u" Contas"_s, ClientArea());
    auto *lc = new QVBoxLayout(contas);
    m_rbTodasContas = KVWidgets::Named(
        new QRadioButton(u"Criar atos em todas as contas de resultado (3, 4 e 6)"_s, contas), u"rbTodasContas"_s);
    m_rbContasProduto = KVWidgets::Named(
        new QRadioButton(u"Criar atos somente nas contas de produto do resultado (311, 411 e 414)"_s, contas),
        u"rbContasProduto"_s);
    lc->addWidget(m_rbTodasContas);
    lc->addWidget(m_rbContasProduto);
    m_rbContasProduto->setChecked(true);
    area->addWidget(contas);
    area->addStretch(1);
}

void TFrmCriarContaAtoCooperativoApos2016::btnOKClick()
{
    TCriaContaAtoCooperativo criador;
    criador.m_excluiConta7Digito0 = m_rbZerarSaldo->isChecked();
    // With the buttons as first shown, the creator receives groups 311, 411 and 414 and the digits
    // 1, 2 and 7; the other button widens the groups to everything under 3, 4 and 6.
    const QStringList grupos = m_rbTodasContas->isChecked() ? QStringList{u"3"_s, u"4"_s, u"6"_s}
                                                            : QStringList{u"311"_s, u"411"_s, u"414"_s};
    for (const QString &g : grupos)
        criador.AddGrupo(g);
    criador.AddDigitos(std::make_unique<TDigitos>(u"1"_s, u"Ato Cooperativo Principal"_s));
    criador.AddDigitos(std::make_unique<TDigitos>(u"2"_s, u"Ato Cooperativo Auxiliar"_s));
    criador.AddDigitos(std::make_unique<TDigitos>(u"7"_s, u"Ato Não Cooperado"_s));
    criador.Executar(u"Criando Contas"_s);
    TKVfrmDialogWH::btnOKClick();
}
