#pragma once
// "Corresponsabilidade": the assumed and the transferred co-responsibility of the
// current operator and quarter on two tabs, each with the accounts its total matches;
// new, edit, delete, import and print.
#include "financial/coresponsibility/corresponsabilidade_quadro.h"
#include "financial/ui/secao_lista_view.h"

#include <QList>

class QLabel;
class QTabWidget;

class TFrmCorresponsabilidadeView : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TFrmCorresponsabilidadeView(QWidget *parent = nullptr);

    // "A" on the assumed tab, "T" on the transferred one.
    QString TipoAtivo() const;
    void Recarregar() override;
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImportarExecute();
    void alImprimirExecute();

protected:
    void AntesDaPrimeiraCarga() override;

private:
    QWidget *aba(const QString &nome, QLabel **contas, QTableWidget **grade, QLabel **total, const QString &nomeGrade);
    QTableWidget *gradeAtiva() const;
    const TLancamentoCorresponsabilidade *atual() const;
    void abrirDialogo(const TLancamentoCorresponsabilidade *lancamento);
    void atualizarAcoes();

    TAcoesCadastro m_acoes;
    QTabWidget *m_pgcCorresponsabilidade = nullptr;
    QWidget *m_cxTbsAssumida = nullptr, *m_cxTbsTransferida = nullptr;
    QTableWidget *m_cxGridAssumida = nullptr, *m_cxGridTransferida = nullptr;
    QLabel *m_lblContasAssumida = nullptr, *m_lblContasTransferida = nullptr;
    QLabel *m_lblTotalAssumida = nullptr, *m_lblTotalTransferida = nullptr;
    QList<TLancamentoCorresponsabilidade> m_linhas;
};
