/*
 * Keeps the stored periods in m_todas and shows a narrowed copy, m_visiveis, whose entries go into
 * the model in the same order; the actions use the grid's current row as an index into it.
 * carregar reads the storage again and refills both combo boxes, while filtrar and the operator
 * combo only narrow what was already read; each of these paths ends in mostrar. A successful
 * creation, edit or deletion goes back through carregar, and Selecionar closes the dialog with the
 * chosen id in m_id. m_carregando mutes the combo boxes' signals while code changes them.
 */
#include "monthly/ui/period/competencia_mensal_seleciona_view.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_vo.h"
#include "monthly/period/competencia_service.h"
#include "monthly/period/registro_ans_vo.h"
#include "monthly/ui/period/competencia_mensal_edit_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCompetenciaMensalSelecionaView::TCompetenciaMensalSelecionaView(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    KVWidgets::Identify(this, u"TCompetenciaMensalSelecionaView"_s, u"Selecionar Competência Mensal"_s, {800, 420});
    SetKeyEnter(false);
    SetKeyArrow(false);
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Operadora"_s, this));
    m_cbxOperadora = KVWidgets::Named(new QComboBox(this), u"cbxOperadora"_s);
    m_cbxOperadora->setMinimumWidth(300);
    topo->addWidget(m_cbxOperadora, 1);
    layout->addLayout(topo);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(u"Competência"_s, this));
    m_rbUltimas4 = KVWidgets::Named(new QRadioButton(u"Últimas 4"_s, this), u"rbUltimas4"_s);
    m_rbUltimas8 = KVWidgets::Named(new QRadioButton(u"Últimas 8"_s, this), u"rbUltimas8"_s);
    m_rbTodos = KVWidgets::Named(new QRadioButton(u"Todos"_s, this), u"rbTodos"_s);
    m_rbEspecificar = KVWidgets::Named(new QRadioButton(u"Especificar"_s, this), u"rbEspecificar"_s);
    m_rbUltimas4->setChecked(true);
    for (QRadioButton *rb : {m_rbUltimas4, m_rbUltimas8, m_rbTodos, m_rbEspecificar}) {
        filtro->addWidget(rb);
        // clicked, unlike toggled, comes only from a real click, so the setChecked above filters
        // nothing. It also comes when the marked button is clicked again, which applies its limit
        // once more after a change of operator has shown every period.
        connect(rb, &QRadioButton::clicked, this, [this, rb] {
            if (rb == m_rbEspecificar) {
                m_carregando = true;
                m_cbxCompetencia->setCurrentIndex(0);
                m_carregando = false;
            }
            filtrar();
        });
    }
    m_cbxCompetencia = KVWidgets::Named(new QComboBox(this), u"cbxCompetencia"_s);
    // filtrar enables the box only while rbEspecificar is marked.
    m_cbxCompetencia->setEnabled(false);
    m_cbxCompetencia->setMinimumWidth(100);
    filtro->addWidget(m_cbxCompetencia);
    filtro->addStretch(1);
    layout->addLayout(filtro);

    m_model = new QStandardItemModel(this);
    // The column definitions below name the same four fields, and mostrar fills the cells in this
    // order, so the three places change together.
    m_model->setHorizontalHeaderLabels({u"registro_ans"_s, u"competencia"_s, u"nome"_s, u"cnpj"_s});
    m_grid = KVWidgets::Named(new TKVGridView(this), u"grid"_s);
    KVWindows::SetDefaultGridLayout(m_grid);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->SetDataModel(m_model);
    QuadroGradeView::DefinirColunas(m_grid,
                                    {{u"registro_ans"_s, u"Registro"_s, false, TKVUI::GetWidthString(10)},
                                     {u"competencia"_s, u"Competência"_s, false, TKVUI::GetWidthString(13)},
                                     {u"nome"_s, u"Nome"_s, false, TKVUI::GetWidthString(50)},
                                     {u"cnpj"_s, u"CNPJ"_s, false, TKVUI::GetWidthString(18)}});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    auto *botoes = new QHBoxLayout;
    m_btnNova = KVWidgets::Named(new QPushButton(u"Nova"_s, this), u"btnNova"_s);
    m_btnEditar = KVWidgets::Named(new QPushButton(u"Editar"_s, this), u"btnEditar"_s);
    m_btnExcluir = KVWidgets::Named(new QPushButton(u"Excluir"_s, this), u"btnExcluir"_s);
    m_btnSelecionar = KVWidgets::Named(new QPushButton(u"Selecionar"_s, this), u"btnSelecionar"_s);
    m_btnCancelar = KVWidgets::Named(new QPushButton(u"Cancelar"_s, this), u"btnCancelar"_s);
    botoes->addWidget(m_btnNova);
    botoes->addWidget(m_btnEditar);
    botoes->addWidget(m_btnExcluir);
    botoes->addStretch(1);
    botoes->addWidget(m_btnSelecionar);
    botoes->addWidget(m_btnCancelar);
    layout->addLayout(botoes);
    m_btnSelecionar->setDefault(true);

    connect(m_btnNova, &QPushButton::clicked, this, &TCompetenciaMensalSelecionaView::Nova);
    connect(m_btnEditar, &QPushButton::clicked, this, &TCompetenciaMensalSelecionaView::Editar);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TCompetenciaMensalSelecionaView::Excluir);
    connect(m_btnSelecionar, &QPushButton::clicked, this, &TCompetenciaMensalSelecionaView::Selecionar);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TCompetenciaMensalSelecionaView::reject);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TCompetenciaMensalSelecionaView::Selecionar);
    // A change of operator alone shows every period of it until the next choice.
    connect(m_cbxOperadora, &QComboBox::currentIndexChanged, this, [this] {
        // The empty month and the limit 0 leave the operator as the only criterion.
        if (!m_carregando)
            mostrar(CompetenciaMensalLista::Filtrar(m_todas, m_cbxOperadora->currentData().toString(), QString(), 0));
    });
    connect(m_cbxCompetencia, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            filtrar();
    });
}

