#pragma once
// "Ativo Garantidor": the guarantee assets of quarters from 2016 on. The real estate
// and the investments of the current operator and quarter on two tabs, each edited in
// its dialog; import, print. From 2018 the investments are no longer asked for: their
// tab shows a notice and no action works there.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>

class QAction;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class TZQFrmPaginaAviso;

class TFrmAtivoGarantidorView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmAtivoGarantidorView(QWidget *parent = nullptr);

    // The notice of the investment tab from 2018 (link key 126).
    static QString TextoAviso();
    bool InvestimentoPedido() const { return FInvestimentoPedido; }
    bool AbaImobiliario() const;
    void Recarregar();
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImprimirExecute();
    void alImportarExecute();
    // The investments the filter in force shows.
    const QList<TAtivoRegistro> &InvestimentosMostrados() const { return m_investimentosMostrados; }

    QToolBar *barTools = nullptr;
    QAction *alIncluir = nullptr, *alEditar = nullptr, *alExcluir = nullptr, *alImprimir = nullptr,
            *alImportar = nullptr;
    QTabWidget *pgcAtivos = nullptr;
    QWidget *tabImobiliario = nullptr, *tabInvestimento = nullptr;
    QTableWidget *cxGridImobiliario = nullptr, *cxGridInvestimento = nullptr;
    QRadioButton *rbTodos = nullptr, *rbVinculados = nullptr, *rbNaoVinculados = nullptr;
    QLabel *lblTotalInvestimento = nullptr;
    TZQFrmPaginaAviso *frmAviso = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void preencherImobiliario();
    void preencherInvestimento();
    void atualizarAcoes();
    void editarImobiliario(bool novo);
    void editarInvestimento(bool novo);
    const TAtivoRegistro *atual() const;

    bool FInvestimentoPedido = true;
    bool m_carregado = false;
    QList<TAtivoRegistro> m_imobiliarios;
    QList<TAtivoRegistro> m_investimentos;
    QList<TAtivoRegistro> m_investimentosMostrados;
};
