#pragma once
// "Ativos Vinculados": the guarantee assets of quarters before 2016 with every column
// of that layout, real estate and investments on two tabs (investments only in 2010
// and 2011), each edited in its dialog; print.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "financial/guarantee/ativo_garantidor_importa.h"
#include "financial/ui/guarantee/ativo_lista_view.h"

#include <QList>

class QLabel;
class QTabWidget;

class TFrmAtivoVinculadoView : public TAtivoListaView {
    Q_OBJECT
public:
    explicit TFrmAtivoVinculadoView(QWidget *parent = nullptr);

    // The kind of asset of the tab in front.
    TTipoAtivo TipoAtivo() const { return m_tipoAtivo; }
    void Recarregar() override;
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImprimirExecute();

protected:
    void AntesDaPrimeiraCarga() override;
    // A property by its RGI, an investment by its key, each on its tab
    // (AtivoGarantidorDados::LerChave).
    bool SelecionarRegistro(const QString &chave) override;

private:
    void atualizarAcoes();
    void editar(bool novo);
    const TAtivoRegistro *atual() const;

    QTabWidget *m_pgcAtivos = nullptr;
    QWidget *m_tabImobiliario = nullptr, *m_tabInvestimento = nullptr;
    QTableWidget *m_cxGridImobiliario = nullptr, *m_cxGridInvestimento = nullptr;
    QLabel *m_lblTotalImobiliario = nullptr, *m_lblTotalInvestimento = nullptr;
    TTipoAtivo m_tipoAtivo = TTipoAtivo::taInvestimento;
    QList<TAtivoRegistro> m_imobiliarios;
    QList<TAtivoRegistro> m_investimentos;
};
