#pragma once
// "Contratos Estipulados": the billing of the current quarter's stipulated contracts
// per counterpart; new, edit, delete, import and print.
#include "financial/contracts/contrato_estipulado_quadro.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QTableWidget;
class QToolBar;

class TFrmContratoEstipuladoView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmContratoEstipuladoView(QWidget *parent = nullptr);

    void Recarregar();
    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    void alImportarExecute();
    void alImprimirExecute();

    // Runs a dialog modally (replaced by tests).
    std::function<int(QDialog &)> Executar;

    QToolBar *barTools = nullptr;
    QAction *alIncluir = nullptr, *alEditar = nullptr, *alExcluir = nullptr, *alImportar = nullptr,
            *alImprimir = nullptr;
    QTableWidget *cxGridContratoEstipulado = nullptr;
    QLabel *lblTotal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TContratoEstipuladoLinha *atual() const;
    void abrirDialogo(const TContratoEstipuladoLinha *linha);

    QList<TContratoEstipuladoLinha> m_linhas;
    bool m_carregado = false;
};
