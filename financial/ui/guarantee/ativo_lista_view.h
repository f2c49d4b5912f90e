#pragma once
// What the two guarantee-asset lists share: the record actions in both grids' menus, a
// double click that edits while Edit is on, the delete of the current asset after the
// question, and the line kept when the rows are read again.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "financial/ui/secao_lista_view.h"

#include <functional>

class TAtivoListaView : public TSecaoListaView {
    Q_OBJECT
protected:
    using TSecaoListaView::TSecaoListaView;

    // The record actions go into the grids' menus; a double click runs editar while Edit is on.
    void LigarGrades(std::initializer_list<QTableWidget *> grades, std::function<void()> editar);
    // Asks (naming a property's address when comEndereco) and deletes the asset, then
    // reads the rows again; nothing without one.
    void ExcluirAtivo(const TAtivoRegistro *ativo, bool imobiliario, bool comEndereco);
    // After the grid is filled again: the line it stood on, or its last one.
    static void ManterLinha(QTableWidget *grade, int antes);

    TAcoesCadastro m_acoes;
};
