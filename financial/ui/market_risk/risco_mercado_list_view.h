#pragma once
// "Capital Baseado em Riscos - Risco de Mercado - ALM": the market-risk lines of the
// current quarter ordered by account; new, edit, delete and the printout of the
// lines listed. The list has no import.
#include "financial/market_risk/risco_mercado_dao.h"
#include "financial/ui/secao_lista_view.h"
#include "framework/report/kv_report_model.h"

#include <functional>

class TRiscoMercadoListView : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TRiscoMercadoListView(QWidget *parent = nullptr);

    void Recarregar() override;
    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImprimirExecute();
    // The printout of the lines listed, under the report header of the quarter.
    TKVReportDocument Relatorio() const;
    const QList<TLinhaRiscoMercado> &Linhas() const { return m_linhas; }
    // Opens the edit dialog on a line (-1: a new one) and answers whether it ended
    // with OK; the dialog window unless replaced (tests).
    void DefinirAbrirEdicao(std::function<bool(qint64 id)> abrir) { m_abrirEdicao = std::move(abrir); }

private:
    const TLinhaRiscoMercado *atual() const;

    std::function<bool(qint64 id)> m_abrirEdicao;
    QAction *m_alNovo = nullptr, *m_alEditar = nullptr, *m_alExcluir = nullptr, *m_alImportar = nullptr,
            *m_alImprimir = nullptr;
    QTableWidget *m_cxGrid = nullptr;
    QList<TLinhaRiscoMercado> m_linhas;
};
