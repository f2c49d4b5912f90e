#pragma once
// "Contratos ": the contracts the administrator administers in the current quarter,
// the stipulated ones above and the others below, each list with its new, edit and
// delete; print of both.
#include "financial/contracts/contrato_quadro.h"
#include "financial/ui/contracts/contrato_controller.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>

class QAction;
class QLabel;
class QTableWidget;
class QToolBar;
class QWidget;

class TContratoListView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TContratoListView(QWidget *parent = nullptr);

    // Reads both lists again, each staying on the contract it was on.
    void Recarregar();
    void actImportExecute();
    void actPrintExecute();

    TContratoController Controller;
    QToolBar *barTools = nullptr;
    QAction *actImport = nullptr, *actPrint = nullptr;
    QAction *actInsertContratoEstipulado = nullptr, *actEditContratoEstipulado = nullptr,
            *actDeleteContratoEstipulado = nullptr;
    QAction *actInsertContratoNaoEstipulado = nullptr, *actEditContratoNaoEstipulado = nullptr,
            *actDeleteContratoNaoEstipulado = nullptr;
    QWidget *Panel1 = nullptr, *Panel2 = nullptr;
    QTableWidget *cxGridContratoEstipulado = nullptr, *cxGridContratoNaoEstipulado = nullptr;
    QLabel *lblTotalEstipulado = nullptr, *lblTotalNaoEstipulado = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TLista {
        QString Tipo;
        QTableWidget *Grade = nullptr;
        QLabel *Total = nullptr;
        QAction *Editar = nullptr, *Excluir = nullptr;
        QList<TContratoLinha> Linhas;
    };
    void carregar(TLista &lista);
    qint64 atual(const TLista &lista) const;
    void editar(TLista &lista);
    void excluir(TLista &lista);

    TLista m_estipulados, m_naoEstipulados;
    bool m_carregado = false;
};
