#pragma once
// "Conta Passivo - Tributo": one IN 20 tax account with its balances and, below, the
// discrimination of its balance, edited in memory. OK stores the account and its
// discrimination together; Cancel stores nothing.
#include "entities/quadros/tributo_conta_base_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/in20/tributo_saldo_base_entity.h"
#include "framework/ui/kv_frm_dialog.h"

#include <functional>
#include <vector>

class QAction;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmTributoConta : public TKVfrmDialog {
    Q_OBJECT
public:
    // contaInicial empty: a new account row (conta holds its operator and quarter).
    TFrmTributoConta(const TTributo_ContaModel &contaLida, const QString &contaInicial, QWidget *parent = nullptr);

    // The account search of the quarter: the tax accounts of the chart, or from 201601
    // on those of the newer list.
    static TFOLTRAPesquisaDef DefPesquisaConta();
    using TPesquisar = std::function<QString(const TFOLTRAPesquisaDef &)>;
    using TEditarLinha = std::function<bool(TTributo_SaldoModel &linha, bool novo)>;
    // Runs a search and returns the chosen account ("" when cancelled); the search
    // window unless replaced (tests).
    void SetPesquisar(TPesquisar pesquisar) { m_pesquisar = std::move(pesquisar); }
    // Opens the discrimination dialog on a row; true when confirmed (the row then
    // holds its edits). The dialog unless replaced (tests).
    void SetEditarLinha(TEditarLinha editarLinha) { m_editarLinha = std::move(editarLinha); }

    const std::vector<TTributo_SaldoModel> &Discriminacao() const { return m_saldos; }
    int LinhaAtual() const;
    void SetLinhaAtual(int linha);

    // Leaving the account edit: the description, and the balances of the trial
    // balance when both the start and the final balance are 0.
    void SairDaConta();
    // "Obter saldos do Balancete".
    void ObterSaldos(bool avisar);
    void CalcularSaldoFinal();
    void PesquisarConta();
    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void preencherGrade();
    void paraModelo();
    QString conta() const;

    TPesquisar m_pesquisar;
    TEditarLinha m_editarLinha;
    TTributo_ContaModel m_conta;
    QString m_id_ContaInicial;
    std::vector<TTributo_SaldoModel> m_saldos;
    QStandardItemModel *m_grade = nullptr;
    QLineEdit *m_dbeId_Conta = nullptr;
    QPushButton *m_btnPesquisaConta = nullptr;
    QLabel *m_lblDescricao = nullptr;
    QLineEdit *m_edtDtCompetencia = nullptr;
    QDoubleSpinBox *m_edtValorInicialTrim = nullptr;
    QDoubleSpinBox *m_edtValorPagoTrim = nullptr;
    QDoubleSpinBox *m_edtValorAtualMone = nullptr;
    QDoubleSpinBox *m_edtValorSaldoFinalTrim = nullptr;
    QPushButton *m_btnObterSaldos = nullptr;
    QAction *m_alNovo = nullptr;
    QAction *m_alEditar = nullptr;
    QAction *m_alExcluir = nullptr;
    QTableView *m_cxGrid = nullptr;
};
