#pragma once
// "Capital Baseado em Riscos - Risco de Mercado - ALM": the market-risk lines of the
// current quarter ordered by account; new, edit and delete. The list has no import
// and no printed report (both actions stay off).
#include "financial/market_risk/risco_mercado_dao.h"
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QAction;
class QTableWidget;
class QToolBar;

class TRiscoMercadoListView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TRiscoMercadoListView(QWidget *parent = nullptr);

    void Recarregar();
    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();
    const QList<TLinhaRiscoMercado> &Linhas() const { return m_linhas; }
    // Opens the edit dialog on a line (-1: a new one) and answers whether it ended
    // with OK; the dialog window unless replaced (tests).
    std::function<bool(qint64 id)> AbrirEdicao;

    QToolBar *barTools = nullptr;
    QAction *alNovo = nullptr, *alEditar = nullptr, *alExcluir = nullptr, *alImportar = nullptr, *alImprimir = nullptr;
    QTableWidget *cxGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TLinhaRiscoMercado *atual() const;
    QList<TLinhaRiscoMercado> m_linhas;
    bool m_carregado = false;
};
