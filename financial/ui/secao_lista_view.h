#pragma once
// The frame of the section windows that list records of the quarter and edit them in
// dialogs: actions with their pictures, the tool bar, read-only grids, the first read
// when the window is shown, the question before a delete and the box for a failure.
// Each window keeps its columns, captions, queries and the work of its actions.
#include "financial/ui/linha_pedida.h"
#include "framework/system/kv_exception.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>
#include <QString>
#include <QTableWidget>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAction;
class QDialog;
class QToolBar;

namespace SecaoLista {

// An action with its object name and text; its picture when the program carries it.
QAction *Acao(QObject *parent, const QString &nome, const QString &texto, const QString &imagem);

} // namespace SecaoLista

// The record actions of a list: alIncluir "Novo", alEditar, alExcluir, alImportar, alImprimir.
struct TAcoesCadastro {
    QAction *Incluir = nullptr, *Editar = nullptr, *Excluir = nullptr, *Importar = nullptr, *Imprimir = nullptr;
};

// What each record action runs; an action without its work is not made.
struct TTrabalhosCadastro {
    std::function<void()> Incluir, Editar, Excluir, Importar, Imprimir;
};

class TSecaoListaView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TSecaoListaView(QWidget *parent = nullptr);

    // Reads the window's rows again.
    virtual void Recarregar() = 0;
    // The row of a validation finding (its key, SelecionarRegistro) becomes current,
    // once the window has read its rows.
    bool SelecionarLinha(const QString &chave) override;
    // How the window runs its dialogs modally (tests answer them instead).
    void DefinirExecutar(std::function<int(QDialog &)> executar) { m_executar = std::move(executar); }

protected:
    int Executar(QDialog &dialogo) { return m_executar(dialogo); }
    QAction *Acao(const QString &nome, const QString &texto, const QString &imagem);
    // The same, running executar when triggered.
    QAction *Acao(const QString &nome, const QString &texto, const QString &imagem, std::function<void()> executar);
    // The record actions with their usual names, texts and pictures.
    TAcoesCadastro AcoesCadastro(const TTrabalhosCadastro &trabalhos);
    // A tool bar (barTools) on the window or the part given, the actions with their texts
    // beside the pictures.
    QToolBar *BarraDeAcoes(std::initializer_list<QAction *> acoes, QWidget *pai = nullptr);
    // A grid of whole lines that takes no typing; its pop-up menu holds the actions given to it.
    static QTableWidget *GradeLista(QWidget *parent, const QString &nome, const QStringList &titulos);
    // The row of the list the grid's current line shows, or null.
    template <class TLinha>
    static const TLinha *LinhaAtual(const QTableWidget *grade, const QList<TLinha> &linhas);
    // Makes the line current; a negative line leaves the grid as it is.
    static void VoltarPara(QTableWidget *grade, int linha);
    // Makes the line current and scrolls to it; false for a negative line.
    static bool IrPara(QTableWidget *grade, int linha);
    // Selects the row the key of a finding names, in the rows read; false when the
    // window has no such row. Windows whose rows findings name override it.
    virtual bool SelecionarRegistro(const QString &chave);

    // True once the window has been shown and read its rows.
    bool Carregado() const { return m_carregado; }
    // What the window sets up once, just before its first read.
    virtual void AntesDaPrimeiraCarga() {}
    // The first read, with the row a finding asked for before it.
    void FirstShow() override;

    // The failure's message in a box with the window's caption.
    void MostrarFalha(const EKVError &erro);
    // Runs the work; a failure is shown and false returned.
    template <class F>
    bool Tentar(F &&trabalho);
    // The question with Yes and No; true on Yes.
    static bool Confirmar(const QString &pergunta, const QString &titulo);

private:
    std::function<int(QDialog &)> m_executar;
    bool m_carregado = false;
    TLinhaPedida m_linhaPedida;
};

template <class TLinha>
const TLinha *TSecaoListaView::LinhaAtual(const QTableWidget *grade, const QList<TLinha> &linhas)
{
    const int r = grade->currentRow();
    return r >= 0 && r < linhas.size() ? &linhas[r] : nullptr;
}

template <class F>
bool TSecaoListaView::Tentar(F &&trabalho)
{
    try {
        trabalho();
        return true;
    } catch (const EKVError &e) {
        MostrarFalha(e);
        return false;
    }
}
