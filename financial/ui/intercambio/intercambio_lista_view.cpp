/*
 * Gives list windows a common tool bar and the control flow behind it, while the derived class
 * supplies the grid, the dialogs and the work itself. The constructor connects the actions, and a
 * click reaches the derived class through virtual methods. The row actions depend on GradeAtiva,
 * so a derived window must have its grid before it calls AtualizarAcoes or lets an action run, and
 * should call AtualizarAcoes again when the rows change.
 */
#include "financial/ui/intercambio/intercambio_lista_view.h"

#include "financial/ui/intercambio/intercambio_grade.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QAction>
#include <QDialog>
#include <QToolBar>

using namespace Qt::StringLiterals;

TIntercambioListaView::TIntercambioListaView(QWidget *parent, bool comLocalizar) : TKVfrmForm(parent)
{
    QToolBar *barra = IntercambioJanela::Barra(this, m_raiz);
    barra->setObjectName(u"barra"_s);
    QAction *incluir = IntercambioJanela::Acao(barra, this, u"Novo"_s, u"alIncluir"_s);
    m_alEditar = IntercambioJanela::Acao(barra, this, u"Editar"_s, u"alEditar"_s);
    m_alExcluir = IntercambioJanela::Acao(barra, this, u"Excluir"_s, u"alExcluir"_s);
    barra->addSeparator();
    QAction *importar = IntercambioJanela::Acao(barra, this, u"Importar"_s, u"alImportar"_s);
    // Without the search action m_alLocalizar stays null, so each later use has to test it.
    if (comLocalizar)
        m_alLocalizar = IntercambioJanela::Acao(barra, this, u"Localizar"_s, u"alLocalizar"_s);
    m_alImprimir = IntercambioJanela::Acao(barra, this, u"Imprimir"_s, u"alImprimir"_s);
    connect(incluir, &QAction::triggered, this, &TIntercambioListaView::Novo);
    connect(m_alEditar, &QAction::triggered, this, [this] { Editar(); });
    connect(m_alExcluir, &QAction::triggered, this, [this] { Excluir(); });
    if (m_alLocalizar)
        connect(m_alLocalizar, &QAction::triggered, this, [this] { Localizar(); });
    // The local QAction named importar hides the method of that name, hence the explicit this.
    connect(importar, &QAction::triggered, this, [this] { this->importar(); });
    connect(m_alImprimir, &QAction::triggered, this, [this] { imprimir(); });
}

void TIntercambioListaView::Novo() { abrir(true); }

void TIntercambioListaView::Editar()
{
    if (!GradeAtiva()->LinhaAtual().isEmpty())
        abrir(false);
}

void TIntercambioListaView::EditarNoDuploClique(TIntercambioGrade *grade)
{
    connect(grade, &TIntercambioGrade::LinhaDuploClique, this, [this] {
        // The double click follows the state of the Edit action, so disabling that action also
        // stops editing from the grid.
        if (m_alEditar->isEnabled())
            Editar();
    });
}

void TIntercambioListaView::AtualizarAcoes()
{
    const bool temLinhas = GradeAtiva()->RowCount() > 0;
    for (QAction *a : {m_alEditar, m_alExcluir, m_alImprimir, m_alLocalizar})
        if (a)
            a->setEnabled(temLinhas);
}

bool TIntercambioListaView::ConfirmarExclusao(const QString &pergunta)
{
    // Any answer other than Yes counts as a refusal.
    return KVWindows::MessageBox(pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes;
}

void TIntercambioListaView::ExecutarExclusao(const std::function<void()> &excluir)
{
    IntercambioJanela::Executar(excluir, u"Erro"_s, KVMsg::IconStop);
}
