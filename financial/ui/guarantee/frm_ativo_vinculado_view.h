#pragma once
// "Ativos Vinculados": the guarantee assets of quarters before 2016 with every column
// of that layout, real estate and investments on two tabs (investments only in 2010
// and 2011), each edited in its dialog; print.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "financial/guarantee/ativo_garantidor_importa.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>

class QAction;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolBar;

class TFrmAtivoVinculadoView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmAtivoVinculadoView(QWidget *parent = nullptr);

    TTipoAtivo FTipoAtivo = TTipoAtivo::taInvestimento;
    void Recarregar();
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImprimirExecute();

    QToolBar *barTools = nullptr;
    QAction *alIncluir = nullptr, *alEditar = nullptr, *alExcluir = nullptr, *alImprimir = nullptr;
    QTabWidget *pgcAtivos = nullptr;
    QWidget *tabImobiliario = nullptr, *tabInvestimento = nullptr;
    QTableWidget *cxGridImobiliario = nullptr, *cxGridInvestimento = nullptr;
    QLabel *lblTotalImobiliario = nullptr, *lblTotalInvestimento = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void atualizarAcoes();
    void editar(bool novo);
    const TAtivoRegistro *atual() const;

    bool m_carregado = false;
    QList<TAtivoRegistro> m_imobiliarios;
    QList<TAtivoRegistro> m_investimentos;
};
