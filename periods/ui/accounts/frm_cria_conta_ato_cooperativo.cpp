/*
 * Collects digits with their descriptions and groups of accounts, and has TCriaContaAtoCooperativo
 * create the accounts from them. The captions of the check boxes are themselves the data: OK reads
 * the digits and groups back from them. The choice is checked as a whole first, and only then is
 * the creator set up with the option, the groups and the digits, and run. The dialog closes only
 * if that run returns true.
 */
#include "periods/ui/accounts/frm_cria_conta_ato_cooperativo.h"
#include "periods/ui/dialogo_com_cabecalho.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/accounts/cria_conta_ato_cooperativo.h"
#include "periods/accounts/conta_balancete_rn322.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCriaContaAtoCooperativo::TFrmCriaContaAtoCooperativo(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmCriaContaAtoCooperativo"_s, u"Criar contas dos Atos Cooperativos"_s, {560, 520});
    auto *area = DialogoComCabecalho::Area(
        this,
        65,
        {10, 8, 10, 8},
        u"Esta opção possibilita criar as contas de Atos Cooperativos (9 digítos) de maneira automatizada.<br>"
        u"<font color=\"#FF0000\">Esta rotina é demorada, portanto use com cuidado.</font>"_s);
    auto *digitos = new QGroupBox(u" Marque quais dígitos incluir"_s, ClientArea());
    auto *gradeDigitos = new QGridLayout(digitos);
    // Index i serves digit i + 1: i = 0 gives "1", chkDigito1 and cb1, and i = 8 gives "9". Digit
    // 0 is not offered, in line with the note at the bottom of the dialog.
    for (int i = 0; i < 9; ++i) {
        const QString d = QString::number(i + 1);
        chkDigito[i] = new QCheckBox(d, digitos);
        chkDigito[i]->setObjectName(u"chkDigito"_s + d);
        cb[i] = new QComboBox(digitos);
        cb[i]->setObjectName(u"cb"_s + d);
        // Editable, so a description of the user's own can be typed as well as one taken from the
        // list.
        cb[i]->setEditable(true);
        cb[i]->addItem(QString());
        cb[i]->addItems(TContaBalanceteRN322::Atos());
        cb[i]->setMinimumWidth(260);
        gradeDigitos->addWidget(chkDigito[i], i, 0);
        gradeDigitos->addWidget(cb[i], i, 1);
        // Choosing or typing a description ticks the digit and clearing it unticks it. The link
        // runs one way: a box ticked by hand leaves its description empty, and VerificarEscolha
        // receives the pair as it stands.
        connect(cb[i], &QComboBox::currentTextChanged, this, [check = chkDigito[i]](const QString &texto) {
            check->setChecked(!texto.isEmpty());
        });
    }
    area->addWidget(digitos);
    auto *grupos = new QGroupBox(u" Marque em quais grupos incluir  "_s, ClientArea());
    auto *linhaGrupos = new QHBoxLayout(grupos);
    // These captions are passed on as the group codes, so changing one changes the accounts that
    // are created.
    const QString nomes[] = {u"311"_s, u"313"_s, u"314"_s, u"411"_s, u"415"_s};
    for (int i = 0; i < 5; ++i) {
        chkGrupo[i] = new QCheckBox(nomes[i], grupos);
        chkGrupo[i]->setObjectName(u"chkGrupo"_s + QString::number(i + 1));
        linhaGrupos->addWidget(chkGrupo[i]);
    }
    linhaGrupos->addStretch(1);
    area->addWidget(grupos);
    area->addWidget(new QLabel(u"OBS: Cooperativas não podem usar o 7º dígito igual a 0"_s, ClientArea()));
    m_chkExcluir = KVWidgets::Named(new QCheckBox(u"Excluir contas com 7º dígito igual a 0"_s, ClientArea()),
                                    u"chkExcluir"_s);
    m_chkExcluir->setChecked(true);
    area->addWidget(m_chkExcluir);
    area->addStretch(1);
}

void TFrmCriaContaAtoCooperativo::btnOKClick()
{
    QStringList grupos;
    for (QCheckBox *g : chkGrupo)
        if (g->isChecked())
            grupos << g->text();
    QList<std::pair<QString, QString>> digitos;
    for (int i = 0; i < 9; ++i)
        if (chkDigito[i]->isChecked())
            digitos.append({chkDigito[i]->text(), cb[i]->currentText()});
    // The check comes before the creator exists, so a refusal leaves the dialog open with the
    // choice intact and nothing started.
    const QString erros = TCriaContaAtoCooperativo::VerificarEscolha(grupos, digitos);
    if (!erros.isEmpty()) {
        KVWindows::AlertBox(erros);
        return;
    }
    TCriaContaAtoCooperativo criador;
    // The option, groups and digits must all be set before Executar, which takes no choice of its
    // own but the text passed to it.
    criador.m_excluiConta7Digito0 = m_chkExcluir->isChecked();
    for (const QString &g : grupos)
        criador.AddGrupo(g);
    // Each TDigitos is handed over as a unique_ptr, so its ownership leaves this method.
    for (const auto &[digito, descricao] : digitos)
        criador.AddDigitos(std::make_unique<TDigitos>(digito, descricao));
    if (criador.Executar(u"Registros Importados: "_s))
        TKVfrmDialogWH::btnOKClick();
}
