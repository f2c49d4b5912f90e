#pragma once
// "Intercâmbio Eventual": the eventual intercâmbio of the current quarter, one type at
// a time (receivable, payable, to be billed), with the accounts of each direction.
#include "financial/ui/intercambio/intercambio_lista_view.h"

class QLabel;
class QRadioButton;
class TIntercambioGrade;

class TFrmIntercambioEventualView : public TIntercambioListaView {
    Q_OBJECT
public:
    explicit TFrmIntercambioEventualView(QWidget *parent = nullptr);

    // "R", "P" or "F", as the radio buttons say.
    QString TipoAtivo() const;
    // Shows the rows of that type (and selects its radio button); the row of that
    // registration becomes current when given.
    void Carregar(const QString &tipo, const QString &registro = QString());
    void Excluir() override;
    TIntercambioGrade *GradeAtiva() const override { return m_grdEventual; }
    // The row of a validation finding (IntercambioEventual::LerChave): its type shown,
    // the row of that registration and due date current; kept until the first read.
    bool SelecionarLinha(const QString &chave) override;

protected:
    void showEvent(QShowEvent *event) override;
    void abrir(bool novo) override;
    void importar() override;
    void imprimir() override;

private:
    QRadioButton *m_rdgReceberEventual = nullptr;
    QRadioButton *m_rdgPagarEventual = nullptr;
    QRadioButton *m_rdgAFaturar = nullptr;
    QLabel *m_lblContasReceber = nullptr;
    QLabel *m_lblContasPagar = nullptr;
    TIntercambioGrade *m_grdEventual = nullptr;
    bool selecionarChave(const QString &chave);

    QString m_idOperadora;
    QString m_idTrimestre;
    bool m_lido = false;
    QString m_chavePedida;
};
