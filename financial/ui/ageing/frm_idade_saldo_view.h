#pragma once
// The ageing window of one chart version: the payables and receivables grids of the
// current operator and quarter laid out as the version's layout says, with
// "Zerar Valores" and "Imprimir". Every typed cell is saved at once and the grids
// then show the stored values.
#include "financial/ageing/idade_saldo_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class TKVGridView;

class TFrmIdadeSaldoView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmIdadeSaldoView(TIdadeSaldoVersao versao, QWidget *parent = nullptr);
    ~TFrmIdadeSaldoView() override;

    TIdadeSaldoQuadro &Quadro() { return *m_quadro; }
    TKVGridView *Grade(TIdadeSaldoLado lado) const { return lado == TIdadeSaldoLado::Pagar ? m_gradePagar : m_gradeReceber; }

    // Reads both sides of the quarter again and redraws the grids.
    void CarregarIdadeSaldo();
    void alZerarExecute();
    void alImprimirExecute();

    QAction *alZerar = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QTabWidget *pcIdade_Saldo = nullptr; // the windows with tabs only
    QWidget *pnlInformativo = nullptr;   // RN 290 only
    QLabel *lblInformativo = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;
    void AntesDeMostrar() override;

private:
    TKVGridView *criarGrade(TIdadeSaldoLado lado, const QString &nome);
    QWidget *paginaDaGrade(TIdadeSaldoLado lado, TKVGridView *grade);

    std::unique_ptr<TIdadeSaldoQuadro> m_quadro;
    TKVGridView *m_gradePagar = nullptr;
    TKVGridView *m_gradeReceber = nullptr;
};
