#pragma once
// The main window of the monthly edition: a two-tab tool area with every monthly
// action, the header of the open period, the navigation tree of its two views and the
// panel where the chosen view is docked. It opens the last period at its first
// activation, or the selection dialog when there is none.
#include "framework/ui/kv_frm_main.h"
#include "monthly/ui/main/main_mensal_controller.h"

#include <QMap>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

class TMainMensalView : public TKVFrmMain {
    Q_OBJECT
public:
    explicit TMainMensalView(QWidget *parent = nullptr);

    // Runs once: the theme, then the last period, or the selection dialog.
    void FormActivate();
    // False, changing nothing, when the period does not exist.
    bool AbrirCompetencia(const QString &CompetenciaMensalID);
    // The selection dialog; autoInsert opens the new-period dialog at once.
    void SelecionarCompetencia(bool autoInsert);
    // Docks the view of the selected tree node (the first when none is).
    void MostrarView();
    bool CompetenciaAberta() const { return m_aberta; }

    // The action of that name (actNova, actValidar...), nullptr when none.
    QAction *Acao(const QString &name) const { return m_acoes.value(name); }
    QTabWidget *Ribbon() const { return m_ribbon; }
    QWidget *Cabecalho() const { return m_cabecalho; }
    QWidget *Painel() const { return m_painel; }
    QTreeWidget *Arvore() const { return m_arvore; }

    TMainMensalController m_controller;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *acao(const QString &name, const QString &caption, const QString &hint, const QString &icone);
    QWidget *grupo(const QString &titulo, const QList<QAction *> &acoes);
    void criarRibbon();
    void criarCorpo();
    void fecharCompetencia();
    void abrirJanela(int (TMainMensalController::*janela)());
    QWidget *criarView(const QString &no);

    QMap<QString, QAction *> m_acoes;
    QTabWidget *m_ribbon = nullptr;
    QWidget *m_cabecalho = nullptr;
    QWidget *m_corpo = nullptr;
    QWidget *m_painel = nullptr;
    QTreeWidget *m_arvore = nullptr;
    bool m_started = false;
    bool m_aberta = false;

    QLineEdit *m_edtRegistroAns = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtCompetencia = nullptr;
    QLineEdit *m_edtPlano = nullptr;
    QLabel *m_lblViewAtual = nullptr;
    QLabel *m_lblIconeView = nullptr;
};