// The zero timer starts Nova when control is back in the event loop. Called directly, its modal
// dialog would hold up the first show of this one.
void TCompetenciaMensalSelecionaView::FirstShow()
{
    carregar();
    if (m_autoInsert)
        QTimer::singleShot(0, this, &TCompetenciaMensalSelecionaView::Nova);
}

void TCompetenciaMensalSelecionaView::carregar()
{
    m_carregando = true;
    // The choice has to be read before the combo is cleared. On the first load the combo is still
    // empty, so the operator is taken from the first six characters of the current period's id: an
    // id that begins with 123456 preselects the operator 123456.
    const QString registroAtual = m_cbxOperadora->count() > 0 ? m_cbxOperadora->currentData().toString()
                                                              : TCompetenciaMensalDAO::CompetenciaAtual().left(6);
    m_todas = CompetenciaMensalLista::Ler();
    m_cbxOperadora->clear();
    m_cbxOperadora->addItem(u"Todos"_s, QString());
    QStringList registros;
    QStringList meses;
    for (const TCompetenciaMensalLinha &l : std::as_const(m_todas)) {
        if (!registros.contains(l.registro_ans)) {
            registros << l.registro_ans;
            m_cbxOperadora->addItem(CompetenciaMensalLista::DescricaoOperadora(l), l.registro_ans);
        }
        if (!meses.contains(l.competencia))
            meses << l.competencia;
    }
    const int atual = m_cbxOperadora->findData(registroAtual);
    m_cbxOperadora->setCurrentIndex(atual < 0 ? 0 : atual);
    const QString mesAtual = m_cbxCompetencia->currentData().toString();
    m_cbxCompetencia->clear();
    m_cbxCompetencia->addItem(u"Todos"_s, QString());
    for (const QString &m : std::as_const(meses))
        m_cbxCompetencia->addItem(TCompetenciaMensalVO(m).GetMaskedValue(), m);
    // A month that is no longer stored gives -1, which max raises to 0.
    m_cbxCompetencia->setCurrentIndex(std::max(0, m_cbxCompetencia->findData(mesAtual)));
    m_carregando = false;
    mostrar(m_todas);
}

void TCompetenciaMensalSelecionaView::filtrar()
{
    const bool especificar = m_rbEspecificar->isChecked();
    m_cbxCompetencia->setEnabled(especificar);
    // rbTodos and rbEspecificar both give 0, the value the operator combo also passes to get every
    // period. With rbEspecificar it is the month that narrows the list.
    const int limite = m_rbUltimas4->isChecked() ? 4 : m_rbUltimas8->isChecked() ? 8 : 0;
    mostrar(CompetenciaMensalLista::Filtrar(m_todas,
                                            m_cbxOperadora->currentData().toString(),
                                            especificar ? m_cbxCompetencia->currentData().toString() : QString(),
                                            limite));
}

