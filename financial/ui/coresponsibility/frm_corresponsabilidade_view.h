#pragma once
// "Corresponsabilidade": the assumed and the transferred co-responsibility of the
// current operator and quarter on two tabs, each with the accounts its total matches;
// new, edit, delete, import and print.
#include "financial/coresponsibility/corresponsabilidade_quadro.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>

class QAction;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolBar;

class TFrmCorresponsabilidadeView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmCorresponsabilidadeView(QWidget *parent = nullptr);

    // "A" on the assumed tab, "T" on the transferred one.
    QString TipoAtivo() const;
    void Recarregar();
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImportarExecute();
    void alImprimirExecute();

    QToolBar *barTools = nullptr;
    QAction *alIncluir = nullptr, *alEditar = nullptr, *alExcluir = nullptr, *alImportar = nullptr,
            *alImprimir = nullptr;
    QTabWidget *pgcCorresponsabilidade = nullptr;
    QWidget *cxTbsAssumida = nullptr, *cxTbsTransferida = nullptr;
    QTableWidget *cxGridAssumida = nullptr, *cxGridTransferida = nullptr;
    QLabel *lblContasAssumida = nullptr, *lblContasTransferida = nullptr;
    QLabel *lblTotalAssumida = nullptr, *lblTotalTransferida = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTableWidget *gradeAtiva() const;
    const TLancamentoCorresponsabilidade *atual() const;
    void abrirDialogo(const TLancamentoCorresponsabilidade *lancamento);
    void atualizarAcoes();

    QList<TLancamentoCorresponsabilidade> m_linhas;
    bool m_carregado = false;
};
