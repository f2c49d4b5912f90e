#pragma once
// The list of parcel 1 of the credit-risk capital: one row per counterpart of the
// current quarter; new, edit, delete, search, import and print.
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "framework/ui/kv_frm_form.h"

class QAction;
class QTableWidget;
class QToolBar;

class TFrmOperadoraCreditosDebitosCRCList : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmOperadoraCreditosDebitosCRCList(QWidget *parent = nullptr);

    void Recarregar();
    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alLocalizarExecute();
    void alImportarExecute();
    void alImprimirExecute();
    const QList<TLinhaCreditosDebitosCRC> &Linhas() const { return m_linhas; }

    QToolBar *barTools = nullptr;
    QAction *alNovo = nullptr, *alEditar = nullptr, *alExcluir = nullptr, *alLocalizar = nullptr, *alImportar = nullptr,
            *alImprimir = nullptr;
    QTableWidget *cxGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TLinhaCreditosDebitosCRC *atual() const;
    void abrirDialogo(int id);
    void atualizarAcoes();
    QList<TLinhaCreditosDebitosCRC> m_linhas;
    bool m_carregado = false;
};