void TCompetenciaMensalSelecionaView::mostrar(const QList<TCompetenciaMensalLinha> &linhas)
{
    m_visiveis = linhas;
    // Removing the rows keeps the header labels set in the constructor; the model's clear() would
    // drop them too.
    m_model->removeRows(0, m_model->rowCount());
    for (const TCompetenciaMensalLinha &l : linhas) {
        // The cells hold masked text for reading only. The plain values stay in m_visiveis, and
        // the actions take them from there.
        QList<QStandardItem *> itens{new QStandardItem(TRegistroAnsVO(l.registro_ans).GetMaskedValue()),
                                     new QStandardItem(TCompetenciaMensalVO(l.competencia).GetMaskedValue()),
                                     new QStandardItem(l.nome),
                                     new QStandardItem(KVString::ApplyEditMask(l.cnpj, u"##.###.###/####-##;0; "_s))};
        for (QStandardItem *i : itens)
            i->setEditable(false);
        m_model->appendRow(itens);
    }
    const bool temLinhas = !linhas.isEmpty();
    // These three act on an existing row, so an empty list disables them; Nova stays available.
    m_btnEditar->setEnabled(temLinhas);
    m_btnExcluir->setEnabled(temLinhas);
    m_btnSelecionar->setEnabled(temLinhas);
    // Making the first row current gives the buttons a target as soon as the list appears.
    if (temLinhas)
        SelecionarLinha(0);
}

void TCompetenciaMensalSelecionaView::SelecionarLinha(int row)
{
    // linhaAtual reads the current index and not the selection, so highlighting a row alone would
    // not choose it.
    m_grid->setCurrentIndex(m_grid->model()->index(row, 0));
    m_grid->selectRow(row);
}

int TCompetenciaMensalSelecionaView::linhaAtual() const
{
    const int row = m_grid->currentIndex().row();
    // With five rows shown, a current row of 3 gives 3, and no current row (-1) falls back to 0.
    // An empty list gives -1, on which the callers do nothing.
    return row >= 0 && row < m_visiveis.size() ? row : (m_visiveis.isEmpty() ? -1 : 0);
}

void TCompetenciaMensalSelecionaView::editar(TDataAction acao, const QString &id)
{
    TCompetenciaMensalEditView edit(this);
    edit.SetAction(acao);
    edit.SetID(id);
    // A cancelled edit skips the reload, so the filtered list and the current row stay as they
    // were.
    if (edit.exec() == QDialog::Accepted)
        carregar();
}

void TCompetenciaMensalSelecionaView::Nova() { editar(TDataAction::daInsert, QString()); }

void TCompetenciaMensalSelecionaView::Editar()
{
    const int row = linhaAtual();
    if (row >= 0)
        editar(TDataAction::daEdit, m_visiveis[row].id);
}

void TCompetenciaMensalSelecionaView::Excluir()
{
    const int row = linhaAtual();
    if (row < 0)
        return;
    // A copy and not a reference, because a reload replaces m_visiveis while the id and the texts
    // are still needed here.
    const TCompetenciaMensalLinha l = m_visiveis[row];
    const QString pergunta = u"Deseja excluir Competência ? "_s + u"\r\n\r\n"_s + u"Registro ANS: "_s + l.registro_ans +
                             u"\r\n"_s + u"Nome: "_s + l.nome + u"\r\n"_s + u"Competência: "_s +
                             TCompetenciaMensalVO(l.competencia).GetMaskedValue();
    if (KVWindows::MessageBox(pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        TCompetenciaService().ExcluirCompetencia(l.id);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Ocorreu um erro ao excluir a Competência"_s + u"\r\n"_s + QString::fromUtf8(e.what()),
                              u"Excluir"_s,
                              KVMsg::IconStop);
        // After a failure the list is not read again and m_excluiuAtual keeps its value.
        return;
    }
    // Set only once the deletion has succeeded, and not reset afterwards. The caller can therefore
    // learn through GetExcluiAtual that the current period is gone even when the dialog ends with
    // Cancelar.
    if (l.id == TCompetenciaMensalDAO::CompetenciaAtual())
        m_excluiuAtual = true;
    carregar();
}

void TCompetenciaMensalSelecionaView::Selecionar()
{
    const int row = linhaAtual();
    if (row < 0)
        return;
    m_id = m_visiveis[row].id;
    // Choosing the period that is already current ends like a cancel, so the caller has no change
    // to carry out. m_id is filled in both cases, so GetID alone does not tell the two apart.
    if (m_id != TCompetenciaMensalDAO::CompetenciaAtual())
        accept();
    else
        reject();
}
