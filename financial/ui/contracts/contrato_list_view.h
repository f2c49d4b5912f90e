#pragma once
// "Contratos ": the contracts the administrator administers in the current quarter,
// the stipulated ones above and the others below, each list with its new, edit and
// delete; print of both.
#include "financial/contracts/contrato_quadro.h"
#include "financial/ui/contracts/contrato_controller.h"
#include "financial/ui/secao_lista_view.h"

#include <QList>

class QLabel;

class TContratoListView : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TContratoListView(QWidget *parent = nullptr);

    // Reads both lists again, each staying on the contract it was on.
    void Recarregar() override;
    void actImportExecute();
    void actPrintExecute();

    // Opens the contract dialogs.
    TContratoController &Controller() { return m_controller; }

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

    QWidget *painel(const QString &nome, const QString &titulo, const QList<QAction *> &acoes);
    QTableWidget *grade(const QString &nome);

    TContratoController m_controller;
    QAction *m_actImport = nullptr, *m_actPrint = nullptr;
    QAction *m_actInsertContratoEstipulado = nullptr, *m_actEditContratoEstipulado = nullptr,
            *m_actDeleteContratoEstipulado = nullptr;
    QAction *m_actInsertContratoNaoEstipulado = nullptr, *m_actEditContratoNaoEstipulado = nullptr,
            *m_actDeleteContratoNaoEstipulado = nullptr;
    QTableWidget *m_cxGridContratoEstipulado = nullptr, *m_cxGridContratoNaoEstipulado = nullptr;
    QLabel *m_lblTotalEstipulado = nullptr, *m_lblTotalNaoEstipulado = nullptr;
    TLista m_estipulados, m_naoEstipulados;
};
