#pragma once
// "Movimentação da Provisão de Eventos/Sinistros a Liquidar": the monthly movement of
// the current operator from its start date to the last month of the quarter, every
// typed value saved at once with the signs, group totals and (before 2017, when the
// option is on) the balance formulas; zeroing, the start date, the validation
// settings, the check of the stored quarters, the copy of the 2016 movement into the
// indemnifiable-events movement and the printout.
#include "financial/pesl/movimentacao_pesl_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QToolBar;
class QToolButton;
class TKVGridView;
class TMovimentacaoPESLGradeModel;
class TZQTBValidaErro;

class TfrmMovimentacaoPESLView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TfrmMovimentacaoPESLView(QWidget *parent = nullptr);
    ~TfrmMovimentacaoPESLView() override;

    TMovimentacaoPESLQuadro &Quadro() { return *m_movimentacaoPESL; }
    // The hint of the information picture beside "Cálculo Automático".
    static QString DicaCalculoAutomatico();

    void alZerarExecute();
    void alImprimirExecute();
    void alEditarDataExecute();
    void alParametrizacaoExecute();
    void alValidarTrimestresExecute();
    void alCopiarDadosExecute();
    void alSalvarExecute();
    void chkCalculoAutomaticoClick();

    QString m_trimestreID;
    bool m_carregouDTRegistro = true;

protected:
    void LerQuadro() override;
    void AntesDeMostrar() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The start-date dialog; on OK the grid is built again and saved.
    void passoDataInicio();
    void mostrarInicio();
    void definirColunas();
    // The findings of the stored quarters in the financial validation window as a list.
    void mostrarLista(TZQTBValidaErro &resultado);
    void falha(const std::exception &e);

    std::unique_ptr<TMovimentacaoPESLQuadro> m_movimentacaoPESL;
    TMovimentacaoPESLGradeModel *m_modelo = nullptr;
    TKVGridView *m_cxGrid = nullptr;
    QToolBar *m_barTools = nullptr;
    QToolBar *m_barOpcoes = nullptr;
    QAction *m_alZerar = nullptr;
    QAction *m_alImprimir = nullptr;
    QLabel *m_lblInicio = nullptr;
    QAction *m_alEditarData = nullptr;
    QAction *m_alParametrizacao = nullptr;
    QAction *m_alValidarTrimestres = nullptr;
    QCheckBox *m_chkCalculoAutomatico = nullptr;
    QLabel *m_imgInformacao = nullptr;
    // The tool-bar places of the check box and of its picture.
    QAction *m_acCalculoAutomatico = nullptr;
    QAction *m_acInformacao = nullptr;
    QAction *m_alCopiarDados = nullptr;
    QAction *m_alSalvar = nullptr;
};
