#pragma once
// "Intercâmbio": the intercâmbio balances of the current quarter, a tab per
// direction, with the accounts and instruction text of the quarter's year.
#include "financial/ui/intercambio/intercambio_lista_view.h"

class QLabel;
class QTabWidget;
class TIntercambioGrade;

class TFrmIntercambioView : public TIntercambioListaView {
    Q_OBJECT
public:
    explicit TFrmIntercambioView(QWidget *parent = nullptr);

    // "R" on the receivable tab, "P" on the payable one.
    QString TipoAtivo() const;
    TIntercambioGrade *GradeAtiva() const override;
    void Carregar();
    void Excluir() override;
    void Localizar() override;

protected:
    void showEvent(QShowEvent *event) override;
    void abrir(bool novo) override;
    void importar() override;
    void imprimir() override;

private:
    QTabWidget *m_pgcIntercambio = nullptr;
    TIntercambioGrade *m_grdReceber = nullptr;
    TIntercambioGrade *m_grdPagar = nullptr;
    QLabel *m_lblContasIntercambioReceber = nullptr;
    QLabel *m_lblContasIntercambioPagar = nullptr;
    QLabel *m_lblIntercambioDiafograma = nullptr;
};
