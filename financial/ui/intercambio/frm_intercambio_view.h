#pragma once
// "Intercâmbio": the intercâmbio balances of the current quarter, a tab per
// direction, with the accounts and instruction text of the quarter's year.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QAction;
class QDialog;
class QLabel;
class QTabWidget;
class QToolBar;
class TIntercambioGrade;

class TFrmIntercambioView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmIntercambioView(QWidget *parent = nullptr);

    QAction *alIncluir = nullptr;
    QAction *alEditar = nullptr;
    QAction *alExcluir = nullptr;
    QAction *alImportar = nullptr;
    QAction *alLocalizar = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barra = nullptr;
    QTabWidget *pgcIntercambio = nullptr;
    TIntercambioGrade *grdReceber = nullptr;
    TIntercambioGrade *grdPagar = nullptr;
    QLabel *lblContasIntercambioReceber = nullptr;
    QLabel *lblContasIntercambioPagar = nullptr;
    QLabel *lblIntercambioDiafograma = nullptr;

    // Runs a dialog modally; replaced by tests that drive the dialogs themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

    // "R" on the receivable tab, "P" on the payable one.
    QString TipoAtivo() const;
    TIntercambioGrade *GradeAtiva() const;
    void Carregar();
    void Novo();
    void Editar();
    void Excluir();
    void Localizar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abrir(bool novo);
    void atualizarAcoes();
};
