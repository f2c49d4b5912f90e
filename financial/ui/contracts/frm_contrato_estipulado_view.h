#pragma once
// "Contratos Estipulados": the billing of the current quarter's stipulated contracts
// per counterpart; new, edit, delete, import and print.
#include "financial/contracts/contrato_estipulado_quadro.h"
#include "financial/ui/secao_lista_view.h"

#include <QList>

class QLabel;

class TFrmContratoEstipuladoView : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TFrmContratoEstipuladoView(QWidget *parent = nullptr);

    void Recarregar() override;
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImportarExecute();
    void alImprimirExecute();

private:
    const TContratoEstipuladoLinha *atual() const;
    void abrirDialogo(const TContratoEstipuladoLinha *linha);

    TAcoesCadastro m_acoes;
    QTableWidget *m_cxGridContratoEstipulado = nullptr;
    QLabel *m_lblTotal = nullptr;
    QList<TContratoEstipuladoLinha> m_linhas;
};
