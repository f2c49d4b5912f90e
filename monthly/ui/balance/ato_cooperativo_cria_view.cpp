/*
 * Offers two pairs of choices and runs the creation of the act accounts from them. The constructor
 * builds the buttons and sets the defaults; btnOKClick turns the selection into groups and a flag
 * on a service, adds the act digits and runs it for the current period. The base class's
 * btnOKClick is reached only when no exception was caught.
 */
#include "monthly/ui/balance/ato_cooperativo_cria_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "monthly/balance/cria_ato_cooperativo_mensal_service.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/ui/progresso_mensal.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAtoCooperativoCriaView::TAtoCooperativoCriaView(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TAtoCooperativoCriaView"_s, u"Criar contas dos Atos Cooperativos"_s, {520, 260});
    // Layouts, boxes and buttons belong to their Qt parents, so the member pointers are never
    // deleted here.
    auto *area = new QVBoxLayout(ClientArea());
    // Each pair has its own box as parent, because radio buttons exclude one another among
    // siblings; with one common parent, all four would form a single choice.
    auto *contas = new QGroupBox(u" Contas"_s, ClientArea());
    auto *lc = new QVBoxLayout(contas);
    m_rbContasProduto = KVWidgets::Named(
        new QRadioButton(u"Criar atos somente nas contas de produto do resultado (311, 411 e 414)"_s, contas),
        u"rbContasProduto"_s);
    m_rbContasResultado = KVWidgets::Named(
        new QRadioButton(u"Criar atos em todas as contas de resultado (3, 4 e 6)"_s, contas), u"rbContasResultado"_s);
    // One button of each pair has to start checked, since btnOKClick tests a single button and
    // takes the other choice when it is off.
    m_rbContasProduto->setChecked(true);
    lc->addWidget(m_rbContasProduto);
    lc->addWidget(m_rbContasResultado);
    auto *saldos = new QGroupBox(u" Saldos "_s, ClientArea());
    auto *ls = new QVBoxLayout(saldos);
    m_rbManterSaldo = KVWidgets::Named(new QRadioButton(u"Manter contas com Saldo"_s, saldos), u"rbManterSaldo"_s);
    m_rbZerarSaldo = KVWidgets::Named(new QRadioButton(u"Restaurar todas e Zerar Saldos"_s, saldos), u"rbZerarSaldo"_s);
    m_rbManterSaldo->setChecked(true);
    ls->addWidget(m_rbManterSaldo);
    ls->addWidget(m_rbZerarSaldo);
    area->addWidget(contas);
    area->addWidget(saldos);
    area->addStretch(1);
}

void TAtoCooperativoCriaView::btnOKClick()
{
    // Created anew for each click, so a second try after a failure does not add the groups and
    // digits on top of the earlier ones.
    TCriaAtoCooperativoMensalService servico;
    const QStringList grupos = m_rbContasProduto->isChecked() ? QStringList{u"311"_s, u"411"_s, u"414"_s}
                                                              : QStringList{u"3"_s, u"4"_s, u"6"_s};
    for (const QString &g : grupos)
        servico.AddGrupo(g);
    servico.AddDigitos({u"1"_s, u"Ato Cooperativo Principal"_s});
    servico.AddDigitos({u"2"_s, u"Ato Cooperativo Auxiliar"_s});
    servico.AddDigitos({u"7"_s, u"Ato Não Cooperado"_s});
    // Off for the default choice, which keeps the accounts that have a balance.
    servico.ExcluiConta7Digito0 = m_rbZerarSaldo->isChecked();
    try {
        // The window exists only inside the try block, so it is gone before either message
        // appears. servico is declared outside and outlives it.
        TProgressoMensal progresso(
            servico, u"Criar contas dos Atos Cooperativos"_s, u"Criando Contas"_s, u"Progresso"_s);
        servico.Executar(TCompetenciaMensalDAO::CompetenciaAtual());
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
        // Leaves without calling the base handler, so the choices remain for another try.
        return;
    }
    KVWindows::MessageBox(u"Criação das contas de Atos Cooperativos foi concluída com sucesso !"_s,
                          u"Concluído"_s,
                          KVMsg::IconInformation);
    TKVfrmDialog::btnOKClick();
}
