#pragma once
// The list of parcel 1 of the credit-risk capital: one row per counterpart of the
// current quarter; new, edit, delete, search, import and print.
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "financial/ui/secao_lista_view.h"

class TFrmOperadoraCreditosDebitosCRCList : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TFrmOperadoraCreditosDebitosCRCList(QWidget *parent = nullptr);

    void Recarregar() override;
    void alNovoExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alLocalizarExecute();
    void alImportarExecute();
    void alImprimirExecute();
    const QList<TLinhaCreditosDebitosCRC> &Linhas() const { return m_linhas; }

private:
    const TLinhaCreditosDebitosCRC *atual() const;
    void abrirDialogo(int id);
    void atualizarAcoes();

    QAction *m_alNovo = nullptr, *m_alEditar = nullptr, *m_alExcluir = nullptr, *m_alLocalizar = nullptr,
            *m_alImportar = nullptr, *m_alImprimir = nullptr;
    QTableWidget *m_cxGrid = nullptr;
    QList<TLinhaCreditosDebitosCRC> m_linhas;
};
