#pragma once
// The ageing window of one chart version: the payables and receivables grids of the
// current operator and quarter laid out as the version's layout says, with
// "Zerar Valores" and "Imprimir". Every typed cell is saved at once and the grids
// then show the stored values.
#include "financial/ageing/idade_saldo_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

#include <memory>

class QTabWidget;

class TFrmIdadeSaldoView : public TFrmQuadroSecaoView {
    Q_OBJECT
public:
    explicit TFrmIdadeSaldoView(TIdadeSaldoVersao versao, QWidget *parent = nullptr);
    ~TFrmIdadeSaldoView() override;

    TIdadeSaldoQuadro &Quadro() { return *m_quadro; }
    TKVGridView *Grade(TIdadeSaldoLado lado) const
    {
        return lado == TIdadeSaldoLado::Pagar ? m_gradePagar : m_gradeReceber;
    }

    // Reads both sides of the quarter again and redraws the grids.
    void CarregarIdadeSaldo();
    void alZerarExecute();
    void alImprimirExecute() override;

protected:
    void LerQuadro() override;
    void AntesDeMostrar() override;

private:
    TKVGridView *criarGrade(TIdadeSaldoLado lado, const QString &nome);
    QWidget *paginaDaGrade(TIdadeSaldoLado lado, TKVGridView *grade);

    std::unique_ptr<TIdadeSaldoQuadro> m_quadro;
    QAction *m_alZerar = nullptr;
    QTabWidget *m_pcIdade_Saldo = nullptr; // the windows with tabs only
    TKVGridView *m_gradePagar = nullptr;
    TKVGridView *m_gradeReceber = nullptr;
};
