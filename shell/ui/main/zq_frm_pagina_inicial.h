#pragma once
// "Página Inicial": the maker's start page for this product and version, shown in
// a view that runs no scripts. Offline, without an answer within four seconds or
// when the fetch fails, the built-in page is shown instead. Links of a loaded page
// open in the user's browser.
#include "framework/ui/kv_frm_form.h"
#include "shell/core/zq_pagina_inicial.h"

#include <QElapsedTimer>
#include <QUrl>
#include <memory>

class QAction;
class QTextBrowser;
class QTimer;
class QToolBar;

class TZQFrmPaginaInicial : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TZQFrmPaginaInicial(QWidget *parent = nullptr);
    ~TZQFrmPaginaInicial() override;

    bool LoadedPage() const { return m_loadedPage; }
    bool CarregouErro() const { return FcarregouErro; }
    // True while a remote fetch is running.
    bool Carregando() const { return m_pending != nullptr; }
    // The address the last remote attempt asked for.
    QString EnderecoRemoto() const { return m_endereco; }

    // Starts the remote fetch; false when it cannot start (no host configured).
    bool CarregarPaginaRemota();
    void CarregarPaginaLocal();

Q_SIGNALS:
    // The remote page or the built-in page is on screen.
    void PaginaExibida();

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void alReloadExecute();
    void WebBrowserBeforeNavigate2(const QUrl &url);
    void tempoEsgotado();

private:
    struct TFetch;
    void remoteArrived(const std::shared_ptr<TFetch> &fetch);

    std::unique_ptr<TZQPaginaInicial> m_zqPaginaInicial;
    bool m_loadedPage = false;
    bool m_primeiroAcesso = true;
    bool FcarregouErro = false;
    bool m_shownOnce = false;
    QString m_endereco;
    QTimer *m_timeout = nullptr;
    std::shared_ptr<TFetch> m_pending;
    QTextBrowser *m_webBrowser = nullptr;
    QToolBar *m_barManager = nullptr;
    QAction *m_alReload = nullptr;
};
