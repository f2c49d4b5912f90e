#pragma once
// The list window of a registration section: the rows of its table for the current
// operator and quarter, ordered by name, with "Novo", "Editar", "Excluir" and
// "Imprimir". Editing, deleting and printing need a row; a double click edits. The
// sections give their table, columns, report and question as a TSecaoLista, and their
// dialog and delete.
#include "framework/data/kv_data_query.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_grid_view.h"
#include "reports/controller/foltra_report_controller.h"

#include <QVariantMap>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QTableView;
class QToolBar;
class TKVDataSetModel;

// A column of a section's grid showing that field.
inline TKVGridColumn ColunaSecao(const QString &caption, const QString &fieldName)
{
    TKVGridColumn c;
    c.caption = caption;
    c.fieldName = fieldName;
    return c;
}

// A column of a section's grid showing that field through the mask.
TKVGridColumn ColunaMascarada(const QString &caption, const QString &fieldName, const QString &mask);
// The document (cpf_cnpj) of a section that holds only companies ("CNPJ") or only people ("CPF").
TKVGridColumn ColunaCNPJ();
TKVGridColumn ColunaCPF();
// The kind of person (tipo_pessoa) and the document with its mask (fcpf_cnpj), of a
// section that holds both.
std::vector<TKVGridColumn> ColunasPessoaDocumento();

// What a section's list is made of; each section names its own with designated
// initialisers.
struct TSecaoLista {
    QString titulo;
    // The section's own table, never input.
    QString tabela;
    QString campoChave;
    std::vector<TKVGridColumn> colunas;
    TReportName relatorio;
    // The opening of the delete question ("Deseja excluir a ... ").
    QString perguntaExcluir;
};

class TFrmSecaoCadastralView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmSecaoCadastralView(TSecaoLista secao, QWidget *parent = nullptr);

    // Runs the section's dialog modally; replaced by tests that drive the dialog themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

    // Reads the rows again (the current row stays on the same key when it is still there).
    void Recarregar();
    int RowCount() const;
    // The field values of the current row; empty when there is none.
    QVariantMap LinhaAtual() const;
    // Makes the row whose key field has that value current; false when no row has it.
    bool SelecionarChave(const QVariant &chave);
    // The row a validation finding names by its key (the section's key field).
    bool SelecionarLinha(const QString &chave) override;

protected:
    const QString &Tabela() const { return m_secao.tabela; }
    const QString &CampoChave() const { return m_secao.campoChave; }
    TReportName Relatorio() const { return m_secao.relatorio; }
    const QString &PerguntaExcluir() const { return m_secao.perguntaExcluir; }
    QToolBar *Barra() const { return m_barra; }
    QTableView *Grade() const { return m_cxGrid; }
    QAction *AcaoEditar() const { return m_alEditar; }
    // Runs the section's dialog TDialogo(args..., this); true when it saved.
    template <class TDialogo, class... TArgs>
    bool AbrirDialogoDe(TArgs &&...args)
    {
        TDialogo dialogo(std::forward<TArgs>(args)..., this);
        return ExecutarDialogo(dialogo) == KVModalResult::mrOk;
    }
    // Puts the section's notice above the grid.
    void InserirAviso(const QString &aviso);
    // The section's dialog over a new row (empty) or the current one; true when it saved.
    virtual bool AbrirDialogo(const QVariantMap &linha) = 0;
    // Deletes the row (may raise).
    virtual void ExcluirLinha(const QVariantMap &linha) = 0;
    // Enables the section's own actions after a data change.
    virtual void AtualizarAcoes() {}
    // False when "Novo" must not open the dialog (the section has told the user why).
    virtual bool PodeIncluir() { return true; }
    // The delete question for the row: the opening, the name in double quotes and " ?".
    virtual QString PerguntaExclusao(const QVariantMap &linha) const;
    // After the rows are read, before the current row is chosen again.
    virtual void Carregado(TKVDataSetModel &dados) { Q_UNUSED(dados); }
    // Puts a panel (a notice, a totals panel) between the tool bar and the grid.
    void InserirAcimaDaGrade(QWidget *painel);
    // The list's rows, opened; by default those of the current operator and quarter.
    virtual TKVQueryPtr Consultar() const;
    // The field whose names order the rows shown, in Portuguese alphabetic order; empty
    // keeps the order of Consultar.
    virtual QString OrdemNome() const { return QStringLiteral("nome"); }
    // The rows shown, and the row made current by its number in them.
    TKVDataSetModel *Dados() const { return m_dados; }
    void SelecionarLinha(int row);

    void showEvent(QShowEvent *event) override;

private:
    void novo();
    void editar();
    void excluir();
    void atualizarAcoesComuns();
    TSecaoLista m_secao;
    TKVDataSetModel *m_dados = nullptr;
    TKVGridColumnsModel *m_colunas = nullptr;
    QAction *m_alNovo = nullptr;
    QAction *m_alEditar = nullptr;
    QAction *m_alExcluir = nullptr;
    QAction *m_alImprimir = nullptr;
    QToolBar *m_barra = nullptr;
    QTableView *m_cxGrid = nullptr;
};
