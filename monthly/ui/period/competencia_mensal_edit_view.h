#pragma once
// The dialog "Competência Mensal": a new monthly period (proposed from the stored
// operators) or the registration data of an existing one. The checks and the saving
// are CompetenciaMensalEdicao's; a failure is shown and the dialog stays open.
#include "framework/ui/kv_frm_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

enum class TDataAction { daInsert, daEdit };

class TCompetenciaMensalEditView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TCompetenciaMensalEditView(QWidget *parent = nullptr);

    void SetAction(TDataAction Action) { m_dataAction = Action; }
    void SetID(const QString &CompetenciaMensalID) { m_id = CompetenciaMensalID; }
    QString GetID() const { return m_id; }

public Q_SLOTS:
    void btnOperadoraNuvemClick();

protected:
    void FirstShow() override;
    bool FormKeyDown(QKeyEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void mostrarModalidade();
    void mostrarCompetenciaAnterior();
    bool salvar();

    QString m_id;
    TDataAction m_dataAction = TDataAction::daInsert;

    QLineEdit *m_edtRegistro_Ans = nullptr;
    QToolButton *m_btnRegistro_Ans = nullptr;
    QToolButton *m_btnOperadoraNuvem = nullptr;
    QLineEdit *m_edtCnpj = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtModalidade_id = nullptr;
    QToolButton *m_btnModalidade = nullptr;
    QLabel *m_pnlModalidade = nullptr;
    QLineEdit *m_edtCompetencia = nullptr;
    QCheckBox *m_chkCopiarSaldoAnterior = nullptr;
    QLabel *m_lblCompetenciaAnterior = nullptr;
};
