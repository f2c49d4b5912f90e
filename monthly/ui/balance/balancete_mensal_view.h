#pragma once
// The window "Balancete Mensal": one group of the current monthly trial balance at a
// time, opening, debit and credit typed in place (each change carried up to the parent
// accounts at once), and the whole-balance operations of its tool bars through
// TBalanceteMensalController. The rules are TBalanceteMensalEdicao's.
#include "framework/ui/kv_frm_form.h"
#include "monthly/ui/balance/balancete_mensal_controller.h"

#include <QMap>

class QAction;
class QLabel;
class QRadioButton;
class QToolBar;
class TBalanceteMensalGradeModel;
class TKVGridView;

class TBalanceteMensalView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TBalanceteMensalView(QWidget *parent = nullptr);

    enum TGrupo { Ativo, Passivo, Receita, Despesa };
    void MostrarGrupo(TGrupo grupo);
    // The account of the current row, empty when none.
    QString ContaAtual() const;
    // Makes the account's row current; false when the group does not show it.
    bool IrParaConta(const QString &conta);

    QAction *Acao(const QString &name) const { return m_acoes.value(name); }
    TBalanceteMensalGradeModel *Modelo() const { return m_modelo; }

public Q_SLOTS:
    void IncluirConta();
    void ExcluirConta();
    void LocalizarConta();
    void Imprimir();
    void Importar();
    void RestaurarContasExcluidas();
    void ExcluirSemMovimento();
    void RecalcularSaldos();
    void Exportar();
    void CopiarSaldoAnterior();
    void CriarContasAtoCooperativo();

protected:
    void FirstShow() override;

private:
    QAction *acao(const QString &name,
                  const QString &caption,
                  const QString &icone,
                  const QString &hint,
                  void (TBalanceteMensalView::*slot)());
    void recarregar(const QString &voltarPara = QString());
    // Runs an operation, showing its error; false when it failed.
    bool executar(const std::function<void()> &operacao);

    QString m_id;
    TBalanceteMensalController m_controller;
    TBalanceteMensalGradeModel *m_modelo = nullptr;
    QMap<QString, QAction *> m_acoes;

    QRadioButton *m_rbAtivo = nullptr;
    QRadioButton *m_rbPassivo = nullptr;
    QRadioButton *m_rbReceita = nullptr;
    QRadioButton *m_rbDespesa = nullptr;
    TKVGridView *m_cxGrid = nullptr;
    QToolBar *m_barConta = nullptr;
    QToolBar *m_barBalancete = nullptr;
};
