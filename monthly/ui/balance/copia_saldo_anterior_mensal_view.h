#pragma once
// The dialog "Copiar Saldo Anterior": shows where the balances come from, is offered
// only when that period exists, and replaces the opening balances of the current
// monthly period. Closes with OK after a copy; a failure is shown and the dialog stays open.
#include "framework/ui/kv_frm_dialog_wh.h"

class QLabel;
class QLineEdit;

class TCopiaSaldoAnteriorMensalView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TCopiaSaldoAnteriorMensalView(const QString &CompetenciaMensalID, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    // The header as tall as its text needs at the window's width.
    void ajustarCabecalho();
    QString m_id;
    bool m_shown = false;

    QLineEdit *m_edtCompetenciaAnterior = nullptr;
    QLabel *m_lblFeedback = nullptr;
    QLabel *m_lblCopiando = nullptr;
};
