#pragma once
// "Intercâmbio Eventual": the eventual intercâmbio of the current quarter, one type at
// a time (receivable, payable, to be billed), with the accounts of each direction.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QAction;
class QDialog;
class QLabel;
class QRadioButton;
class QToolBar;
class TIntercambioGrade;

class TFrmIntercambioEventualView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmIntercambioEventualView(QWidget *parent = nullptr);

    QAction *alIncluir = nullptr;
    QAction *alEditar = nullptr;
    QAction *alExcluir = nullptr;
    QAction *alImportar = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barra = nullptr;
    QRadioButton *rdgReceberEventual = nullptr;
    QRadioButton *rdgPagarEventual = nullptr;
    QRadioButton *rdgAFaturar = nullptr;
    QLabel *lblContasReceber = nullptr;
    QLabel *lblContasPagar = nullptr;
    TIntercambioGrade *grdEventual = nullptr;

    // Runs a dialog modally; replaced by tests that drive the dialogs themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

    // "R", "P" or "F", as the radio buttons say.
    QString TipoAtivo() const;
    // Shows the rows of that type (and selects its radio button); the row of that
    // registration becomes current when given.
    void Carregar(const QString &tipo, const QString &registro = QString());
    void Novo();
    void Editar();
    void Excluir();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abrir(bool novo);
    void atualizarAcoes();
    QString FID_Operadora;
    QString FID_Trimestre;
};
