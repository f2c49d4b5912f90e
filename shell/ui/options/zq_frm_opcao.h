#pragma once
// The options dialog of the product family: a bar of page links on the left and the
// chosen page docked on the right, every page bound to the same options row. OK
// validates and saves the row; Cancel drops it and puts back the skin in force when
// the dialog was opened.
#include "entities/registration/opcao_base_entity.h"
#include "entities/ui/registration/zq_frm_opcao_pagina.h"
#include "framework/ui/kv_frm_dialog.h"

#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QListWidgetItem;

class TZQFrmOpcao : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TZQFrmOpcao(QWidget *parent = nullptr);
    ~TZQFrmOpcao() override;

    // The options row in edit (or insert) until OK saves it.
    TOpcaoModel qryOpcao;
    bool NovoRegistro() const { return m_novo; }

    QString m_temaAtual;

    // The page docked now (nullptr before the first one).
    QWidget *PaginaAtual() const { return m_pagina; }
    // The captions of the links, in order (separators left out).
    QStringList Links() const;
    // Clicks the link of that caption (case ignored); false when there is none.
    bool SelecionarLink(const QString &caption);

protected:
    virtual void ControlarNavBar(const QString &Item) {}
    virtual void CarregarNavBar(const QStringList &sl);
    // Opens row 1 (appending it when missing) and sets the empty switches to "N".
    void AbrirOpcao();
    // Docks a page (the previous one is closed) and binds it to the row.
    void MostrarPagina(QWidget *page, bool bind = true);
    // Marks the first link as the current one (no page is opened by it).
    void MarcarPrimeiroLink();
    // Makes room for the page (freed here) before any page is shown, so that the
    // dialog keeps one size from page to page.
    void ReservarEspaco(QWidget *page);

protected Q_SLOTS:
    void btnCancelClick() override;

private Q_SLOTS:
    void linkClicado(QListWidgetItem *item);

private:
    bool m_novo = false;
    QWidget *m_pagina = nullptr;
    QWidget *m_pForm = nullptr;
    QListWidget *m_navBar = nullptr;
};
