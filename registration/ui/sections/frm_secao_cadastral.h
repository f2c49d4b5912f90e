#pragma once
// The edit dialog of one row of a registration section: OK validates, then saves, and
// closes with OK only when both succeed. Alerts are shown in the alert window titled
// with the operator's name and every alert blocks (only errors, for a section that
// says so); a failed save is shown as
// "Erro ao salvar os dados." with the database's message and the dialog stays open.
#include "framework/ui/kv_frm_dialog.h"

class TKVAlertList;

class TFrmSecaoCadastral : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmSecaoCadastral(QWidget *parent = nullptr);

    bool Inserindo() const { return m_inserindo; }
    void SetInserindo(bool inserindo) { m_inserindo = inserindo; }

protected:
    // Adds the row's alerts to the list.
    virtual void Validar(TKVAlertList &alertas) = 0;
    // Writes the row (may raise).
    virtual void Gravar() = 0;
    // False for a section whose warnings are shown and let the save go on.
    virtual bool AvisosBloqueiam() const { return true; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool m_inserindo = true;
};
