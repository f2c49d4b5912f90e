#pragma once
// "Operadora": the operator's row of the current quarter, the notice about what the
// registration filing still carries, printing, and the edit dialog.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QAction;
class QLabel;
class QTableView;
class QToolBar;
class TKVDataSetModel;

class TfrmOperadoraView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TfrmOperadoraView(QWidget *parent = nullptr);

    void Recarregar();
    int RowCount() const;
    // Runs the edit dialog modally; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void editar();
    TKVDataSetModel *m_dados = nullptr;

    QAction *m_alEditar = nullptr;
    QAction *m_alImprimirOperadora = nullptr;
    QAction *m_alImprimirMunicipio = nullptr;
    QTableView *m_cxGridOperadoraView = nullptr;
    QWidget *m_pnAviso = nullptr;
};
