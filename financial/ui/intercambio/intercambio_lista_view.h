#pragma once
// The frame of the intercâmbio lists: the tool bar New, Edit, Delete | Import,
// [Search,] Print wired to the window's work, the row actions on while there are
// rows, the question before a delete and the dialogs run through one hook.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QAction;
class QDialog;
class QVBoxLayout;
class TIntercambioGrade;

class TIntercambioListaView : public TKVfrmForm {
    Q_OBJECT
public:
    void Novo();
    // The dialog of the current row; nothing without one.
    void Editar();
    virtual void Excluir() = 0;
    virtual void Localizar() {}
    // The list the actions work on.
    virtual TIntercambioGrade *GradeAtiva() const = 0;
    // How the window runs its dialogs modally; tests drive the dialogs themselves.
    void DefinirExecutarDialogo(std::function<int(QDialog &)> executar) { m_executarDialogo = std::move(executar); }

protected:
    TIntercambioListaView(QWidget *parent, bool comLocalizar);

    QVBoxLayout *Raiz() const { return m_raiz; }
    int ExecutarDialogo(QDialog &dialogo) { return m_executarDialogo(dialogo); }
    // The dialog of a new row (novo) or of the current one.
    virtual void abrir(bool novo) = 0;
    virtual void importar() = 0;
    virtual void imprimir() = 0;
    // Edit, Delete, Print (and Search) are on while the active list has rows.
    void AtualizarAcoes();
    // A double click on a row of the list edits it while Edit is on.
    void EditarNoDuploClique(TIntercambioGrade *grade);
    // The delete question; true on Yes.
    static bool ConfirmarExclusao(const QString &pergunta);
    // Deletes; a failure is shown in a box.
    static void ExecutarExclusao(const std::function<void()> &excluir);

private:
    std::function<int(QDialog &)> m_executarDialogo = [](QDialog &d) { return d.exec(); };
    QVBoxLayout *m_raiz = nullptr;
    QAction *m_alEditar = nullptr;
    QAction *m_alExcluir = nullptr, *m_alImprimir = nullptr, *m_alLocalizar = nullptr;
};
