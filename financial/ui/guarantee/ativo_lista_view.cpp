/*
 * Wires the menus and double clicks of the asset grids, deletes an asset and restores the current
 * line; m_acoes must hold its actions before LigarGrades runs.
 */
#include "financial/ui/guarantee/ativo_lista_view.h"

#include <QAction>
#include <algorithm>

using namespace Qt::StringLiterals;

void TAtivoListaView::LigarGrades(std::initializer_list<QTableWidget *> grades, std::function<void()> editar)
{
    for (QTableWidget *g : grades) {
        g->addActions({m_acoes.Incluir, m_acoes.Editar, m_acoes.Excluir, m_acoes.Imprimir});
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, editar] {
            if (m_acoes.Editar->isEnabled())
                editar();
        });
    }
}

void TAtivoListaView::ExcluirAtivo(const TAtivoRegistro *ativo, bool imobiliario, bool comEndereco)
{
    if (!ativo)
        return;
    if (!Confirmar(AtivoGarantidorDados::PerguntaExcluir(*ativo, imobiliario, comEndereco), u"Excluir"_s))
        return;
    // Copied so that the delete does not depend on the caller's row staying in place.
    const TAtivoRegistro excluido = *ativo;
    Tentar([&] { AtivoGarantidorDados::Excluir(excluido, imobiliario); });
    Recarregar();
}

void TAtivoListaView::ManterLinha(QTableWidget *grade, int antes)
{
    if (grade->rowCount() > 0)
        grade->setCurrentCell(std::clamp(antes, 0, grade->rowCount() - 1), 0);
}
