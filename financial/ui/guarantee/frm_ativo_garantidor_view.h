#pragma once
// "Ativo Garantidor": the guarantee assets of quarters from 2016 on. The real estate
// and the investments of the current operator and quarter on two tabs, each edited in
// its dialog; import, print. From 2018 the investments are no longer asked for: their
// tab shows a notice and no action works there.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "financial/ui/guarantee/ativo_lista_view.h"

#include <QList>

class QLabel;
class QRadioButton;
class QTabWidget;
class TZQFrmPaginaAviso;

class TFrmAtivoGarantidorView : public TAtivoListaView {
    Q_OBJECT
public:
    explicit TFrmAtivoGarantidorView(QWidget *parent = nullptr);

    // The notice of the investment tab from 2018 (link key 126).
    static QString TextoAviso();
    bool InvestimentoPedido() const { return m_investimentoPedido; }
    bool AbaImobiliario() const;
    void Recarregar() override;
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImprimirExecute();
    void alImportarExecute();
    // The investments the filter in force shows.
    const QList<TAtivoRegistro> &InvestimentosMostrados() const { return m_investimentosMostrados; }

protected:
    void AntesDaPrimeiraCarga() override;
    // A property by its RGI on the "Imobiliário" tab, an investment by its key on the
    // "Investimento" tab (shown whatever the filter); AtivoGarantidorDados::LerChave.
    bool SelecionarRegistro(const QString &chave) override;

private:
    void preencherImobiliario();
    void preencherInvestimento();
    void atualizarAcoes();
    void editarImobiliario(bool novo);
    void editarInvestimento(bool novo);
    const TAtivoRegistro *atual() const;

    QTabWidget *m_pgcAtivos = nullptr;
    QWidget *m_tabImobiliario = nullptr, *m_tabInvestimento = nullptr;
    QTableWidget *m_cxGridImobiliario = nullptr, *m_cxGridInvestimento = nullptr;
    QRadioButton *m_rbTodos = nullptr, *m_rbVinculados = nullptr, *m_rbNaoVinculados = nullptr;
    QLabel *m_lblTotalInvestimento = nullptr;
    TZQFrmPaginaAviso *m_frmAviso = nullptr;
    bool m_investimentoPedido = true;
    QList<TAtivoRegistro> m_imobiliarios;
    QList<TAtivoRegistro> m_investimentos;
    QList<TAtivoRegistro> m_investimentosMostrados;
};
