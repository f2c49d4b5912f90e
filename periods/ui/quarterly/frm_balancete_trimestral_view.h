#pragma once
// "Balancete Trimestral": the trial balance of the current operator and quarter, one
// account group at a time; typed values are posted and rolled up at once; the account
// dialogs, the balance operations, the import wizard, export and restore, the copy of
// previous balances, the printed trial balance and the auditor read-out start here.
// The rules are those of BalanceteTrimestral; the window only shows and wires them.
#include "framework/ui/kv_frm_form.h"
#include "periods/quarterly/balancete_trimestral.h"

#include <functional>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolBar;
class TBalanceteGradeModel;
class TKVGridView;

class TFrmBalanceteTrimestralView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmBalanceteTrimestralView(QWidget *parent = nullptr);

    TGrupoBalancete GrupoSelecionado() const;
    // The account of the current row; empty when none.
    QString ContaSelecionada() const;
    void SelecionarConta(const QString &conta);
    // The account's group is chosen and its row selected; before the first show the
    // account is kept and selected then. False for an account of no group, or one the
    // loaded group does not list.
    bool SelecionarLinha(const QString &chave) override;
    TBalanceteGradeModel *Modelo() const { return m_modelo; }

    void CarregarBalancete();
    void ConfigurarGrupo();

    // The cooperative's 7th-digit dialog for the action "I" (include) or "E" (edit).
    void ManterContaAtoCooperativo(const QString &acao, const QString &conta, const QString &descricao);
    void alIncluirContaExecute();
    void alEditarContaExecute();
    void alExcluirContaExecute();
    void alLocalizarContaExecute();
    void alImportarExecute();
    void alExportarExecute();
    void alRestaurarContasExecute();
    void alExcluirSemMovimentoExecute();
    void alRecalcularSaldoExecute();
    void alCopiarSaldoAnteriorExecute();
    void alCriarContasExecute();
    void alImprimirExecute();
    void alConfGridAuditorExecute();
    bool m_gridModoAuditor = false;

    // Runs a dialog modally and returns its result; exec() unless replaced (tests).
    std::function<int(QDialog &)> Executar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void definirColunas();
    void aposDialogoDeConta(const QString &conta);
    void recusar(const QString &texto);
    void erro(const std::exception &e);
    int executar(QDialog &d);
    // Opens the account dialog abrir chooses (true) or fills in its refusal, shown then;
    // an error on the way is shown as well.
    void dialogoDeConta(const std::function<bool(QString &recusa)> &abrir);
    QRadioButton *botaoDoGrupo(const QString &conta) const;
    TBalanceteGradeModel *m_modelo = nullptr;
    bool m_mostrado = false;
    QString m_contaPedida;
    QGroupBox *m_gbGrupos = nullptr;
    QRadioButton *m_rdgAtivo = nullptr;
    QRadioButton *m_rdgPassivo = nullptr;
    QRadioButton *m_rdgReceita = nullptr;
    QRadioButton *m_rdgDespesa = nullptr;
    QToolBar *m_barContas = nullptr;
    QToolBar *m_barOperacoes = nullptr;
    QToolBar *m_barAuditor = nullptr;
    QAction *m_alIncluirConta = nullptr;
    QAction *m_alEditarConta = nullptr;
    QAction *m_alExcluirConta = nullptr;
    QAction *m_alLocalizarConta = nullptr;
    QAction *m_alImportar = nullptr;
    QAction *m_alExportar = nullptr;
    QAction *m_alRestaurarContas = nullptr;
    QAction *m_alExcluirSemMovimento = nullptr;
    QAction *m_alRecalcularSaldo = nullptr;
    QAction *m_alCopiarSaldoAnterior = nullptr;
    QAction *m_alCriarContas = nullptr;
    QAction *m_alImprimir = nullptr;
    QAction *m_alConfGridAuditor = nullptr;
    QMenu *m_pmGrid = nullptr;
    TKVGridView *m_cxGrid = nullptr;
    QLabel *m_pnlCor = nullptr;
    QLabel *m_lblLegenda = nullptr;
    QLabel *m_lblOrigem = nullptr;
    QLabel *m_lblDigito = nullptr;
};
